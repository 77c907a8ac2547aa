/*
 * Checks how a relative name is turned into a full path by searching the collection folder first
 * and then the collection disc. The tests arrange files and drive maps in the fixture's temporary
 * folders and compare the returned path texts. A drive counts as the disc only if it holds the
 * marker file, and an empty answer means that nothing was found. Drives and files are changed
 * between calls, so answers have to follow the current state.
 */
#include "base/Pathes.h"
#include "platform/HostPath.h"
#include "tests/base/CollectionFixture.h"

class PathesTest : public CollectionFixture {};

TEST_F(PathesTest, NoCdDriveAnswersOnlyTheExecutableFolder) {
    // Replaces the two drives that SetUp mapped.
    MapDrives("");
    Put("player/setup.inf");
    EXPECT_EQ(GetCDDrives(), "");
    EXPECT_FALSE(DiscInserted());
    EXPECT_EQ(DiscDrive(), "");
    EXPECT_EQ(LocateFile("setup.inf"), ExeFolderText() + "setup.inf");
    EXPECT_EQ(LocateFile("Data\\All.dat"), "");
}

TEST_F(PathesTest, DiscPresentAndAbsent) {
    Put("d/Data/All.dat");
    EXPECT_EQ(GetCDDrives(), "de");
    EXPECT_FALSE(DiscInserted());
    EXPECT_EQ(LocateFile("Data\\All.dat"), ""); // a CD without the marker is not the disc

    PutMarker("d");
    EXPECT_TRUE(DiscInserted());
    EXPECT_EQ(DiscDrive(), "d");
    // Matching ignores case, but the answer keeps the caller's spelling rather than the one on the
    // disk.
    EXPECT_EQ(LocateFile("DATA\\all.dat"), "d:\\DATA\\all.dat");

    // Taken out: the very next call sees it.
    ASSERT_TRUE(QDir(Host("d")).removeRecursively());
    EXPECT_FALSE(DiscInserted());
    EXPECT_EQ(LocateFile("Data\\All.dat"), "");
}

TEST_F(PathesTest, FirstDiscInLetterOrderWins) {
    PutMarker("d");
    PutMarker("e");
    EXPECT_EQ(DiscDrive(), "d");

    // D holds a CD without the marker, F the collection disc.
    QDir().mkpath(Host("f"));
    Put("g/Data/All.dat");
    // F is listed first and in upper case, yet the drives come back as "df", lower-cased and
    // sorted. Drive d is passed over for want of a marker, although its folder g has a catalog.
    MapDrives("F=" + Host("f").toStdString() + ";d=" + Host("g").toStdString());
    // The marker is also recognised with the .exe ending and in other case.
    WriteHostFile(Host("f/MP3PLAYER.exe"), "x");
    EXPECT_EQ(GetCDDrives(), "df");
    EXPECT_EQ(DiscDrive(), "f");
    Put("f/Data/All.dat");
    EXPECT_EQ(LocateFile("Data\\All.dat"), "f:\\Data\\All.dat");
}

TEST_F(PathesTest, TheExecutableFolderAlwaysWins) {
    PutMarker("d");
    Put("player/Data/All.dat");
    Put("d/Data/All.dat");
    EXPECT_EQ(LocateFile("Data\\All.dat"), ExeFolderText() + "Data\\All.dat");
    Put("d/HTML/Start.htm");
    EXPECT_EQ(LocateInFolder("HTML", "Start.htm"), "d:\\HTML\\Start.htm");
    // Once the file exists beside the executable, the same request moves from the disc to there.
    Put("player/html/start.HTM");
    EXPECT_EQ(LocateInFolder("HTML", "Start.htm"), ExeFolderText() + "HTML\\Start.htm");
}

TEST_F(PathesTest, AChosenCollectionFolderStandsInForTheExecutableFolder) {
    PutMarker("d");
    Put("player/Data/All.dat");
    Put("d/Data/All.dat");
    Put("copy/Data/All.dat");
    Put("d/HTML/Start.htm");
    const std::string copy = FromHostPath(Host("copy"));
    // With and without the trailing separator the folder is the same.
    for (const std::string& given : {copy, copy + "\\"}) {
        // While a folder is chosen, the catalog under player/ is no longer the answer.
        SetCollectionFolder(given);
        EXPECT_EQ(CollectionFolder(), copy + "\\");
        EXPECT_EQ(LocateFile("Data\\All.dat"), copy + "\\Data\\All.dat");
        EXPECT_EQ(LocateInFolder("HTML", "Start.htm"), "d:\\HTML\\Start.htm")
            << "what the copy lacks still comes from the disc";
    }
    // Withdrawing the choice brings the executable folder back.
    SetCollectionFolder("");
    EXPECT_EQ(CollectionFolder(), ExeFolderText());
    EXPECT_EQ(LocateFile("Data\\All.dat"), ExeFolderText() + "Data\\All.dat");
}

TEST_F(PathesTest, WildcardPatternAnswersThePatternItself) {
    PutMarker("d");
    Put("player/Pic/Book1/cover.jpg");
    Put("d/Pic/Book2/a.jpg");
    EXPECT_EQ(LocateFile("Pic\\Book1\\*.jpg"), ExeFolderText() + "Pic\\Book1\\*.jpg");
    // Book2 exists only on the disc, so the search moves on there just as it does for a plain
    // name.
    EXPECT_EQ(LocateFile("Pic\\Book2\\*.jpg"), "d:\\Pic\\Book2\\*.jpg");
    EXPECT_EQ(LocateFile("Pic\\Book3\\*.jpg"), "");
}

TEST_F(PathesTest, FolderNextToTheExecutableThatIsAFileDoesNotCount) {
    MapDrives("D=" + Host("d").toStdString());
    PutMarker("d");
    // A plain file named MP3: LocateFolder skips it and goes on to the disc, while LocateFile
    // accepts it.
    Put("player/MP3");
    QDir().mkpath(Host("d/MP3"));
    EXPECT_EQ(LocateFolder("MP3"), "d:\\MP3");
    EXPECT_EQ(LocateFile("MP3"), ExeFolderText() + "MP3");
    EXPECT_EQ(LocateFolder("WAV"), "");
}
