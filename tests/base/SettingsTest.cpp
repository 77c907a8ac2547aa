/*
 * Writes setup.inf and INI files into the fixture's folders, runs the settings readers on them and
 * checks what they leave behind. The volume number and INI name from setup.inf pick the file and
 * its [Volume<n>] section. ReadSettingsValues puts most results into the shared Session() and
 * returns the window placements as TStoredPlacements. Because that session outlives a single read,
 * the fixture resets the settings around each test, and some tests read several times to see what
 * is replaced and what stays.
 */
#include "base/Settings.h"
#include "base/PlayerSession.h"
#include "tests/base/CollectionFixture.h"

class SettingsTest : public CollectionFixture {
  protected:
    // The base class sets up first and tears down last, so both resets run while the fixture is
    // still in place.
    void SetUp() override {
        CollectionFixture::SetUp();
        ResetSettings();
    }
    void TearDown() override {
        ResetSettings();
        CollectionFixture::TearDown();
    }
    void PutSetup(const char* text) { Put("player/setup.inf", text); }
    // The text goes through as raw bytes, with no conversion between encodings on the way to the
    // file.
    void PutIni(const char* name, const std::string& text) {
        Put((std::string("settings/") + name).c_str(), QByteArray::fromStdString(text));
    }
    // A folder of the fixture as the user writes it in the INI file.
    std::string HostForm(const char* rel) const { return Host(rel).toStdString(); }
    // The form the session keeps: /tmp/a/lists becomes \tmp\a\lists. Only the separators are
    // changed, so this matches the reader's answer just for folders with plain ASCII names.
    std::string PathText(const char* rel) const {
        std::string text = HostForm(rel);
        for (char& c : text)
            if (c == '/')
                c = '\\';
        return text;
    }
};

TEST_F(SettingsTest, ReadsTheVolumeSectionOfTheNamedIniFile) {
    // The folder has to exist: the information window's placement is not restored when WorkDir
    // names no folder, as a row of the failure table shows.
    QDir().mkpath(Host("lists"));
    PutSetup("[Main]\r\nVolume=3\r\nIniFileName=Book\r\n");
    // Volume=3 must lead to [Volume3]. The [Volume1] section before it is a decoy whose /wrong
    // would show up in WorkDir if the first section were taken.
    PutIni("Book.ini", "[Volume1]\nWorkDir=/wrong\n[Volume3]\nWorkDir=" + HostForm("lists") +
                           "\nleft=10\ntop=20\nwidth=300\nheight=400\n"
                           "left2=11\ntop2=21\nwidth2=301\nheight2=401\n");
    const TStoredPlacements stored = ReadSettingsValues();
    EXPECT_EQ(Session().LoadedVolume, 3);
    EXPECT_EQ(Session().IniFileName, "Book");
    EXPECT_EQ(VolumeIniFile(), "Book.ini");
    EXPECT_EQ(Session().VolumeSection, "Volume3");
    EXPECT_EQ(Session().WorkDir, PathText("lists"));
    EXPECT_EQ(Session().FavFileName, PathText("lists") + "\\Favorites.lst");
    EXPECT_TRUE(Session().SettingsValid);
    EXPECT_TRUE(stored.RestoreCatalog);
    EXPECT_TRUE(stored.RestoreInformation);
    EXPECT_TRUE(Session().PlacementRestored);
    EXPECT_EQ(stored.Catalog.Left, 10);
    EXPECT_EQ(stored.Catalog.Height, 400);
    EXPECT_EQ(stored.Information.Top, 21);
    EXPECT_EQ(stored.Information.Width, 301);
}

TEST_F(SettingsTest, MissingSetupInfReadsErrorIni) {
    // Volume 0 and "ERROR" + ".ini" in the settings directory, section Volume0.
    PutIni("ERROR.ini", "[Volume0]\nleft=1\ntop=2\nwidth=3\nheight=4\n");
    EXPECT_EQ(ReadDiscVolume(), 0);
    const TStoredPlacements stored = ReadSettingsValues();
    EXPECT_EQ(Session().LoadedVolume, 0);
    EXPECT_EQ(Session().IniFileName, "ERROR");
    EXPECT_EQ(Session().VolumeSection, "Volume0");
    // With no WorkDir in the section the word ERROR stands in for it. It also becomes the folder
    // part of the favorites path, and SettingsValid turns false.
    EXPECT_EQ(Session().WorkDir, "ERROR");
    EXPECT_FALSE(Session().SettingsValid);
    EXPECT_EQ(Session().FavFileName, "ERROR\\Favorites.lst");
    EXPECT_TRUE(stored.RestoreCatalog); // the catalog's four values do not need WorkDir
    EXPECT_FALSE(stored.RestoreInformation);
}

TEST_F(SettingsTest, SetupInfOnTheDiscIsUsedWhenNotNextToTheExecutable) {
    PutMarker("e");
    // Section and key names differ in case from the other tests and have blanks around the equals
    // sign, yet they are found. The negative number goes into the section name as it stands,
    // giving Volume-2.
    Put("e/SETUP.INF", "[main]\nvolume = -2\niniFileName = Disc\n");
    EXPECT_EQ(ReadDiscVolume(), -2);
    ReadSettingsValues();
    EXPECT_EQ(Session().VolumeSection, "Volume-2");
    EXPECT_EQ(Session().IniFileName, "Disc");
    // Now both copies exist, and the one in the player folder wins: 7 instead of the disc's -2.
    PutSetup("[Main]\nVolume=7\n");
    EXPECT_EQ(ReadDiscVolume(), 7);
}

TEST_F(SettingsTest, FailureCasesOfTheVolumeSection) {
    QDir().mkpath(Host("lists"));
    struct TCase {
        const char* Name;
        std::string Section; // body of [Volume1], or "none" for no INI file
        // Null means the fixture's lists folder, whose path is known only at run time. In the same
        // way an empty Fav means Favorites.lst inside the expected work folder.
        const char* WorkDir;
        bool Valid;
        std::string Fav;
        bool Catalog;
        bool Information;
    };
    const std::string lists = HostForm("lists");
    const std::string full =
        "left=1\ntop=2\nwidth=3\nheight=4\nleft2=5\ntop2=6\nwidth2=7\nheight2=8\n";
    // The two placements fail separately. A left of 0 is enough to drop the catalog's, and a left2
    // that is no number drops the information window's. The latter also needs a WorkDir that
    // exists, so the /no/such/folder row restores the catalog alone though all eight numbers are
    // good. An empty WorkDir still counts as valid; only a missing one does not.
    const TCase cases[] = {
        {"no INI file", "none", "ERROR", false, "ERROR\\Favorites.lst", false, false},
        {"no WorkDir, own favorites", "FavFileName=/x/f.lst\n" + full, "ERROR", false, "\\x\\f.lst",
         true, false},
        {"left is 0", "WorkDir=" + lists + "\nleft=0\ntop=2\nwidth=3\nheight=4\n", nullptr, true,
         "", false, false},
        {"WorkDir names no folder", "WorkDir=/no/such/folder\n" + full, "\\no\\such\\folder", true,
         "\\no\\such\\folder\\Favorites.lst", true, false},
        {"drive-form WorkDir", "WorkDir=C:\\Work\n", "C:\\Work", true, "C:\\Work\\Favorites.lst",
         false, false},
        {"empty WorkDir", "WorkDir=\n", "", true, "\\Favorites.lst", false, false},
        {"garbled integers", "WorkDir=" + lists + "\nleft2=x\ntop2=6\nwidth2=7\nheight2=8\n",
         nullptr, true, "", false, false},
    };
    PutSetup("[Main]\nVolume=1\nIniFileName=Book\n");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removed on each pass, so the row without an INI file finds none wherever it stands in
        // the table.
        QFile::remove(Host("settings/Book.ini"));
        if (c.Section != "none")
            PutIni("Book.ini", "[Volume1]\n" + c.Section);
        const TStoredPlacements stored = ReadSettingsValues();
        const std::string workDir = c.WorkDir ? c.WorkDir : PathText("lists");
        EXPECT_EQ(Session().WorkDir, workDir);
        EXPECT_EQ(Session().SettingsValid, c.Valid);
        EXPECT_EQ(Session().FavFileName, c.Fav.empty() ? workDir + "\\Favorites.lst" : c.Fav);
        EXPECT_EQ(stored.RestoreCatalog, c.Catalog);
        EXPECT_EQ(stored.RestoreInformation, c.Information);
    }
}

TEST_F(SettingsTest, PlacementRestoredIsNeverSetBack) {
    PutSetup("[Main]\nVolume=1\nIniFileName=Book\n");
    PutIni("Book.ini", "[Volume1]\nleft=0\ntop=2\nwidth=3\nheight=4\n");
    ReadSettingsValues();
    EXPECT_FALSE(Session().PlacementRestored);
    PutIni("Book.ini", "[Volume1]\nleft=1\ntop=2\nwidth=3\nheight=4\n");
    ReadSettingsValues();
    EXPECT_TRUE(Session().PlacementRestored);
    // Without the file the third read has no placement to restore, yet the flag set by the second
    // read stays.
    QFile::remove(Host("settings/Book.ini"));
    ReadSettingsValues();
    EXPECT_TRUE(Session().PlacementRestored);
}

TEST_F(SettingsTest, UpdateAddress) {
    // No mp3.conf has been written yet, so the built-in address is the answer.
    ReadUpdateAddress();
    EXPECT_EQ(Session().UpdateAddress, kPublisherAddress);
    Put("settings/mp3.conf", "[Player]\nUpDateURL=www.example.org/new\n");
    ReadUpdateAddress();
    EXPECT_EQ(Session().UpdateAddress, "www.example.org/new");
}

TEST_F(SettingsTest, IniPathValuesInHostForm) {
    struct TCase {
        std::string Ini;
        std::string Path;
    };
    // A value that starts with a slash is in host form: its slashes turn into backslashes and its
    // UTF-8 into code page 1251, so the two bytes \xd0\x9a become the single byte \xca. Drive
    // paths, plain words and the empty value pass unchanged.
    const TCase cases[] = {
        {"/home/u/lists", "\\home\\u\\lists"},
        {"/home/u/\xd0\x9a\xd0\xbd\xd0\xb8\xd0\xb3\xd0\xb8", "\\home\\u\\\xca\xed\xe8\xe3\xe8"},
        {"C:\\Work", "C:\\Work"},
        {"ERROR", "ERROR"},
        {"", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Ini);
        EXPECT_EQ(PathFromIniValue(c.Ini), c.Path);
        EXPECT_EQ(PathToIniValue(c.Path), c.Ini);
    }
    // Bytes that are not UTF-8 were written by a Windows copy: already 1251.
    EXPECT_EQ(PathFromIniValue("/x/\xca\xed\xe8\xe3\xe8"), "\\x\\\xca\xed\xe8\xe3\xe8");
}
