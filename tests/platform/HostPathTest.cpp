#include "platform/HostPath.h"
#include "platform/FolderEntries.h"
#include "tests/platform/TestSupport.h"

#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

class HostPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Disc_.isValid());
        ASSERT_TRUE(Settings_.isValid());
        Map_.emplace("MP3PLAYER_DRIVES", ("d="_q + Disc_.path()).toUtf8());
        Config_.emplace("MP3PLAYER_CONFIG_DIR", Settings_.path().toUtf8());
    }
    // rel is UTF-8 and starts with its own slash.
    QString Disc(const char* rel) const { return Disc_.path() + QString::fromUtf8(rel); }

    QTemporaryDir Disc_, Settings_;
    std::optional<TEnvGuard> Map_, Config_;
};

TEST_F(HostPathTest, DriveFormsResolveThroughTheMap) {
    WriteHostFile(Disc("/MP3/Book1/01.mp3"), "x");
    EXPECT_EQ(ToHostPath("d:\\MP3\\Book1\\01.mp3"), Disc("/MP3/Book1/01.mp3"));
    EXPECT_EQ(ToHostPath("D:\\MP3\\Book1\\01.mp3"), Disc("/MP3/Book1/01.mp3"));
    // Either separator, doubled or mixed, divides the same components.
    EXPECT_EQ(ToHostPath("d:\\MP3//Book1\\\\01.mp3"), Disc("/MP3/Book1/01.mp3"));
    EXPECT_EQ(ToHostPath("d:/mp3\\/book1/01.mp3"), Disc("/MP3/Book1/01.mp3"));
    // Drive c is not in the map, yet it resolves to the settings folder. The file does not exist,
    // so its name comes back unchanged.
    EXPECT_EQ(ToHostPath("c:\\Player_Error.txt"),
              Settings_.path() + QStringLiteral("/Player_Error.txt"));
}

TEST_F(HostPathTest, ComponentsMatchIgnoringCase) {
    WriteHostFile(Disc("/mp3/book1/01.MP3"), "x");
    EXPECT_EQ(ToHostPath("d:\\MP3\\Book1\\01.mp3"), Disc("/mp3/book1/01.MP3"));
}

TEST_F(HostPathTest, CyrillicNamesOnDiskMatchTheCatalogsBytesIgnoringCase) {
    WriteHostFile(Disc("/MP3/Глава первая/Часть.mp3"), "x");
    // "ГЛАВА ПЕРВАЯ\часть.mp3" in Windows-1251
    const std::string text =
        "d:\\MP3\\\xc3\xcb\xc0\xc2\xc0 \xcf\xc5\xd0\xc2\xc0\xdf\\\xf7\xe0\xf1\xf2\xfc.mp3";
    // The text has capitals where the disk has small letters and the reverse, one byte per letter
    // against UTF-8 on disk. Folding case for ASCII alone would miss both Cyrillic components.
    EXPECT_EQ(ToHostPath(text), Disc("/MP3/Глава первая/Часть.mp3"));
}

TEST_F(HostPathTest, DecomposedNamesOnDiskAreFound) {
    // "Мой" with "й" written as "и" + combining breve, as some systems store it.
    const QString decomposed = QString::fromUtf8("\xd0\x9c\xd0\xbe\xd0\xb8\xcc\x86");
    WriteHostFile(Disc_.path() + "/"_q + decomposed + ".txt"_q, "x");
    // The single byte C9 is a capital "Й", while the disk holds a small letter made of two code
    // points. Both composition and case must be evened out, and the result keeps the form on disk.
    EXPECT_EQ(ToHostPath("d:\\\xcc\xce\xc9.txt"), Disc_.path() + "/"_q + decomposed + ".txt"_q);
}

TEST_F(HostPathTest, ANameOnlyInAnotherCaseWinsOverOneAlsoDecomposed) {
    // "Мой.txt" with "й" decomposed sorts before "мой.txt"; a name that
    // differs only in case is taken first, a composed match only without one.
    const QString decomposed = QString::fromUtf8("\xd0\x9c\xd0\xbe\xd0\xb8\xcc\x86.txt");
    const QString lower = QString::fromUtf8("\xd0\xbc\xd0\xbe\xd0\xb9.txt");
    WriteHostFile(Disc_.path() + "/"_q + decomposed, "decomposed");
    WriteHostFile(Disc_.path() + "/"_q + lower, "lower");
    // "МОЙ.txt" in Windows-1251
    EXPECT_EQ(ToHostPath("d:\\\xcc\xce\xc9.txt"), Disc_.path() + "/"_q + lower);
}

TEST_F(HostPathTest, TheExactNameWinsOverAnotherCase) {
    // Needs a file system that tells case apart; elsewhere both names would be the same folder.
    WriteHostFile(Disc("/Data/a.txt"), "upper");
    WriteHostFile(Disc("/data/a.txt"), "lower");
    EXPECT_EQ(ToHostPath("d:\\data\\a.txt"), Disc("/data/a.txt"));
    EXPECT_EQ(ToHostPath("d:\\Data\\a.txt"), Disc("/Data/a.txt"));
}

TEST_F(HostPathTest, MissingComponentsAreKeptAsWritten) {
    EXPECT_EQ(ToHostPath("d:\\No\\Such\\File.txt"), Disc("/No/Such/File.txt"));
    // Drive q has no mapping. The test fixes no particular result, just that it leads to no
    // existing file.
    EXPECT_FALSE(QFileInfo::exists(ToHostPath("q:\\anything")));
}

TEST_F(HostPathTest, LeadingBackslashIsTheHostRoot) {
    WriteHostFile(Disc("/Notes.txt"), "x");
    // NOTES.TXT is not on disk under that spelling, and the conversion to path text does not mind.
    // The real name is found on the way back.
    const std::string text = FromHostPath(Disc("/NOTES.TXT"));
    EXPECT_EQ(text[0], '\\');
    EXPECT_EQ(text.find('/'), std::string::npos);
    EXPECT_EQ(ToHostPath(text), Disc("/Notes.txt"));
}

TEST_F(HostPathTest, WildcardsInTheLastComponentAreKept) {
    WriteHostFile(Disc("/Pic/Book1/a.jpg"), "x");
    // The folders take their spelling from the disk, but the mask is not expanded to a.jpg even
    // though it matches.
    EXPECT_EQ(ToHostPath("d:\\PIC\\book1\\*.jpg"), Disc("/Pic/Book1/*.jpg"));
}

TEST_F(HostPathTest, BackToPathTextConvertsToWindows1251) {
    // The path need not exist. Each Cyrillic letter becomes one byte, so "Книги" turns into five.
    EXPECT_EQ(FromHostPath(QString::fromUtf8("/home/u/Книги/a.lst")),
              "\\home\\u\\\xca\xed\xe8\xe3\xe8\\a.lst");
}

namespace {
// The folder as if its last change were long ago, so its listing is kept.
void AgeFolder(const QString& folder) {
    const timespec old[2] = {{1700000000, 0}, {1700000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), old, 0), 0);
}
} // namespace

// A large folder is read once for all the names not found in it with their
// exact case, and read again once an entry comes, goes or is renamed.
TEST_F(HostPathTest, AFolderIsListedOnceUntilItChanges) {
    for (const char* name : {"/MP3/Book/01.mp3", "/MP3/Book/02.MP3"})
        WriteHostFile(Disc(name), "x");
    AgeFolder(Disc("/MP3/Book"));
    const uint64_t before = FolderListingsMade();
    EXPECT_EQ(ToHostPath("d:\\MP3\\Book\\02.mp3"), Disc("/MP3/Book/02.MP3"));
    EXPECT_EQ(ToHostPath("d:\\MP3\\Book\\Comment.htm"), Disc("/MP3/Book/Comment.htm"));
    EXPECT_EQ(ToHostPath("d:\\MP3\\Book\\COMMENT.TXT"), Disc("/MP3/Book/COMMENT.TXT"));
    EXPECT_EQ(FolderListingsMade(), before + 1);

    struct TChange {
        const char* what;
        std::function<void()> change;
        const char* text;
        const char* found;
    };
    const std::vector<TChange> changes = {
        {"an entry made", [&] { WriteHostFile(Disc("/MP3/Book/comment.txt"), "x"); },
         "d:\\MP3\\Book\\Comment.TXT", "/MP3/Book/comment.txt"},
        {"an entry renamed",
         [&] { ASSERT_TRUE(QFile::rename(Disc("/MP3/Book/02.MP3"), Disc("/MP3/Book/03.MP3"))); },
         "d:\\MP3\\Book\\03.mp3", "/MP3/Book/03.MP3"},
        {"an entry removed", [&] { ASSERT_TRUE(QFile::remove(Disc("/MP3/Book/03.MP3"))); },
         "d:\\MP3\\Book\\03.mp3", "/MP3/Book/03.mp3"},
        {"another folder in its place",
         [&] {
             ASSERT_TRUE(QDir(Disc("/MP3/Book")).removeRecursively());
             WriteHostFile(Disc("/MP3/Book/Comment.HTM"), "x");
         },
         "d:\\MP3\\Book\\comment.htm", "/MP3/Book/Comment.HTM"},
    };
    for (const TChange& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        AgeFolder(Disc("/MP3/Book"));
        EXPECT_EQ(ToHostPath(c.text), Disc(c.found));
    }
}

// A folder changed a moment ago may change again within its clock's tick:
// it is read for every look until it has settled.
TEST_F(HostPathTest, AFolderJustChangedIsReadAgain) {
    WriteHostFile(Disc("/MP3/Book/01.mp3"), "x");
    EXPECT_EQ(ToHostPath("d:\\MP3\\Book\\Comment.htm"), Disc("/MP3/Book/Comment.htm"));
    const uint64_t before = FolderListingsMade();
    EXPECT_EQ(ToHostPath("d:\\MP3\\Book\\Comment.txt"), Disc("/MP3/Book/Comment.txt"));
    EXPECT_EQ(FolderListingsMade(), before + 1);
}
