#pragma once
// The files this process holds open, read from /proc/self/fd.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

// Every open file whose path lies in the folder (or is the file itself); a
// file deleted while open still counts, by the name it was opened under.
inline QStringList OpenFilesUnder(const QString& folder) {
    const QString base = QDir::cleanPath(folder);
    QStringList found;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System)) {
        QString target = QFile::symLinkTarget(fds.filePath(fd));
        target.remove(QStringLiteral(" (deleted)"));
        if (target == base || target.startsWith(base + QLatin1Char('/')))
            found << target;
    }
    return found;
}
