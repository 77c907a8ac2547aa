#include "platform/AtomicWrite.h"

#include "platform/ErrorTexts.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TWriteSystemCalls Calls = RealWriteSystemCalls();

[[noreturn]] void Fail(const std::string& shownName, const std::string& reason) {
    throw EInOutError(FileErrorMessage(kCannotWriteFile, shownName, reason));
}

std::string Reason(int error) {
    // A file that reached its size limit is as full as a full disk.
    if (error == EFBIG)
        return std::strerror(ENOSPC) + FileErrorText(QT_TRANSLATE_NOOP(
                                           "EPlatformError", " (the file size limit was reached)"));
    return std::strerror(error);
}

// A link is replaced where it points, so the listener's linked settings stay
// linked (the link itself is not turned into a file).
QString FinalTarget(const QString& hostPath) {
    const QFileInfo info(hostPath);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// The temporary file of this process beside the target. Its name holds the
// process id, so a later run can tell the leftovers of a killed one.
const QString kTempSuffix = QStringLiteral(".new");

QString TempPrefix(const QString& fileName) {
    // A name near the file system's limit must leave room for the additions.
    QByteArray base = QFile::encodeName(fileName);
    constexpr qsizetype kRoom = NAME_MAX - 24;
    if (base.size() > kRoom)
        base.truncate(kRoom);
    return QLatin1Char('.') + QFile::decodeName(base) + QLatin1Char('.');
}

bool ProcessGone(const QString& pidText) {
    bool ok = false;
    const long pid = pidText.toLong(&ok);
    return ok && pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// The process id in a temporary file's name: ".<name>.<digits>.new", with a
// name of at least one character; empty for any other name.
QString TempFilePid(const QString& fileName) {
    if (!fileName.startsWith(QLatin1Char('.')) || !fileName.endsWith(kTempSuffix))
        return {};
    const QString stem = fileName.chopped(kTempSuffix.size());
    const qsizetype dot = stem.lastIndexOf(QLatin1Char('.'));
    QString pid = stem.mid(dot + 1);
    if (dot < 2 || pid.isEmpty() ||
        !std::all_of(pid.begin(), pid.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return {};
    return pid;
}

// Removes temporary files that a killed run left in the folder; with a
// prefix, only those beside one target. The names are compared as they are:
// a name filter would read brackets in the target's name as a pattern, and
// wake a pattern engine for a file name.
void RemoveLeftovers(const QString& folder, const QString& prefix) {
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!name.startsWith(prefix))
            continue;
        const QString pid = TempFilePid(name);
        const bool beside =
            prefix.isEmpty() || name.size() == prefix.size() + pid.size() + kTempSuffix.size();
        if (!pid.isEmpty() && beside && ProcessGone(pid))
            QFile::remove(folder + QLatin1Char('/') + name);
    }
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = Calls.Write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return false;
        if (wrote == 0) {
            errno = ENOSPC; // no progress is a full disk
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// The rename is kept across a power loss only once the folder is flushed.
// File systems that cannot flush a folder say EINVAL; they keep it anyway.
int SyncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = Calls.Sync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return result;
}

} // namespace

void RemoveStaleWriteFiles(const QString& folder) {
    RemoveLeftovers(folder, QString());
}

TWriteSystemCalls RealWriteSystemCalls() {
    return {::write, ::fsync, ::close, ::rename};
}

TWriteSystemCalls SetWriteSystemCalls(const TWriteSystemCalls& calls) {
    const TWriteSystemCalls before = Calls;
    Calls = calls;
    return before;
}

void ReplaceFileAtomically(const QString& hostPath, const std::string& bytes,
                           const std::string& shownName) {
    const QString target = FinalTarget(hostPath);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        Fail(shownName, FileErrorText(QT_TRANSLATE_NOOP("EPlatformError", "it is a folder")));
    if (exists && !S_ISREG(old.st_mode))
        Fail(shownName,
             FileErrorText(QT_TRANSLATE_NOOP("EPlatformError", "it is not a regular file")));

    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    const QString prefix = TempPrefix(info.fileName());
    const QString temp = folder + QLatin1Char('/') + prefix +
                         QString::number(static_cast<long>(::getpid())) + kTempSuffix;
    const QByteArray tempName = QFile::encodeName(temp);

    // A file of this very process id can only be a killed run's leftover.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
    const mode_t mode = exists ? (old.st_mode & 07777) : 0666;
    int fd = ::open(tempName.constData(), flags, mode);
    if (fd < 0 && errno == EEXIST && ::unlink(tempName.constData()) == 0)
        fd = ::open(tempName.constData(), flags, mode);
    if (fd < 0)
        Fail(shownName, Reason(errno));
    // The replacement keeps the old file's permissions, which the umask may cut.
    if (exists)
        (void)::fchmod(fd, old.st_mode & 07777);

    int error = 0;
    if (!WriteAll(fd, bytes) || Calls.Sync(fd) != 0)
        error = errno;
    if (Calls.Close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && Calls.Rename(tempName.constData(), targetName.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(tempName.constData());
        Fail(shownName, Reason(error));
    }
    if (const int synced = SyncFolder(QFile::encodeName(folder)); synced != 0)
        Fail(shownName, FileErrorText(QT_TRANSLATE_NOOP(
                            "EPlatformError", "the file was replaced, but its folder could not be "
                                              "saved to the disk: ")) +
                            Reason(synced));
    RemoveLeftovers(folder, prefix);
}
