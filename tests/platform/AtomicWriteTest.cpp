// Replacing a file when the disk fails: the old file stays whole, nothing is
// left beside it, and the error names the file.
#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"
#include "platform/IniFile.h"
#include "tests/common/FullDisk.h"
#include "tests/platform/TestSupport.h"

#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// Every file of the folder, hidden ones too, but the tmpfs filler.
QStringList FilesIn(const QString& folder) {
    // Temporary files start with a dot, so without QDir::Hidden a leftover would be missed and the
    // one-name comparisons in the tests would pass wrongly.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(QStringLiteral(".filler"));
    return names;
}

// The system calls with one of them failing as a full or failing disk does.
size_t WriteBudget = 0;
// Lets WriteBudget bytes through over all calls together, then fails. With a budget of 12 and 60
// bytes to write, the first call returns 12, a short write and no error; only the next call
// returns -1. The caller has to go on after a short write to learn that the disk is full.
ssize_t WriteUntilFull(int fd, const void* data, size_t size) {
    if (WriteBudget == 0) {
        errno = ENOSPC;
        return -1;
    }
    const size_t now = std::min(size, WriteBudget);
    WriteBudget -= now;
    return ::write(fd, data, now);
}
// No error is set here: a writer that merely retried until all bytes were out would loop forever.
// The test expects this to be reported as a full disk.
ssize_t WriteNothing(int, const void*, size_t) {
    return 0;
}
int SyncFails(int) {
    errno = EIO;
    return -1;
}
// The descriptor is really closed, so none is leaked, and errno is set afterwards because the real
// close may change it.
int CloseFails(int fd) {
    ::close(fd);
    errno = EIO; // as a network file system reports a late write error
    return -1;
}
// Neither path is touched, so the fully written temporary file still exists and the code under
// test has to remove it.
int RenameFails(const char*, const char*) {
    errno = EIO;
    return -1;
}

// Puts a table of system calls in force for one scope. SetWriteSystemCalls hands back the table it
// replaces, and the destructor reinstates that one, even when a check leaves the scope early.
class TInjectedCalls {
  public:
    explicit TInjectedCalls(const TWriteSystemCalls& calls) : Before_(SetWriteSystemCalls(calls)) {}
    ~TInjectedCalls() { SetWriteSystemCalls(Before_); }

  private:
    TWriteSystemCalls Before_;
};

// A write that stops halfway: it tells the pipe it is there and waits to be
// killed, as a player does that is killed in the middle of a write.
int StalledWriteTells = -1;
ssize_t WriteHalfAndStall(int fd, const void* data, size_t size) {
    // What each write got does not matter: the child is killed where it stands.
    if (::write(fd, data, size / 2) < 0)
        std::_Exit(2);
    // Sent only after half the data is written, so once the parent has read this byte the
    // temporary file exists and is incomplete.
    const char here = 'w';
    if (::write(StalledWriteTells, &here, 1) != 1)
        std::_Exit(2);
    // pause() returns after a handled signal, hence the loop; SIGKILL ends the process without
    // running any cleanup.
    for (;;)
        ::pause();
}

// A child process stalled in the middle of replacing `target`.
pid_t StartStalledWrite(const QString& target) {
    int tells[2];
    if (::pipe(tells) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        ::close(tells[0]);
        // Set after the fork, so this and the replaced system calls change the child's copy only;
        // the parent goes on writing normally.
        StalledWriteTells = tells[1];
        SetWriteSystemCalls({WriteHalfAndStall, ::fsync, ::close, ::rename});
        ReplaceFileAtomically(target, "the whole new contents", "stalled");
        // Reached only if the replacement returns instead of stalling. _exit keeps the child from
        // running the test program's exit handlers or flushing its copied output buffers.
        _exit(1);
    }
    ::close(tells[1]);
    char here = 0;
    // Gives 1 when the child has stalled and 0, end of file, when it ended first. The latter works
    // only because the parent has closed its own writing end; otherwise this read would block
    // forever.
    const bool stalled = child > 0 && ::read(tells[0], &here, 1) == 1;
    ::close(tells[0]);
    // On success the child is still running: the caller has to kill it and wait for it.
    return stalled ? child : -1;
}

} // namespace

// Gives each test its own settings folder, so that TIniFile("Book.ini") means the file at Ini().
// Config_ is optional because its value needs the path of Dir_, and it is declared last so that it
// goes before the folder does.
class AtomicWriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Dir_.isValid());
        Config_.emplace("MP3PLAYER_CONFIG_DIR", Dir_.path().toUtf8());
        WriteHostFile(Ini(), kOld);
    }
    QString Ini() const { return Dir_.path() + "/Book.ini"_q; }
    // Changes one value; what happens to the file is the write's business.
    void ChangeLeft() { TIniFile("Book.ini").WriteInteger("Volume1", "left", 250); }
    // Requires an EInOutError with the quoted full path and the reason in its text, then looks at
    // the disk: same bytes as before, and no second file in the folder.
    void ExpectRefusedAndKept(const char* reason) {
        try {
            ChangeLeft();
            ADD_FAILURE() << "the failure was not reported";
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find("\"" + Ini().toStdString() + "\""),
                      std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadHostFile(Ini()), kOld);
        EXPECT_EQ(FilesIn(Dir_.path()), QStringList{"Book.ini"_q});
    }
    // Compared byte for byte, so the comment line, the CRLF ends and the keys ChangeLeft does not
    // touch would all show a rewrite. Its left=5 differs from the 250 that ChangeLeft writes.
    static inline const QByteArray kOld =
        "; settings\r\n[Volume1]\r\nWorkDir=/home/u/lists\r\nleft=5\r\ntop=7\r\n";
    QTemporaryDir Dir_;
    std::optional<TEnvGuard> Config_;
};

TEST_F(AtomicWriteTest, AFailingDiskKeepsTheOldFileAndSaysSo) {
    const TWriteSystemCalls real = RealWriteSystemCalls();
    struct TCase {
        const char* Name;
        TWriteSystemCalls Calls;
        const char* Reason;
    };
    // Each case replaces one call and keeps the other three real, in the order write, sync, close,
    // rename, so the failure comes at a known stage.
    const TCase cases[] = {
        {"full after a few bytes",
         {WriteUntilFull, real.Sync, real.Close, real.Rename},
         "No space left on device"},
        {"writes nothing", {WriteNothing, real.Sync, real.Close, real.Rename}, "No space left"},
        {"flush to the disk fails",
         {real.Write, SyncFails, real.Close, real.Rename},
         "Input/output error"},
        {"close reports a late error",
         {real.Write, real.Sync, CloseFails, real.Rename},
         "Input/output error"},
        {"rename fails", {real.Write, real.Sync, real.Close, RenameFails}, "Input/output error"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set anew for each case, since WriteUntilFull uses it up. 12 is too little for the new
        // file: "[Volume1]" and "left=250" alone take 17 bytes.
        WriteBudget = 12;
        TInjectedCalls injected(c.Calls);
        ExpectRefusedAndKept(c.Reason);
    }
    // And the same file is written once the disk works again.
    ChangeLeft();
    EXPECT_EQ(TIniFile("Book.ini").ReadInteger("Volume1", "left", 0), 250);
    EXPECT_EQ(FilesIn(Dir_.path()), QStringList{"Book.ini"_q});
}

// No call is replaced here. POSIX reports a write beyond the file size limit as EFBIG, "File too
// large", yet the message has to be that of a full disk.
TEST_F(AtomicWriteTest, AFileSizeLimitIsAFullDisk) {
    TFileSizeLimit limit(16);
    ExpectRefusedAndKept("No space left on device");
}

TEST_F(AtomicWriteTest, AFullFileSystemKeepsTheOldFile) {
    const QString mountPoint = Dir_.path() + "/small"_q;
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    TSmallTmpfs tmpfs(mountPoint);
    if (!tmpfs.Mounted())
        GTEST_SKIP() << "needs root and a mount namespace to mount a small tmpfs";
    Config_.reset();
    Config_.emplace("MP3PLAYER_CONFIG_DIR", mountPoint.toUtf8());
    const QString ini = mountPoint + "/Book.ini"_q;
    WriteHostFile(ini, kOld);
    // Filled only after the old file is written, while there was still room for it.
    tmpfs.Fill();
    // ExpectRefusedAndKept cannot serve here: it looks at Ini() in Dir_, and this file lies on the
    // mounted tmpfs.
    try {
        ChangeLeft();
        ADD_FAILURE() << "the full disk was not reported";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find(ini.toStdString()), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadHostFile(ini), kOld);
    EXPECT_EQ(FilesIn(mountPoint), QStringList{"Book.ini"_q});
}

TEST_F(AtomicWriteTest, LeftoversAreClearedWhateverCharactersTheNameHolds) {
    // Yields the id of a process that is gone. The wait matters: until it is reaped, an ended
    // child still holds its id and would count as living.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    // Brackets and a star are letters of a name, not a pattern.
    for (const char* name : {"Fav[1].lst", "a*b?.lst", "[ab].lst"}) {
        SCOPED_TRACE(name);
        const QString target = Dir_.path() + "/"_q + QString::fromUtf8(name);
        // The temporary name is a dot, the target's name, the writer's process id and ".new": for
        // id 4321, ".Fav[1].lst.4321.new".
        const QString dead = Dir_.path() + "/."_q + QString::fromUtf8(name) + "."_q +
                             QString::number(child) + ".new"_q;
        // Same dead id, but the target would be "xFav[1].lst", so replacing "Fav[1].lst" must not
        // remove it.
        const QString other = Dir_.path() + "/.x"_q + QString::fromUtf8(name) + "."_q +
                              QString::number(child) + ".new"_q;
        WriteHostFile(dead, "half");
        WriteHostFile(other, "another file's");
        ReplaceFileAtomically(target, "whole", name);
        EXPECT_EQ(ReadHostFile(target), QByteArray("whole"));
        EXPECT_FALSE(QFileInfo::exists(dead));
        EXPECT_TRUE(QFileInfo::exists(other));
    }
}

TEST_F(AtomicWriteTest, TheReplacementKeepsLinksAndPermissionsAndClearsLeftovers) {
    // What a killed run left: its process id is gone. A living process's
    // temporary file is its own business.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const QString dead = Dir_.path() + "/.real.ini."_q + QString::number(child) + ".new"_q;
    // The parent process is alive and is not this one; with getpid() the name would be the one
    // this process's own write uses.
    const QString living = Dir_.path() + "/.real.ini."_q + QString::number(getppid()) + ".new"_q;
    WriteHostFile(dead, "half");
    WriteHostFile(living, "busy");

    WriteHostFile(Dir_.path() + "/real.ini"_q, kOld);
    ASSERT_TRUE(QFile::setPermissions(Dir_.path() + "/real.ini"_q, QFileDevice::ReadOwner |
                                                                       QFileDevice::WriteOwner |
                                                                       QFileDevice::ReadGroup));
    ASSERT_TRUE(QFile::remove(Ini()));
    // The link is relative to its own folder. The leftovers above are named after real.ini because
    // the temporary file belongs to the link's target, not to the link.
    ASSERT_TRUE(QFile::link("real.ini"_q, Ini()));
    ChangeLeft();

    EXPECT_TRUE(QFileInfo(Ini()).isSymLink());
    EXPECT_EQ(TIniFile("real.ini").ReadInteger("Volume1", "left", 0), 250);
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(Dir_.path() + "/real.ini"_q).constData(), &status), 0);
    // Owner read and write plus group read make 0640; the mask drops the file type bits from
    // st_mode.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_TRUE(QFileInfo::exists(living));
}

TEST_F(AtomicWriteTest, TheStartRemovesWhatKilledWritesLeftAndNoLivingWritersFile) {
    struct TWriter {
        const char* Name;
        bool Killed;
        pid_t Pid;
    };
    TWriter writers[] = {{"Book.ini", true, -1}, {"mp3.conf", true, -1}, {"Fav.lst", false, -1}};
    // The living writer ends with the test, whatever fails.
    const std::unique_ptr<TWriter, void (*)(TWriter*)> living(&writers[2], [](TWriter* w) {
        // The test for a positive id is vital: Pid is -1 until a writer has started, and kill(-1,
        // SIGKILL) would hit every process this user may signal.
        if (w->Pid > 0 && ::kill(w->Pid, SIGKILL) == 0)
            waitpid(w->Pid, nullptr, 0);
    });
    for (TWriter& w : writers) {
        w.Pid = StartStalledWrite(Dir_.path() + "/"_q + QString::fromUtf8(w.Name));
        ASSERT_GT(w.Pid, 0) << w.Name;
        if (w.Killed) {
            ::kill(w.Pid, SIGKILL);
            // Reaped at once, so that the id no longer names a process when RemoveStaleWriteFiles
            // runs.
            ASSERT_EQ(waitpid(w.Pid, nullptr, 0), w.Pid);
        }
    }
    const auto tempFile = [this](const char* name, pid_t pid) {
        return Dir_.path() + "/."_q + QString::fromUtf8(name) + "."_q + QString::number(pid) +
               ".new"_q;
    };
    for (const TWriter& w : writers)
        ASSERT_TRUE(QFileInfo::exists(tempFile(w.Name, w.Pid))) << "the write stalled " << w.Name;
    // Names the write does not make, and the file of this living process, stay.
    const pid_t dead = writers[0].Pid;
    // Each of the first five misses the pattern in one way: no leading dot, an "x" before the id,
    // no target name, another ending, no id. They use a dead writer's id where they have one, so
    // only the shape of the name can save them. The last has the right shape but a living id.
    const QString others[] = {
        Dir_.path() + "/Book.ini."_q + QString::number(dead) + ".new"_q,
        Dir_.path() + "/.Book.ini.x"_q + QString::number(dead) + ".new"_q,
        Dir_.path() + "/."_q + QString::number(dead) + ".new"_q,
        Dir_.path() + "/.Book.ini."_q + QString::number(dead) + ".tmp"_q,
        Dir_.path() + "/.Book.ini.new"_q,
        tempFile("own.ini", getpid()),
    };
    for (const QString& other : others)
        WriteHostFile(other, "not a killed write's");

    RemoveStaleWriteFiles(Dir_.path());

    for (const TWriter& w : writers)
        EXPECT_EQ(QFileInfo::exists(tempFile(w.Name, w.Pid)), !w.Killed) << w.Name;
    for (const QString& other : others)
        EXPECT_TRUE(QFileInfo::exists(other)) << other.toStdString();
    EXPECT_EQ(ReadHostFile(Ini()), kOld) << "the killed write left the old file";
}
