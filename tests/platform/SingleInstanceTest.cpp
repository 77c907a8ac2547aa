/*
 * Lets several TSingleInstance objects in one process compete for a lock in a temporary runtime
 * folder. The fixture points XDG_RUNTIME_DIR there before a test makes its instances. The cases
 * are a lock held by a live copy, lock files left behind and a folder that cannot be written.
 */
#include "platform/SingleInstance.h"
#include "tests/platform/TestSupport.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>

class SingleInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Runtime_.isValid());
        Env_.emplace("XDG_RUNTIME_DIR", Runtime_.path().toUtf8());
    }
    QString LockFile() const {
        const QStringList locks =
            QDir(Runtime_.path()).entryList({QStringLiteral("*.lock")}, QDir::Files);
        return locks.isEmpty() ? QString() : Runtime_.path() + "/"_q + locks.first();
    }
    QTemporaryDir Runtime_;
    std::optional<TEnvGuard> Env_;
};

TEST_F(SingleInstanceTest, SecondCopyIsRefusedWhileTheFirstRuns) {
    auto first = std::make_unique<TSingleInstance>();
    ASSERT_TRUE(first->TryAcquire());
    EXPECT_FALSE(LockFile().isEmpty());
    TSingleInstance second;
    EXPECT_FALSE(second.TryAcquire());
    // The object refused above is asked again below, so a refusal is not final.
    first.reset(); // the first copy ends
    EXPECT_TRUE(second.TryAcquire());
}

TEST_F(SingleInstanceTest, StaleLocksOfDeadCopiesDoNotBlock) {
    {
        TSingleInstance probe;
        ASSERT_TRUE(probe.TryAcquire());
    }
    // A process that has ended leaves its number behind.
    const pid_t child = fork();
    // _exit ends the child at once, without running the test program's exit handlers a second
    // time.
    if (child == 0)
        _exit(0);
    // Until it is waited for, the ended child stays a zombie and its number still counts as in
    // use.
    waitpid(child, nullptr, 0);
    const QString path =
        QDir(Runtime_.path()).filePath(QStringLiteral("TMainForm-mp3_player.lock"));
    const QByteArray contents[] = {
        QByteArray::number(child) + "\nmp3player\n" + QSysInfo::machineHostName().toUtf8() + "\n",
        QByteArray("garbage"),
    };
    for (const QByteArray& stale : contents) {
        SCOPED_TRACE(stale.toStdString());
        WriteHostFile(path, stale);
        TSingleInstance copy;
        EXPECT_TRUE(copy.TryAcquire());
    }
}

TEST_F(SingleInstanceTest, ALockThatCannotBeMadeDoesNotKeepThePlayerFromStarting) {
    TSingleInstance copy; // its lock file is to lie in the runtime folder
    // Write permission goes for the owner as well as for others, so neither an ordinary user nor
    // "nobody" can create a file here.
    QFile::setPermissions(Runtime_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                               QFileDevice::ReadOther | QFileDevice::ExeOther);
    bool acquired = false;
    {
        TUnprivileged nobody;
        if (geteuid() == 0)
            GTEST_SKIP() << "root cannot drop its privileges here";
        acquired = copy.TryAcquire(); // no lock can be written: nobody else runs either
    }
    // The owner needs write permission again before QTemporaryDir can delete what the folder
    // holds.
    QFile::setPermissions(Runtime_.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(acquired);
}
