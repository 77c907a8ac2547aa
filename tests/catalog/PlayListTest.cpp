// Play lists: the lines written, the lines applied, and the favorites file.
#include "catalog/PlayList.h"
#include "CatalogFixture.h"
#include "base/PlayerSession.h"
#include "base/Settings.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"
#include "platform/HostPath.h"
#include "tests/common/EnvGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One byte, 0xA4, between a line's state and its record number. It is a std::string and not a
// char, so that "1" + kSep + "0" joins text; adding a char to a literal would move the pointer
// instead.
const std::string kSep(1, '\xA4');

// Two groups: tracks 0 and 1 in the first, track 2 in the second.
void SmallTree(TCatalogTree& tree, std::initializer_list<int32_t> checked) {
    BuildTestTree(tree, {1, 1, 2});
    CheckOnly(tree, checked);
}

// ApplyPlayList is handed the tree with ApplyingList already set, and the flag is down again
// before a test looks at the states.
void Apply(TCatalogTree& tree, const std::vector<std::string>& lines) {
    tree.ApplyingList = true;
    ApplyPlayList(tree, lines);
    tree.ApplyingList = false;
}

// Opened without the Text flag, so CR LF arrives as two bytes. The check is EXPECT because ASSERT
// returns without a value, which does not compile in a function returning a string; a failed open
// is reported and gives an empty string.
std::string ReadBytes(const QString& hostPath) {
    QFile f(hostPath);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << hostPath.toStdString();
    return f.readAll().toStdString();
}

// WriteOnly truncates a file that is already there. Pointer and size are passed so that zero bytes
// inside the text are written too. A failing ASSERT leaves only this helper, not the test that
// called it.
void WriteBytes(const QString& hostPath, const std::string& bytes) {
    QFile f(hostPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A folder in which no file can be created or replaced, also for root: write
// permission removed and, where the file system allows, the immutable flag.
class TReadOnlyFolder {
  public:
    explicit TReadOnlyFolder(const QString& path) : Path_(path.toStdString()) {
        chmod(Path_.c_str(), 0555);
        const int fd = open(Path_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd >= 0) {
            int flags = 0;
            // The present flags are read first, so that setting the immutable one keeps the
            // others. Either call can fail, for want of privilege or of file system support, and
            // then only the mode bits protect the folder.
            if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags |= FS_IMMUTABLE_FL;
                Immutable_ = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
            }
            close(fd);
        }
    }
    // The immutable flag has to go before the mode is restored, since chmod fails on an immutable
    // folder. Without both steps the temporary folder could not be emptied and removed afterwards.
    ~TReadOnlyFolder() {
        if (Immutable_) {
            const int fd = open(Path_.c_str(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0)
                close(fd);
        }
        chmod(Path_.c_str(), 0755);
    }
    // Whether writing is really refused to this process.
    bool Effective() const { return Immutable_ || geteuid() != 0; }

  private:
    std::string Path_;
    // True only once the flag was really set. Root is not held back by mode bits, so for root this
    // alone decides whether the folder refuses writes.
    bool Immutable_ = false;
};

// Each test gets its own temporary folder as work directory, with the favorites file directly
// inside it. Members are destroyed in reverse order: the folder goes first, then the session, then
// the environment is put back.
class Favorites : public ::testing::Test {
  protected:
    TEnvGuards Env;             // put back once everything else is gone
    TSessionScope FreshSession; // made before the rest, gone after it
    void SetUp() override {
        ASSERT_TRUE(Dir_.isValid());
        Env.Set("MP3PLAYER_CONFIG_DIR", Dir_.filePath(QStringLiteral("config")).toUtf8());
        Session().WorkDir = FromHostPath(Dir_.path());
        Session().FavFileName = Session().WorkDir + "\\Favorites.lst";
    }
    // The same file as the session's FavFileName, but as a host path, so that tests can reach it
    // without the code they check.
    QString HostFav() const { return Dir_.filePath(QStringLiteral("Favorites.lst")); }
    QTemporaryDir Dir_;
};

} // namespace

TEST(PlayList, WritesOneLinePerTrackAsBytes) {
    TCatalogTree tree;
    SmallTree(tree, {0, 2});
    // The old entry shows that WritePlayList replaces the contents of the list and does not append
    // to them.
    std::vector<std::string> list{"stale"};
    WritePlayList(tree, list);
    EXPECT_EQ(list,
              (std::vector<std::string>{"1" + kSep + "0", "0" + kSep + "1", "1" + kSep + "2"}));
    // The literals break after \xA4 because a hex escape takes in every hex digit that follows;
    // "\xA40" would be read as one number too large for a char.
    EXPECT_EQ(JoinPlayListLines(list), "1\xA4"
                                       "0\r\n0\xA4"
                                       "1\r\n1\xA4"
                                       "2\r\n");
}

TEST(PlayList, RecordIndexIsWrittenInDecimal) {
    TCatalogTree tree;
    // Eighteen records, so that the last index, 17, has two digits.
    BuildTestTree(tree, std::vector<int>(18, 1));
    CheckOnly(tree, {17});
    std::vector<std::string> list;
    WritePlayList(tree, list);
    const std::string bytes = JoinPlayListLines({list[17]});
    EXPECT_EQ(bytes, std::string("\x31\xA4\x31\x37\x0D\x0A"));
}

TEST(PlayList, SplitsLinesAtEveryKindOfLineEnd) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // CR LF is one line end, but LF CR is two, hence the empty line in between. A last line
    // without an end still counts. The text stops at the first zero byte: of the nine bytes a CR
    // LF b 0 c CR LF d only "a" and "b" remain. Those texts carry a length, as the plain
    // constructor would itself stop at the zero.
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        {std::string("\0a", 2), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitPlayListLines(c.bytes), c.lines) << c.bytes;
}

TEST(PlayList, AppliesLinesByPosition) {
    struct Case {
        std::initializer_list<int32_t> before;
        std::vector<std::string> lines;
        std::vector<bool> after;
        // Only the first group, tracks 0 and 1, is looked at. Its box is checked when at least one
        // of the two is, and grayed when just one is.
        bool group1Checked, group1Grayed;
    };
    const Case cases[] = {
        // Fewer lines than tracks: the rest keep their state.
        {{0, 2}, {"0" + kSep + "0", "1" + kSep + "1"}, {false, true, true}, true, true},
        // Only "1" before the separator checks; the index after it is not read.
        {{}, {"1", "1" + kSep + "anything", "1" + kSep}, {false, true, true}, true, true},
        // Garbage, empty lines, a longer state text: all uncheck.
        {{0, 1, 2}, {"garbage", "", "11" + kSep + "2"}, {false, false, false}, false, false},
        // More lines than tracks, made for another collection: by position.
        {{},
         {"1" + kSep + "900", "1" + kSep + "901", "0" + kSep + "5", "1" + kSep + "7"},
         {true, true, false},
         true,
         false},
    };
    for (const Case& c : cases) {
        TCatalogTree tree;
        SmallTree(tree, c.before);
        Apply(tree, c.lines);
        EXPECT_EQ(TrackStates(tree), c.after);
        EXPECT_EQ(tree.Nodes().Root(0)->Checked(), c.group1Checked);
        EXPECT_EQ(tree.Nodes().Root(0)->Grayed(), c.group1Grayed);
    }
}

// Checking track 1 must not spread to tracks 0 and 2 of the same group, even though the group was
// unchecked and its box was the last one pressed.
TEST(PlayList, ApplyGivesExactStatesOnAnUncheckedGroup) {
    TCatalogTree tree;
    BuildTestTree(tree, {4, 4, 4});
    tree.LastPressedNode = 0; // a press on the group box before
    Apply(tree, {"0" + kSep + "0", "1" + kSep + "1", "0" + kSep + "2"});
    EXPECT_EQ(TrackStates(tree), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(tree.Nodes().Root(0)->Checked());
    EXPECT_TRUE(tree.Nodes().Root(0)->Grayed());
}

TEST(PlayList, DialogFilterAndDefaultExtension) {
    EXPECT_EQ(DialogFilter(QString::fromLatin1(kPlayListFilter)),
              QStringLiteral("Play_List files (*.lst)"));
    // Descriptions and patterns alternate between the bars. Semicolons become spaces, entries are
    // joined by ";;", and the "(*.*)" already in the description is not doubled.
    EXPECT_EQ(DialogFilter(QStringLiteral("Lists|*.lst;*.txt|All(*.*)|*.*")),
              QStringLiteral("Lists (*.lst *.txt);;All (*.*)"));
    // The extension is added only to a name that has none; mine.txt below stays as it is.
    EXPECT_EQ(WithDefaultExtension(QStringLiteral("/a/b/mine"), QStringLiteral("lst")),
              QStringLiteral("/a/b/mine.lst"));
    EXPECT_EQ(WithDefaultExtension(QStringLiteral("/a/b.d/mine.txt"), QStringLiteral("lst")),
              QStringLiteral("/a/b.d/mine.txt"));
}

TEST_F(Favorites, SaveThenLoadRoundTrips) {
    TCatalogTree tree;
    SmallTree(tree, {1});
    Session().ListBuffer = {"left over"};
    SaveFavorites(tree);
    EXPECT_TRUE(Session().ListBuffer.empty());
    EXPECT_EQ(ReadBytes(HostFav()), "0\xA4"
                                    "0\r\n1\xA4"
                                    "1\r\n0\xA4"
                                    "2\r\n");
    // The opposite of the saved states, so every track has to change for the load to pass.
    TCatalogTree other;
    SmallTree(other, {0, 2});
    const std::optional<std::string> caption = ApplyFavorites(other);
    ASSERT_TRUE(caption.has_value());
    EXPECT_EQ(*caption, "Favorites.lst");
    EXPECT_FALSE(other.ApplyingList);
    EXPECT_TRUE(Session().ListBuffer.empty());
    EXPECT_EQ(TrackStates(other), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(other.Nodes().Root(0)->Grayed());
    EXPECT_FALSE(other.Nodes().Root(1)->Checked());
}

TEST_F(Favorites, LoadOfAMissingFileOrWithoutWorkDirDoesNothing) {
    TCatalogTree tree;
    SmallTree(tree, {0, 1, 2});
    EXPECT_FALSE(ApplyFavorites(tree).has_value());
    // The file exists from here on, so the next two refusals come from the work directory alone.
    // Were the line applied, track 0 would lose its check.
    WriteBytes(HostFav(), "0\xA4"
                          "0\r\n");
    Session().WorkDir = kErrorText;
    EXPECT_FALSE(ApplyFavorites(tree).has_value());
    Session().WorkDir = FromHostPath(Dir_.filePath(QStringLiteral("gone")));
    EXPECT_FALSE(ApplyFavorites(tree).has_value());
    EXPECT_EQ(TrackStates(tree), (std::vector<bool>{true, true, true}));
    SaveFavorites(tree); // nor is anything written
    EXPECT_EQ(ReadBytes(HostFav()), "0\xA4"
                                    "0\r\n");
}

TEST_F(Favorites, AnEmptyFileChangesNothingButNamesTheList) {
    TCatalogTree tree;
    SmallTree(tree, {0});
    // Six bytes, the first of them zero, so the text ends before any line. Read on, it would give
    // "" and a line starting with "1", unchecking track 0 and checking track 1.
    WriteBytes(HostFav(), std::string("\0\r\n1\xA4"
                                      "1",
                                      6));
    const auto caption = ApplyFavorites(tree);
    ASSERT_TRUE(caption.has_value());
    EXPECT_EQ(*caption, "Favorites.lst");
    EXPECT_EQ(TrackStates(tree), (std::vector<bool>{true, false, false}));
}

TEST_F(Favorites, AnUnreadableFileRaisesAndLeavesTheTree) {
    TCatalogTree tree;
    SmallTree(tree, {0});
    if (geteuid() == 0) {
        // Root reads any file; the first page of this one never reads.
        Session().FavFileName = "\\proc\\self\\mem";
    } else {
        Session().FavFileName = Session().WorkDir + "\\locked.lst";
        const QString host = Dir_.filePath(QStringLiteral("locked.lst"));
        WriteBytes(host, "1\xA4"
                         "0\r\n");
        chmod(host.toUtf8().constData(), 0);
    }
    // Unlike a missing file, which just gives no caption, a file that is there but cannot be read
    // raises.
    EXPECT_THROW(ApplyFavorites(tree), EInOutError);
    EXPECT_FALSE(tree.ApplyingList);
    EXPECT_EQ(TrackStates(tree), (std::vector<bool>{true, false, false}));
}

TEST_F(Favorites, ReadOnlyFolderAtSaveNamesTheFileAndKeepsThePrevious) {
    const std::string previous = "1\xA4"
                                 "0\r\n";
    WriteBytes(HostFav(), previous);
    TCatalogTree tree;
    SmallTree(tree, {1, 2});
    // Made after the previous list is written, which needs a writable folder, and destroyed before
    // the fixture removes it. A folder's mode does not stop writing into an existing file in
    // place; what is refused is creating or replacing one.
    TReadOnlyFolder readOnly(Dir_.path());
    if (!readOnly.Effective())
        GTEST_SKIP() << "this file system cannot refuse writes to root";
    Session().ListBuffer = {"x"};
    // Caught by hand and not with EXPECT_THROW, because the message has to be examined as well.
    try {
        SaveFavorites(tree);
        ADD_FAILURE() << "the write was reported as done";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find("Favorites.lst"), std::string::npos) << e.what();
    }
    // The buffer is emptied even when the write raises.
    EXPECT_TRUE(Session().ListBuffer.empty());
    EXPECT_EQ(ReadBytes(HostFav()), previous);
}

TEST_F(Favorites, GoneFolderAtSaveNamesTheFile) {
    TCatalogTree tree;
    SmallTree(tree, {1});
    // The work directory itself exists, so the save is not silently skipped as it is when that
    // folder is missing; it fails on the subfolder and raises.
    Session().FavFileName = Session().WorkDir + "\\gone\\Mine.lst";
    try {
        SaveFavorites(tree);
        ADD_FAILURE() << "the write was reported as done";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find("Mine.lst"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(QFile::exists(Dir_.filePath(QStringLiteral("gone/Mine.lst"))));
}
