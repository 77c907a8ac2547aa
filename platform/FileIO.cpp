#include "platform/FileIO.h"

#include "platform/Drives.h"
#include "platform/Errors.h"
#include "platform/HostPath.h"
#include "platform/Text1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& pathText, const QString& reason) {
    throw EInOutError(std::string(what) + " \"" + NameForMessages(pathText) +
                      "\": " + reason.toStdString());
}

// Why the effective user, who is the one to write, may not write to host;
// empty when it may. `denied` names what protects it.
QString WriteRefusal(const QString& host, const QString& denied) {
    if (faccessat(AT_FDCWD, QFile::encodeName(host).constData(), W_OK, AT_EACCESS) == 0)
        return {};
    const int error = errno;
    if (error == EACCES || error == EPERM)
        return denied;
    if (error == EROFS)
        return QStringLiteral("the file system is read-only");
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

// Where the user can find the file: its host path (UTF-8).
std::string NameForMessages(const std::string& pathText) {
    const QString host = ToHostPath(pathText);
    if (host.isEmpty() || host.startsWith(QStringLiteral("/dev/null/")))
        return ToUnicode(pathText).toStdString();
    return host.toStdString();
}

std::string ReadWholeFile(const std::string& pathText) {
    const QString host = ToHostPath(pathText);
    const QFileInfo info(host);
    if (info.isDir())
        Fail("Cannot read file", pathText, QStringLiteral("it is a folder"));
    // A pipe or a device would never end (or never answer).
    if (info.exists() && !info.isFile())
        Fail("Cannot read file", pathText, QStringLiteral("it is not a regular file"));
    QFile file(host);
    if (!file.open(QIODevice::ReadOnly))
        Fail("Cannot open file", pathText, file.errorString());
    // Straight into the result: a catalog may be tens of megabytes.
    std::string bytes(static_cast<size_t>(std::max<qint64>(file.size(), 0)), '\0');
    qint64 done = 0;
    while (done < static_cast<qint64>(bytes.size())) {
        const qint64 got = file.read(bytes.data() + done, static_cast<qint64>(bytes.size()) - done);
        if (got < 0)
            Fail("Cannot read file", pathText, file.errorString());
        if (got == 0)
            break; // the file shrank while we read
        done += got;
    }
    bytes.resize(static_cast<size_t>(done));
    // Files that report no size (or grew) give the rest this way.
    const QByteArray rest = file.readAll();
    if (file.error() != QFileDevice::NoError)
        Fail("Cannot read file", pathText, file.errorString());
    bytes.append(rest.constData(), static_cast<size_t>(rest.size()));
    return bytes;
}

void WriteFileAtomically(const std::string& pathText, const std::string& bytes) {
    // Drive c always has a root, as on Windows: the settings directory is made
    // the first time something is written there.
    if (pathText.size() >= 2 && (pathText[0] == 'c' || pathText[0] == 'C') && pathText[1] == ':')
        QDir().mkpath(SettingsDir());
    const QString host = ToHostPath(pathText);
    const QFileInfo info(host);
    if (info.isDir())
        Fail("Cannot write file", pathText, QStringLiteral("it is a folder"));
    // A read-only file stays as it is, as it would on Windows.
    if (info.exists()) {
        const QString refusal = WriteRefusal(host, QStringLiteral("the file is read-only"));
        if (!refusal.isEmpty())
            Fail("Cannot write file", pathText, refusal);
    }
    // The new contents are written beside the file, so its folder must take
    // them (a missing folder is reported by the write below).
    if (const QString folder = info.absolutePath(); QFileInfo(folder).isDir()) {
        const QString refusal = WriteRefusal(folder, QStringLiteral("the folder is not writable"));
        if (!refusal.isEmpty())
            Fail("Cannot write file", pathText, refusal);
    }
    QSaveFile file(host);
    if (!file.open(QIODevice::WriteOnly))
        Fail("Cannot write file", pathText, file.errorString());
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        const QString reason = file.errorString();
        file.cancelWriting();
        Fail("Cannot write file", pathText, reason);
    }
    if (!file.commit())
        Fail("Cannot write file", pathText, file.errorString());
}
