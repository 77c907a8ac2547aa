#include "platform/FileIO.h"

#include "platform/AtomicWrite.h"
#include "platform/Drives.h"
#include "platform/ErrorTexts.h"
#include "platform/Errors.h"
#include "platform/HostPath.h"
#include "platform/Text1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& pathText, const QString& reason) {
    throw EInOutError(FileErrorMessage(what, NameForMessages(pathText), reason.toStdString()));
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
        return QString::fromStdString(
            FileErrorText(QT_TRANSLATE_NOOP("EPlatformError", "the file system is read-only")));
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

namespace {

// Refuses what is not a regular file before anything opens it: opening a pipe
// waits for a writer, and a device may never answer.
void RefuseUnlessRegular(const struct stat& status, const std::string& shownName) {
    if (S_ISDIR(status.st_mode))
        throw EInOutError(
            FileErrorMessage(kCannotReadFile, shownName,
                             FileErrorText(QT_TRANSLATE_NOOP("EPlatformError", "it is a folder"))));
    if (!S_ISREG(status.st_mode))
        throw EInOutError(FileErrorMessage(
            kCannotReadFile, shownName,
            FileErrorText(QT_TRANSLATE_NOOP("EPlatformError", "it is not a regular file"))));
}

} // namespace

TReadFile::TReadFile(const QString& hostPath, std::string shownName)
    : ShownName_(std::move(shownName)) {
    const QByteArray name = QFile::encodeName(hostPath);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0)
        throw EInOutError(FileErrorMessage(kCannotOpenFile, ShownName_, std::strerror(errno)));
    RefuseUnlessRegular(status, ShownName_);
    // Not waiting even when a pipe took the file's place since the test.
    Fd_ = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (Fd_ < 0)
        throw EInOutError(FileErrorMessage(kCannotOpenFile, ShownName_, std::strerror(errno)));
    if (::fstat(Fd_, &status) != 0) {
        const int error = errno;
        ::close(Fd_);
        throw EInOutError(FileErrorMessage(kCannotReadFile, ShownName_, std::strerror(error)));
    }
    try {
        RefuseUnlessRegular(status, ShownName_);
    } catch (...) {
        ::close(Fd_);
        throw;
    }
    Size_ = static_cast<uint64_t>(status.st_size);
}

TReadFile::TReadFile(const std::string& pathText)
    : TReadFile(ToHostPath(pathText), NameForMessages(pathText)) {}

TReadFile::~TReadFile() {
    ::close(Fd_);
}

size_t TReadFile::Read(char* into, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(Fd_, into + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw EInOutError(FileErrorMessage(kCannotReadFile, ShownName_, std::strerror(errno)));
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

std::string ReadWholeFile(const std::string& pathText) {
    TReadFile file(pathText);
    // Straight into the result: a catalog may be tens of megabytes.
    std::string bytes(static_cast<size_t>(file.Size()), '\0');
    bytes.resize(file.Read(bytes.data(), bytes.size())); // the file may have shrunk
    // A file that grew since it was opened gives the rest this way.
    char more[4096];
    while (const size_t got = file.Read(more, sizeof more))
        bytes.append(more, got);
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
        Fail(kCannotWriteFile, pathText,
             QString::fromStdString(
                 FileErrorText(QT_TRANSLATE_NOOP("EPlatformError", "it is a folder"))));
    // A read-only file stays as it is, as it would on Windows.
    if (info.exists()) {
        const QString refusal =
            WriteRefusal(host, QString::fromStdString(FileErrorText(
                                   QT_TRANSLATE_NOOP("EPlatformError", "the file is read-only"))));
        if (!refusal.isEmpty())
            Fail(kCannotWriteFile, pathText, refusal);
    }
    // The new contents are written beside the file, so its folder must take
    // them (a missing folder is reported by the write below).
    if (const QString folder = info.absolutePath(); QFileInfo(folder).isDir()) {
        const QString refusal =
            WriteRefusal(folder, QString::fromStdString(FileErrorText(QT_TRANSLATE_NOOP(
                                     "EPlatformError", "the folder is not writable"))));
        if (!refusal.isEmpty())
            Fail(kCannotWriteFile, pathText, refusal);
    }
    ReplaceFileAtomically(host, bytes, NameForMessages(pathText));
}
