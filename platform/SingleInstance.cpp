#include "platform/SingleInstance.h"

#include "platform/Log.h"

#include <QDir>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>

namespace {

// Named after the main window's class and caption, "TMainForm" / "mp3 player".
QString LockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/TMainForm-mp3_player.lock");
}

} // namespace

TSingleInstance::TSingleInstance() : Lock_(std::make_unique<QLockFile>(LockPath())) {
    // A running copy's lock never ages; a crashed copy's lock is found stale
    // by its dead process.
    Lock_->setStaleLockTime(0);
}

bool TSingleInstance::TryAcquire() {
    if (Lock_->isLocked())
        return true;
    if (Lock_->tryLock(0))
        return true;
    // A lock that cannot be made at all (no writable runtime folder) says
    // nothing about another copy: the player runs without it rather than
    // never starting.
    if (Lock_->error() != QLockFile::LockFailedError) {
        qCDebug(PlatformLog) << "single instance: no lock can be made at" << LockPath()
                             << "so the player runs without one";
        return true;
    }
    // tryLock already takes over the lock of a dead process; what is left is
    // a lock file that names no live process we can see, or none at all
    // (a garbled file).
    qint64 pid = 0;
    QString host, app;
    const bool readable = Lock_->getLockInfo(&pid, &host, &app);
    const bool dead =
        readable && pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    if ((!readable || dead) && Lock_->removeStaleLockFile()) {
        qCDebug(PlatformLog, "single instance: a stale lock (process %lld) taken over",
                static_cast<long long>(pid));
        return Lock_->tryLock(0);
    }
    qCDebug(PlatformLog, "single instance: process %lld on %s runs the player",
            static_cast<long long>(pid), qPrintable(host));
    return false;
}
