// Where the listener left off: the keys in the volume's settings, the switch
// in mp3.conf, and what the collection load starts from them. No windows.
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "base/Reports.h"
#include "base/Settings.h"
#include "catalog/PlayOrder.h"
#include "core/CollectionLoader.h"
#include "core/ResumePoint.h"
#include "platform/IniFile.h"
#include "tests/base/CollectionFixture.h"
#include "tests/catalog/CatalogFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Lays out a four-track collection on disk and runs the real loader over it, with links that turn
// the way playback starts into a string. A test writes the settings files first, then calls
// LoadAndStart and compares that string, or reads and writes the saved point directly.
class ResumeTest : public CollectionFixture {
  protected:
    TSessionScope FreshSession; // first made, last gone
    void SetUp() override {
        CollectionFixture::SetUp();
        ResetSettings();
        CollectionLoaded.Clear();
        QDir().mkpath(Host("work"));
        // These two values lead to the section Volume2 of Book.ini, where the tests put the saved
        // point.
        Put("player/setup.inf", "[Main]\r\nVolume=2\r\nIniFileName=Book\r\n");
        std::vector<TTrackRecord> r(4);
        for (size_t i = 0; i < r.size(); ++i) {
            r[i].GroupNo = 1;
            r[i].Title = "t" + std::to_string(i);
            // The number in MediaPath matches the file put below, so track 2 is B\2 and its
            // recording is player/MP3/B/2.mp3. Removing that file makes only track 2 missing.
            r[i].MediaPath = "B\\" + std::to_string(i);
            Put(("player/MP3/B/" + std::to_string(i) + ".mp3").c_str());
        }
        Put("player/Data/All.dat", QByteArray::fromStdString(EncodeCatalog(r)));
    }
    void TearDown() override {
        CollectionLoaded.Clear();
        ResetSettings();
        CollectionFixture::TearDown();
    }
    // Replaces the whole file with one section. WorkDir names a folder that SetUp has made; a
    // section without it doesn't count as the volume's settings, and the point would be looked for
    // elsewhere.
    void PutSettings(const std::string& section, const std::string& extra) {
        Put("settings/Book.ini",
            QByteArray::fromStdString("[" + section + "]\r\nWorkDir=" + Host("work").toStdString() +
                                      "\r\n" + extra));
    }
    // Loads with links that record how the track starts; `uncheck` is
    // unchecked by the favorites step.
    std::string LoadAndStart(int uncheck = -1) {
        // Stays empty if the load starts nothing, which matches no expected text and so fails the
        // test.
        std::string start;
        TCollectionLoadLinks l;
        l.Tree = &Tree;
        l.RebuildCatalog = [this] { Tree.BuildNodes(TestTitleWidth); };
        // The track is unchecked during the load, not before, so the row passes only if the loader
        // looks at the checks after the favorites are applied.
        l.ApplyFavoriteList = [this, uncheck] {
            if (uncheck >= 0)
                Tree.FindTrackNode(uncheck)->SetChecked(false);
        };
        l.StartTrack = [&start](int32_t index) { start = "play " + std::to_string(index); };
        // The position comes from the start the loader worked out, while the volume and mode are
        // those saved. Values that weren't saved show as -1.
        l.ResumeTrack = [&start](const TResumePoint& saved, const TResumeStart& s) {
            char text[96];
            std::snprintf(text, sizeof text, "resume %d at %.2f volume %.2f mode %d", s.Track,
                          s.Position, saved.Volume, saved.PlayMode);
            start = text;
        };
        // Each load begins from the same generator state, whatever the loads before it drew.
        ResetRandomGenerator();
        TCollectionLoader(l).Load();
        return start;
    }

    TCatalogTree Tree;
};

TEST_F(ResumeTest, TheLoadStartsWhereTheListenerLeftOffOnlyWhenItMay) {
    const std::string saved =
        "ResumeTrack=2\r\nResumePosition=17.50\r\nResumeVolume=2.50\r\nResumeMode=3\r\n";
    struct TCase {
        const char* What;
        std::string Section;
        std::string Keys;
        int Uncheck;
        const char* RemoveRecording;
        const char* Conf;
        std::string Expected;
    };
    // Resuming goes back three seconds: 17.50 saved starts at 14.50. A point saved at 1.20 would
    // fall below zero, so it starts at 0.00. In every other refusal the load falls back to track
    // 0.
    const TCase cases[] = {
        {"saved track checked", "Volume2", saved, -1, nullptr, nullptr,
         "resume 2 at 14.50 volume 2.50 mode 3"},
        {"saved near the start: not before it", "Volume2",
         "ResumeTrack=1\r\nResumePosition=1.20\r\n", -1, nullptr, nullptr,
         "resume 1 at 0.00 volume -1.00 mode -1"},
        {"saved track unchecked", "Volume2", saved, 2, nullptr, nullptr, "play 0"},
        {"recording missing", "Volume2", saved, -1, "player/MP3/B/2.mp3", nullptr, "play 0"},
        {"saved for another volume", "Volume1", saved, -1, nullptr, nullptr, "play 0"},
        {"resuming switched off", "Volume2", saved, -1, nullptr, "[Player]\r\nResume=0\r\n",
         "play 0"},
        {"switched on again", "Volume2", saved, -1, nullptr, "[Player]\r\nResume=1\r\n",
         "resume 2 at 14.50 volume 2.50 mode 3"},
        {"a track past the catalog", "Volume2", "ResumeTrack=9\r\nResumePosition=5\r\n", -1,
         nullptr, nullptr, "play 0"},
        {"values that are not numbers", "Volume2", "ResumeTrack=two\r\nResumePosition=5\r\n", -1,
         nullptr, nullptr, "play 0"},
        {"nothing saved: the disc's own start", "Volume2", "", -1, nullptr, nullptr, "play 0"},
    };
    for (const TCase& c : cases) {
        PutSettings(c.Section, c.Keys);
        // Without this the switch written by one row would still hold in the next; with no file,
        // resuming is on.
        QFile::remove(Host("settings/mp3.conf"));
        if (c.Conf)
            Put("settings/mp3.conf", c.Conf);
        if (c.RemoveRecording)
            QFile::remove(Host(c.RemoveRecording));
        EXPECT_EQ(LoadAndStart(c.Uncheck), c.Expected) << c.What;
        // Put back because the files are shared by all rows, and later ones resume at the same
        // track 2.
        if (c.RemoveRecording)
            Put(c.RemoveRecording);
    }
}

TEST_F(ResumeTest, APointIsWrittenInOneGoAndReadBack) {
    PutSettings("Volume2", "FavFileName=x.lst\r\n");
    WriteResumePoint("Book.ini", "Volume2", {3, 125.456, 1.75, 2});
    const TResumePoint back = ReadResumePoint("Book.ini", "Volume2");
    EXPECT_EQ(back.Track, 3);
    // The position is kept with two decimals, so 125.456 reads back as 125.46.
    EXPECT_NEAR(back.Position, 125.46, 1e-9);
    EXPECT_NEAR(back.Volume, 1.75, 1e-9);
    EXPECT_EQ(back.PlayMode, 2);
    const TIniFile ini("Book.ini");
    EXPECT_EQ(ini.ReadString("Volume2", "FavFileName", ""), "x.lst") << "other keys kept";
    EXPECT_EQ(ReadResumePoint("Book.ini", "Volume1").Track, -1) << "another volume's section";
}

TEST_F(ResumeTest, AVolumeWithoutValidSettingsKeepsItsPointInThePlayersOwnFile) {
    struct TCase {
        const char* What;
        const char* Setup;    // setup.inf
        const char* Settings; // Book.ini, nullptr: none
        std::optional<TResumePlace> Expected;
    };
    // Must outlive the table, which holds only a pointer to its text.
    const std::string valid = "[Volume2]\r\nWorkDir=" + Host("work").toStdString() + "\r\n";
    // A volume without usable settings gets a section named after both the set and the volume, as
    // one file serves all sets. Square brackets in the name become round ones, since they would
    // otherwise clash with those around the section name. With no ini name there is nothing to
    // build a section from, so there is no place.
    const TCase cases[] = {
        {"the volume's settings", "[Main]\r\nVolume=2\r\nIniFileName=Book\r\n", valid.c_str(),
         TResumePlace{"Book.ini", "Volume2"}},
        {"no settings file", "[Main]\r\nVolume=2\r\nIniFileName=Book\r\n", nullptr,
         TResumePlace{kOwnResumeFile, "Book Volume2"}},
        {"a settings file without a work folder", "[Main]\r\nVolume=2\r\nIniFileName=Book\r\n",
         "[Volume2]\r\nFavFileName=x.lst\r\n", TResumePlace{kOwnResumeFile, "Book Volume2"}},
        {"brackets in the name", "[Main]\r\nVolume=3\r\nIniFileName=[Set] 1\r\n", nullptr,
         TResumePlace{kOwnResumeFile, "(Set) 1 Volume3"}},
        {"no name of a settings file", "[Main]\r\nVolume=2\r\n", nullptr, std::nullopt},
    };
    for (const TCase& c : cases) {
        Put("player/setup.inf", c.Setup);
        // Removed first, so that a row with nullptr really has no settings file rather than the
        // one from the row before.
        QFile::remove(Host("settings/Book.ini"));
        if (c.Settings)
            Put("settings/Book.ini", c.Settings);
        // The place follows from the settings last read, so they are read again once both files
        // are in position.
        ReadSettingsValues();
        const std::optional<TResumePlace> place = LoadedVolumeResumePlace();
        // An ASSERT, because the lines below dereference both optionals and rely on their being
        // filled together.
        ASSERT_EQ(place.has_value(), c.Expected.has_value()) << c.What;
        if (!place)
            continue;
        EXPECT_EQ(place->File, c.Expected->File) << c.What;
        EXPECT_EQ(place->Section, c.Expected->Section) << c.What;
    }
    ResetSettings();
    EXPECT_FALSE(LoadedVolumeResumePlace()) << "nothing loaded";

    // The load resumes from the own file and makes no settings file.
    Put("player/setup.inf", "[Main]\r\nVolume=2\r\nIniFileName=Book\r\n");
    // The row before last left other files behind, so the state without settings is made again
    // before the load.
    QFile::remove(Host("settings/Book.ini"));
    Put("settings/mp3resume.conf",
        "[Book Volume2]\r\nResumeTrack=2\r\nResumePosition=17,50\r\nResumeVolume=2.5\r\n");
    EXPECT_EQ(LoadAndStart(), "resume 2 at 14.50 volume 2.50 mode -1")
        << "a comma written by an older release reads too";
    // Loading must only read here: a Book.ini created on the way would change where the next point
    // is kept.
    EXPECT_FALSE(QFile::exists(Host("settings/Book.ini")));
}

TEST_F(ResumeTest, TheSwitchIsWrittenIntoMp3ConfLeavingEveryOtherLineAsItWas) {
    // A comment line and a value with a comma are here because a rewrite of the whole file could
    // drop or requote them.
    const QByteArray before =
        "; publisher's settings\r\n[Player]\r\nUpDateURL=http://a.example/x,y\r\n";
    Put("settings/mp3.conf", before);
    EXPECT_TRUE(ResumeSwitchOn()) << "on until turned off";
    SetResumeSwitch(false);
    EXPECT_FALSE(ResumeSwitchOn());
    const QByteArray after = ReadHostFile(Host("settings/mp3.conf"));
    // [Player] is the last section, so the new key can only follow the old text, which must still
    // stand at the front byte for byte.
    EXPECT_TRUE(after.startsWith(before)) << after.toStdString();
    SetResumeSwitch(true);
    EXPECT_TRUE(ResumeSwitchOn());
}

} // namespace
