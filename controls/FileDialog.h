#pragma once
// Qt's file dialog without a loop of its own: the caller goes on at once and
// the answer comes from the event loop when the listener closes the dialog, so
// a close or a hand-over never runs half-way through the caller.
#include <QString>
#include <QUrl>
#include <functional>

class QFileDialog;
class QObject;

// Opens `dialog` (made with new; it deletes itself once closed) modal to its
// window, its columns fitted to their headings. Accepted, `chosen` gets the
// first path picked, while `context` lives; an error it throws goes to the
// error report. Nothing is called when the listener cancels.
void OpenFileDialog(QFileDialog* dialog, const QObject* context,
                    std::function<void(const QString& path)> chosen);
// The same, handing over the first URL picked: it keeps the bytes of a name
// that is not UTF-8, which the path text of selectedFiles() loses.
void OpenUrlDialog(QFileDialog* dialog, const QObject* context,
                   std::function<void(const QUrl& url)> chosen);
