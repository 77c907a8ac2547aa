#include "platform/FileChecks.h"
#include "tests/platform/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class FileChecksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Disc_.isValid());
        Map_.emplace("MP3PLAYER_DRIVES", ("d="_q + Disc_.path()).toUtf8());
        WriteHostFile(Disc_.path() + QStringLiteral("/Pic/Book1/b.JPG"), "x");
        WriteHostFile(Disc_.path() + QStringLiteral("/Pic/Book1/A.jpg"), "x");
        WriteHostFile(Disc_.path() + QStringLiteral("/Pic/Book1/c.txt"), "x");
        QDir().mkpath(Disc_.path() + QStringLiteral("/Pic/Book2/0.jpg")); // a folder
        WriteHostFile(Disc_.path() + QStringLiteral("/Pic/Book2/z.jpg"), "x");
        QDir().mkpath(Disc_.path() + QStringLiteral("/Pic/Empty"));
    }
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
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(FileFound(c.Path), c.File);
        EXPECT_EQ(FolderFound(c.Path), c.Folder);
    }
}

TEST_F(FileChecksTest, FindFilesListsFilesByNameIgnoringCase) {
    EXPECT_EQ(FindFiles("d:\\PIC\\Book1\\*.jpg"), (std::vector<std::string>{"A.jpg", "b.JPG"}));
    EXPECT_EQ(FindFiles("d:\\Pic\\Book2\\*.jpg"), (std::vector<std::string>{"z.jpg"}));
    EXPECT_TRUE(FindFiles("d:\\Pic\\Empty\\*.jpg").empty());
}
