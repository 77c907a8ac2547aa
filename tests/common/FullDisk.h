#pragma once
// Full disks for the tests, two ways. A file size limit set in a child process
// makes every write past it fail (any user, any file system). A small tmpfs
// filled to the last block stands over a folder of the test (root only; the
// mount lives in a mount namespace of the test process, so nothing outside
// sees it and it goes with the process).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

// For QProcess::setChildProcessModifier: writes past `bytes` fail with EFBIG
// (the signal that would end the process is ignored, and stays so in exec).
inline std::function<void()> FileSizeLimit(rlim_t bytes) {
    return [bytes] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
}

// The same limit for this process while the guard lives.
class TFileSizeLimit {
  public:
    explicit TFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &Old_);
        OldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, Old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &Old_);
        ::signal(SIGXFSZ, OldHandler_);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

  private:
    rlimit Old_{};
    sighandler_t OldHandler_ = SIG_DFL;
};

// A 256 KiB tmpfs over `folder` (which must exist); Mounted() is false when
// this process may not mount (not root, or no mount namespace).
class TSmallTmpfs {
  public:
    explicit TSmallTmpfs(const QString& folder) : Folder_(QFile::encodeName(folder)) {
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0)
            return;
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return;
        Mounted_ = ::mount("tmpfs", Folder_.constData(), "tmpfs", 0, "size=256k,mode=0777") == 0;
    }
    ~TSmallTmpfs() {
        if (Mounted_)
            ::umount2(Folder_.constData(), MNT_DETACH);
    }
    TSmallTmpfs(const TSmallTmpfs&) = delete;
    TSmallTmpfs& operator=(const TSmallTmpfs&) = delete;
    bool Mounted() const { return Mounted_; }

    // Takes every free block with one file, so the next write finds the disk full.
    void Fill() const {
        if (!Mounted_)
            return; // never fill a real disk
        const QByteArray name = Folder_ + "/.filler";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return;
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), static_cast<size_t>(block.size())) > 0) {
        }
        ::close(fd);
    }

  private:
    QByteArray Folder_;
    bool Mounted_ = false;
};
