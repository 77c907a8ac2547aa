#pragma once
// File names that are not UTF-8. Qt reads every file name as UTF-8, so a
// folder copied from an old disc under its Windows-1251 name cannot be
// written as a QString: decoding turns its bytes into U+FFFD, and the path
// names nothing. Such a folder is opened once and reached for the rest of
// the run through /proc/self/fd/<n>, a name Qt can use; its bytes are kept,
// to hand on to another process and to show.
#include <QByteArray>
#include <QString>
#include <QUrl>

// The host path for a path as the system gives it (an argument, a URI's
// path): the decoded path when its bytes survive decoding; for a folder
// whose bytes do not, its /proc/self/fd name; else the decoded path, which
// names nothing. A relative path is taken from the current folder.
QString HostPathFromBytes(const QByteArray& bytes);
// The bytes the system knows a host path by, as another process can use
// them: a /proc/self/fd name made above (or a path below it) gives the
// folder's own bytes.
QByteArray HostPathBytes(const QString& hostPath);
// The host path to show the listener: a /proc/self/fd name made above gives
// the folder's own name as far as it can be read.
QString ShownHostPath(const QString& hostPath);
// The host path of a local file URL (a folder dialog's answer, a hand-over),
// whose path is read as the bytes its percent-encoding gives; empty for
// another URL.
QString HostPathFromUrl(const QUrl& url);
// The file URL of a host path, its bytes percent-encoded.
QString FileUrlOf(const QString& hostPath);
// The current folder as HostPathFromBytes gives it.
QString CurrentHostFolder();
