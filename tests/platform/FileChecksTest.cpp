/*
 * Looks up files and folders by drive-letter path text, with a temporary folder standing behind
 * drive d, so the answers come from real files on the host. The fixture builds a small picture
 * tree, and the tests ask for single names, masks and listings against it. The last test puts
 * named pipes and a link to a device among the pictures and settings. There each question runs in
 * a forked child that reports through its exit code, since an open that waits on a pipe would
 * otherwise hang the whole test run.
 */
#include "platform/FileChecks.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "tests/platform/TestSupport.h"

#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

class FileChecksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Disc_.isValid());
        // The value has the form d=<host folder>. The guard sits in an optional because it can be
        // built only once the folder's path is known to be valid.
        Map_.emplace("MP3PLAYER_DRIVES", ("d="_q + Disc_.path()).toUtf8());
        // Two of the three names end in jpg with different case, and c.txt lies beside them, so a
        // mask has to ignore case and still leave something out.
        WriteHostFile(Disc_.path() + QStringLiteral("/Pic/Book1/b.JPG"), "x");
        WriteHostFile(Disc_.path() + QStringLiteral("/Pic/Book1/A.jpg"), "x");
        WriteHostFile(Disc_.path() + QStringLiteral("/Pic/Book1/c.txt"), "x");
        QDir().mkpath(Disc_.path() + QStringLiteral("/Pic/Book2/0.jpg")); // a folder
        WriteHostFile(Disc_.path() + QStringLiteral("/Pic/Book2/z.jpg"), "x");
        QDir().mkpath(Disc_.path() + QStringLiteral("/Pic/Empty"));
    }
    // Members are destroyed in reverse order, so the mapping guard goes before the folder it names
    // is removed.
    QTemporaryDir Disc_;
    std::optional<TEnvGuard> Map_;
};

TEST_F(FileChecksTest, FileAndFolderTests) {
    struct TCase {
        const char* Path;
        bool File;
        bool Folder;
    };
    const TCase cases[] = {
        {"d:\\pic\\book1\\a.JPG", true, false},
        {"d:\\Pic\\Book1", false, true},
        {"d:\\Pic\\Book1\\", false, true},
        {"d:\\Pic\\Book1\\*.jpg", true, false},
        {"d:\\Pic\\Book1\\?.jpg", true, false},
        {"d:\\Pic\\Book1\\*.mp3", false, false},
        {"d:\\Pic\\Book1\\*.*", false, false}, // the folder's own "." comes first
        {"d:\\Pic\\Empty\\*.jpg", false, false},
        {"d:\\Pic\\Book2\\*.jpg", false, false}, // first match is the folder 0.jpg
        {"d:\\Pic\\None\\*.jpg", false, false},
        {"d:\\Missing.txt", false, false},
        {"x:\\Pic", false, false},
        {"", false, false},
    };
    // Each path is put to both functions, so a row also shows that a mask which finds a file does
    // not count as a folder.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(FileFound(c.Path), c.File);
        EXPECT_EQ(FolderFound(c.Path), c.Folder);
    }
}

TEST_F(FileChecksTest, FindFilesListsFilesByNameIgnoringCase) {
    EXPECT_EQ(FindFiles("d:\\PIC\\Book1\\*.jpg"), (std::vector<std::string>{"A.jpg", "b.JPG"}));
    // The folder 0.jpg matches the mask but is passed over and z.jpg is still listed. FileFound
    // answers false for this same mask, because it judges the first match alone.
    EXPECT_EQ(FindFiles("d:\\Pic\\Book2\\*.jpg"), (std::vector<std::string>{"z.jpg"}));
    EXPECT_TRUE(FindFiles("d:\\Pic\\Empty\\*.jpg").empty());
}

namespace {

// Runs `step` in a child process and says whether it ended within five
// seconds (a step that waits on a pipe never would); the child's exit code
// carries the step's answer.
std::optional<int> EndsWithoutWaiting(const std::function<int()>& step) {
    // The child starts with a copy of the environment, so drive and settings mappings made before
    // this call hold for the step too.
    const pid_t child = fork();
    // _exit skips destructors and exit handlers. With a normal exit the child could clean up state
    // that the parent still uses.
    if (child == 0)
        _exit(step());
    // 500 rounds of 10000 microseconds make the five seconds.
    for (int i = 0; i < 500; ++i) {
        int status = 0;
        // With WNOHANG the call returns 0 while the child still runs, so the loop goes on. A child
        // ended by a signal has no exit code and gives nullopt, the same as a timeout.
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
        usleep(10000);
    }
    // SIGKILL cannot be caught or ignored, so the blocking wait that follows ends soon and
    // collects the child instead of leaving a zombie.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return std::nullopt;
}

} // namespace

TEST_F(FileChecksTest, PipesAndDevicesAreNotFilesAndNothingWaitsOnThem) {
    // A disc or settings folder with a pipe in the place of a file, and a
    // link to a device.
    const QString settings = Disc_.path() + "/settings"_q;
    QDir().mkpath(settings);
    // 0.jpg comes before A.jpg by name, which makes the pipe the first match of ?.jpg. The other
    // two pipes stand where settings are looked for.
    for (const QString& pipe :
         {Disc_.path() + "/Pic/Book1/0.jpg"_q, settings + "/mp3.conf"_q, settings + "/Book.ini"_q})
        ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero"_q, Disc_.path() + "/Pic/Book1/zero.jpg"_q));
    // Must be set before the children are forked, as they inherit it.
    TEnvGuard config("MP3PLAYER_CONFIG_DIR", settings.toUtf8());

    struct TCase {
        const char* Name;
        std::function<int()> Step; // 1 when the answer is right
    };
    const TCase cases[] = {
        {"pipe is no file", [] { return int(!FileFound("d:\\Pic\\Book1\\0.jpg")); }},
        {"device is no file", [] { return int(!FileFound("d:\\Pic\\Book1\\zero.jpg")); }},
        {"first match a pipe", [] { return int(!FileFound("d:\\Pic\\Book1\\?.jpg")); }},
        {"pipe is no folder", [] { return int(!FolderFound("d:\\Pic\\Book1\\0.jpg")); }},
        {"listing skips them",
         [] {
             // The same two names as without the pipe and the device, though both of those match
             // the mask.
             return int(FindFiles("d:\\Pic\\Book1\\*.jpg") ==
                        std::vector<std::string>{"A.jpg", "b.JPG"});
         }},
        {"reading refuses a pipe",
         [] {
             try {
                 ReadWholeFile("d:\\Pic\\Book1\\0.jpg");
             } catch (const EInOutError& e) {
                 // The text is checked as well as the type, so an error for another cause, such as
                 // a missing file, does not pass as a refusal.
                 return int(std::string(e.what()).find("not a regular file") != std::string::npos);
             }
             return 0;
         }},
        {"reading refuses a device",
         [] {
             try {
                 ReadWholeFile("d:\\Pic\\Book1\\zero.jpg");
             } catch (const EInOutError&) {
                 return 1;
             }
             return 0;
         }},
        {"settings file that is a pipe reads as missing",
         [] {
             // Getting the default back shows that the pipe counts as no file at all, with no
             // exception raised.
             return int(TIniFile("Book.ini").ReadString("Volume1", "WorkDir", "ERROR") == "ERROR");
         }},
        {"registry file that is a pipe reads as missing",
         [] { return int(ReadUpdateUrlValue().empty()); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A wrong answer (0) and a step that hung or crashed (nullopt) both differ from 1, so
        // either one fails here.
        EXPECT_EQ(EndsWithoutWaiting(c.Step), std::optional<int>(1));
    }
}
