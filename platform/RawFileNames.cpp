#include "platform/RawFileNames.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

// The folders opened for their names, by their bytes, and their /proc names.
struct TOpenedFolders {
    QMutex Lock;
    std::map<QByteArray, QString> ByBytes;
    std::map<QString, QByteArray> ByHostPath;
};
TOpenedFolders& Opened() {
    static TOpenedFolders opened;
    return opened;
}

bool SurvivesDecoding(const QByteArray& bytes) {
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

QByteArray CurrentFolderBytes() {
    std::unique_ptr<char, void (*)(void*)> folder(::getcwd(nullptr, 0), ::free);
    return folder ? QByteArray(folder.get()) : QByteArray();
}

QByteArray Absolute(const QByteArray& bytes) {
    return bytes.startsWith('/') ? bytes : CurrentFolderBytes() + '/' + bytes;
}

// The opened folder whose /proc name `hostPath` is or lies below, with the rest of the path.
const std::pair<const QString, QByteArray>* OpenedFolderOf(const QString& hostPath,
                                                           QString* rest = nullptr) {
    TOpenedFolders& opened = Opened();
    const QMutexLocker lock(&opened.Lock);
    for (const auto& entry : opened.ByHostPath)
        if (hostPath == entry.first || hostPath.startsWith(entry.first + QLatin1Char('/'))) {
            if (rest)
                *rest = hostPath.mid(entry.first.size());
            return &entry;
        }
    return nullptr;
}

// The /proc name of the folder `absolute` names, opened on the first ask;
// empty when it is no folder.
QString OpenFolder(const QByteArray& absolute) {
    TOpenedFolders& opened = Opened();
    const QMutexLocker lock(&opened.Lock);
    if (const auto known = opened.ByBytes.find(absolute); known != opened.ByBytes.end())
        return known->second;
    // Kept open for the run: the loaded collection is read through it.
    const int fd = ::open(absolute.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QString hostPath = QStringLiteral("/proc/self/fd/%1").arg(fd);
    opened.ByBytes[absolute] = hostPath;
    opened.ByHostPath[hostPath] = absolute;
    return hostPath;
}

} // namespace

QString HostPathFromBytes(const QByteArray& bytes) {
    if (bytes.isEmpty() || SurvivesDecoding(bytes))
        return QFile::decodeName(bytes);
    const QByteArray absolute = Absolute(bytes);
    if (QString folder = OpenFolder(absolute); !folder.isEmpty())
        return folder;
    // A file in such a folder: the folder by its /proc name, the file by its own.
    const qsizetype slash = absolute.lastIndexOf('/');
    const QByteArray name = absolute.mid(slash + 1);
    if (slash > 0 && SurvivesDecoding(name))
        if (const QString folder = HostPathFromBytes(absolute.left(slash)); OpenedFolderOf(folder))
            return folder + QLatin1Char('/') + QFile::decodeName(name);
    return QFile::decodeName(bytes);
}

QByteArray HostPathBytes(const QString& hostPath) {
    QString rest;
    if (const auto* folder = OpenedFolderOf(hostPath, &rest))
        return folder->second + QFile::encodeName(rest);
    return QFile::encodeName(hostPath);
}

QString ShownHostPath(const QString& hostPath) {
    QString rest;
    if (const auto* folder = OpenedFolderOf(hostPath, &rest))
        return QFile::decodeName(folder->second) + rest;
    return hostPath;
}

QString HostPathFromUrl(const QUrl& url) {
    // A file URL naming another host is no file here.
    if (!url.isLocalFile() || (!url.host().isEmpty() && url.host() != QStringLiteral("localhost")))
        return {};
    return HostPathFromBytes(
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QString FileUrlOf(const QString& hostPath) {
    return QString::fromLatin1("file://" + HostPathBytes(hostPath).toPercentEncoding("/"));
}

QString CurrentHostFolder() {
    return HostPathFromBytes(CurrentFolderBytes());
}
