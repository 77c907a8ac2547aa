/*
 * Reads and replaces whole files through drive-letter paths, then checks the outcome on the host
 * side with separate helpers. Besides the plain cases it covers refusals: missing files, folders,
 * pipes, and files or folders without the needed permission. The permission tests prepare their
 * files first and then give up root rights, because root passes permission checks and would see no
 * refusal. Where root cannot be given up they are skipped. Folders made read-only are opened again
 * at the end, after the privileges are back, so that the temporary tree can be removed.
 */
#include "platform/FileIO.h"
#include "platform/Errors.h"
#include "tests/platform/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

class FileIOTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Dir_.isValid());
        // QTemporaryDir creates its folder for the owner alone. A test that goes on as another
        // user could not even enter it without this.
        OpenForEveryone(Dir_.path());
        Map_.emplace("MP3PLAYER_DRIVES", ("d="_q + Dir_.path()).toUtf8());
    }
    // The text is appended as it stands, so rel has to begin with a slash.
    QString Host(const char* rel) const { return Dir_.path() + QString::fromUtf8(rel); }
    QTemporaryDir Dir_;
    std::optional<TEnvGuard> Map_;
};

TEST_F(FileIOTest, ReadsTheWholeFile) {
    // The length is given because the literal holds a zero byte; without it the string would end
    // after "a". The six bytes also include CRLF and 0xFF, so any text conversion would show.
    const std::string bytes("a\0b\r\n\xff", 6);
    WriteHostFile(Host("/Data/All.dat"), Bytes(bytes));
    EXPECT_EQ(ReadWholeFile("d:\\DATA\\all.dat"), bytes);
}

TEST_F(FileIOTest, ReadFailuresNameTheFile) {
    QDir().mkpath(Host("/Folder"));
    WriteHostFile(Host("/Locked.dat"), "secret");
    // Write permission alone leaves a file that exists but cannot be opened for reading.
    QFile::setPermissions(Host("/Locked.dat"), QFileDevice::WriteOwner);
    // The host path where the user can find the file; the path text when the
    // drive has no mapping.
    const std::pair<const char*, QString> cases[] = {
        {"d:\\Missing.dat", Host("/Missing.dat")},
        {"d:\\folder", Host("/Folder")},
        {"d:\\Locked.dat", Host("/Locked.dat")},
        {"q:\\Gone.dat", "q:\\Gone.dat"_q},
    };
    for (const auto& [path, named] : cases) {
        SCOPED_TRACE(path);
        // Lives for one round of the loop, so the files above are made with full rights and each
        // case starts afresh.
        TUnprivileged nobody;
        if (geteuid() == 0)
            GTEST_SKIP() << "root cannot drop its privileges here";
        try {
            ReadWholeFile(path);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            // The quotes are part of the search, so the message must hold exactly this name. For
            // d:\folder that is the spelling on disk, Folder.
            EXPECT_NE(std::string(e.what()).find("\"" + named.toStdString() + "\""),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST_F(FileIOTest, WriteReplacesTheFile) {
    // The old text is longer on purpose: writing over it without cutting it off would leave "new
    // contents that are longer".
    WriteHostFile(Host("/list.lst"), "old contents that are longer");
    WriteFileAtomically("d:\\list.lst", "new");
    EXPECT_EQ(ReadHostFile(Host("/list.lst")), QByteArray("new"));
    // No second visible file may stay behind, such as a temporary one used for the replacement.
    EXPECT_EQ(QDir(Dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("list.lst")});
}

TEST_F(FileIOTest, FailedWriteLeavesTheOldFileIntact) {
    WriteHostFile(Host("/ro/list.lst"), "old");
    // The folder can still be listed and entered, but nothing in it can be created, renamed or
    // removed.
    QFile::setPermissions(Host("/ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadOther | QFileDevice::ExeOther);
    {
        // The block ends before the checks and before OpenForEveryone, which needs the owner's
        // rights again.
        TUnprivileged nobody;
        if (geteuid() == 0)
            GTEST_SKIP() << "root cannot drop its privileges here";
        EXPECT_THROW(WriteFileAtomically("d:\\ro\\list.lst", "new"), EInOutError);
        EXPECT_THROW(WriteFileAtomically("d:\\ro\\other.lst", "new"), EInOutError);
    }
    EXPECT_EQ(ReadHostFile(Host("/ro/list.lst")), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(Host("/ro/other.lst")));
    // Without write permission on the folder, its files could not be deleted when the fixture
    // removes the tree.
    OpenForEveryone(Host("/ro"));
}

TEST_F(FileIOTest, AReadOnlyFileIsNotReplaced) {
    // The folder is writable, so only the file's own protection stops the write.
    WriteHostFile(Host("/rw/fixed.ini"), "old");
    // Qt keeps one hex digit each for owner, user, group and other, where 7 is read 4 + write 2 +
    // execute 1.
    QFile::setPermissions(Host("/rw"), QFileDevice::Permissions(0x7777));
    QFile::setPermissions(Host("/rw/fixed.ini"), QFileDevice::ReadOwner | QFileDevice::ReadOther);
    TUnprivileged nobody;
    if (geteuid() == 0)
        GTEST_SKIP() << "root cannot drop its privileges here";
    // Renaming a new file over an old one needs write permission on the folder alone, so the
    // file's own protection has to be respected separately.
    EXPECT_THROW(WriteFileAtomically("d:\\rw\\fixed.ini", "new"), EInOutError);
    EXPECT_EQ(ReadHostFile(Host("/rw/fixed.ini")), QByteArray("old"));
}

TEST_F(FileIOTest, AWriteFailureSaysWhetherTheFileOrItsFolderIsProtected) {
    const auto everyone = QFileDevice::Permissions(0x6666);
    WriteHostFile(Host("/ro/open.lst"), "old");
    QFile::setPermissions(Host("/ro/open.lst"), everyone);
    // Comes after open.lst is in place, since the folder takes no new files from an ordinary user
    // afterwards.
    QFile::setPermissions(Host("/ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadOther | QFileDevice::ExeOther);
    WriteHostFile(Host("/rw/fixed.ini"), "old");
    QFile::setPermissions(Host("/rw"), QFileDevice::Permissions(0x7777));
    QFile::setPermissions(Host("/rw/fixed.ini"), QFileDevice::ReadOwner | QFileDevice::ReadOther);
    const std::pair<const char*, const char*> cases[] = {
        {"d:\\ro\\open.lst", "the folder is not writable"}, // the file itself may be written
        {"d:\\ro\\new.lst", "the folder is not writable"},
        {"d:\\rw\\fixed.ini", "the file is read-only"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        TUnprivileged nobody;
        if (geteuid() == 0)
            GTEST_SKIP() << "root cannot drop its privileges here";
        try {
            WriteFileAtomically(path, "new");
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            // The reason has to close the message, so naming the file earlier in the text is not
            // enough.
            EXPECT_TRUE(std::string(e.what()).ends_with(reason)) << e.what();
        }
    }
    OpenForEveryone(Host("/ro"));
}

TEST_F(FileIOTest, DriveCAlwaysHasARoot) {
    // Nothing here creates fresh/settings. The write below succeeds only if the missing folders
    // are made on the way.
    TEnvGuard config("MP3PLAYER_CONFIG_DIR", (Dir_.path() + "/fresh/settings"_q).toUtf8());
    WriteFileAtomically("C:\\Player_Error.txt", "Book1\\01.mp3\r\n");
    EXPECT_EQ(ReadHostFile(Host("/fresh/settings/Player_Error.txt")),
              QByteArray("Book1\\01.mp3\r\n"));
}

TEST_F(FileIOTest, PipesAreNotRead) {
    const QByteArray fifo = QFile::encodeName(Host("/pipe"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    // No child process guards this call: a read that opened the pipe and waited for a writer would
    // hang here.
    EXPECT_THROW(ReadWholeFile("d:\\pipe"), EInOutError);
}
