// The player's decisions without a window: the track after the end of a
// track in each play mode, Next and Prev, the order of the collection load,
// the disc watch's ticks and what the close writes. No Qt Widgets here.
#include "base/Catalog.h"
#include "base/PlayMode.h"
#include "base/PlayerSession.h"
#include "base/Reports.h"
#include "base/Settings.h"
#include "catalog/PlayOrder.h"
#include "core/CloseWriter.h"
#include "core/CollectionLoader.h"
#include "core/DiscWatch.h"
#include "core/PlayOrderDecisions.h"
#include "platform/HostPath.h"
#include "platform/IniFile.h"
#include "tests/base/CollectionFixture.h"
#include "tests/catalog/CatalogFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace {

// Four records in two groups: 0 and 1 in group 1, 2 and 3 in group 2.
const std::vector<int> kTwoGroups = {1, 1, 2, 2};

// Each row of the table gives the checked tracks, the mode and the current track, and expects one
// answer from both forms of TrackAfterEnd: the short form, which reads mode and track from the
// session, and the long form, which gets them as arguments. Neither may move CurrentTrack.
TEST(TrackAfterEnd, EachPlayModeChoosesWithoutStartingAnything) {
    TSessionScope session;
    TCatalogTree tree;
    BuildTestTree(tree, kTwoGroups);
    struct TCase {
        const char* Name;
        uint8_t Mode;
        int32_t Current;
        // The list only points at an array that lives as long as the table. A row copied out and
        // kept beyond the table would be left with a dangling list.
        std::initializer_list<int32_t> Checked;
        int32_t Expected;
    };
    // "Repeat group alone" has 0 and 2 checked and stands on 2: track 3 is unchecked and 0 is in
    // the other group, so the answer is 2 again. The random row has a single candidate, which
    // makes its answer certain without a seed. An answer of -1 means that nothing follows.
    const TCase cases[] = {
        {"repeat all steps on", pmRepeatAll, 1, {0, 1, 2, 3}, 2},
        {"repeat all wraps", pmRepeatAll, 3, {0, 1, 2, 3}, 0},
        {"repeat all skips unchecked", pmRepeatAll, 0, {0, 3}, 3},
        {"repeat group wraps in the group", pmRepeatGroup, 1, {0, 1, 2, 3}, 0},
        {"repeat group steps on", pmRepeatGroup, 2, {0, 1, 2, 3}, 3},
        {"repeat group alone in its group", pmRepeatGroup, 2, {0, 2}, 2},
        {"repeat current", pmRepeatCurrent, 2, {0, 1, 2, 3}, 2},
        {"random with one checked track", pmRandom, 0, {3}, 3},
        {"nothing checked", pmRepeatAll, 3, {}, -1},
        {"an unknown mode", 7, 1, {0, 1, 2, 3}, -1},
    };
    for (const TCase& c : cases) {
        // Tree and session carry over from row to row, so checks, track and mode are set anew
        // before each question.
        CheckOnly(tree, c.Checked);
        Session().SetCurrentTrack(c.Current);
        Session().SetPlayMode(c.Mode);
        EXPECT_EQ(TrackAfterEnd(tree), c.Expected) << c.Name;
        EXPECT_EQ(TrackAfterEnd(tree, c.Mode, c.Current), c.Expected) << c.Name;
        EXPECT_EQ(Session().CurrentTrack, c.Current) << c.Name << ": the answer is not started";
    }
    // Repeat group with an explicit track takes that track's group.
    CheckOnly(tree, {0, 1, 2, 3});
    // The session stands on track 0 in group 1 while the call asks about track 3 in group 2. The
    // answer 2 is the wrap inside group 2; a call that used the session's track would give 1.
    Session().SetCurrentTrack(0);
    EXPECT_EQ(TrackAfterEnd(tree, pmRepeatGroup, 3), 2);
}

// The expected tracks are drawn directly with RandomChecked, then the generator is reset and
// TrackAfterEnd has to give the same row of six. A second draw inside it, for instance to avoid
// repeating the current track, would put the two rows out of step.
TEST(TrackAfterEnd, RandomTakesOneDrawPerCallAndNextPrevIgnoreTheMode) {
    TSessionScope session;
    TCatalogTree tree;
    // Groups of four and six tracks, with one checked track in the first and three in the second,
    // so that stepping has to cross both unchecked tracks and the group border.
    BuildTestTree(tree, {1, 1, 1, 1, 2, 2, 2, 2, 2, 2});
    CheckOnly(tree, {1, 4, 7, 8});
    ResetRandomGenerator();
    std::vector<int32_t> expected;
    for (int i = 0; i < 6; ++i)
        expected.push_back(RandomChecked(tree));
    // Back to the same start; without this the second six draws would continue after the first
    // six.
    ResetRandomGenerator();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(TrackAfterEnd(tree, pmRandom, 4), expected[static_cast<size_t>(i)]) << i;
    // Leaves the shared generator at its start, not six draws further on.
    ResetRandomGenerator();

    // Repeat current would answer 4 at the end of track 4. Next instead passes the unchecked 5 and
    // 6 to reach 7, and Prev passes 3 and 2 to reach 1 in the other group.
    Session().SetPlayMode(pmRepeatCurrent);
    EXPECT_EQ(NextTrack(tree, 4), 7);
    EXPECT_EQ(PreviousTrack(tree, 4), 1);
    EXPECT_EQ(NextTrack(tree, 8), 1) << "wraps";
    EXPECT_EQ(PreviousTrack(tree, 1), 8) << "wraps";
}

// A collection next to the executable: setup.inf of volume 2, the catalog,
// and the volume's settings with placements and a work folder.
class CollectionLoadTest : public CollectionFixture {
  protected:
    // Members are built in the order they are declared and destroyed in reverse, so the session is
    // there before Tree and outlasts it. Keep this the first member.
    TSessionScope FreshSession; // first made, last gone
    // The base fixture has to be set up before files are put into its folders. CollectionLoaded is
    // shared between tests and its handlers capture a fixture, so those of an earlier test must go
    // before a new load can call them.
    void SetUp() override {
        CollectionFixture::SetUp();
        ResetSettings();
        CollectionLoaded.Clear();
        QDir().mkpath(Host("work"));
        // Volume and IniFileName together lead the loader to section Volume2 of settings/Book.ini,
        // which is written next.
        Put("player/setup.inf", "[Main]\r\nVolume=2\r\nIniFileName=Book\r\n");
        // Only the first window's four numbers are given. They come back in the recorded step as
        // "place catalog 1 10 20 300 400", and the missing second placement as "information 0".
        Put("settings/Book.ini",
            QByteArray::fromStdString("[Volume2]\nWorkDir=" + Host("work").toStdString() +
                                      "\nleft=10\ntop=20\nwidth=300\nheight=400\n"));
        QDir().mkpath(Host("player/MP3"));
    }
    void TearDown() override {
        // The handlers hold this fixture's address, so they are dropped while it still exists.
        CollectionLoaded.Clear();
        ResetSettings();
        CollectionFixture::TearDown();
    }
    // Writes a catalog of the given number of records, all in group 1, with titles t0, t1 and so
    // on, in the encoding the loader reads.
    void PutCatalog(int records) {
        std::vector<TTrackRecord> r(static_cast<size_t>(records));
        for (size_t i = 0; i < r.size(); ++i) {
            r[i].GroupNo = 1;
            r[i].Title = "t" + std::to_string(i);
            r[i].MediaPath = "B\\" + std::to_string(i);
        }
        Put("player/Data/All.dat", QByteArray::fromStdString(EncodeCatalog(r)));
    }
    // Links that write each step into Steps.
    TCollectionLoadLinks RecordingLinks() {
        // The lambdas capture this fixture, so the links must not be used after the test. Each one
        // also writes the values it was given or sees at that moment, so a step that runs too
        // early shows in its text as well as in its position.
        TCollectionLoadLinks l;
        l.Tree = &Tree;
        l.EnableWindowButtons = [this] { Steps.push_back("buttons"); };
        l.PlaceWindows = [this](const TStoredPlacements& s) {
            Steps.push_back("place catalog " + std::to_string(s.RestoreCatalog) + " " +
                            std::to_string(s.Catalog.Left) + " " + std::to_string(s.Catalog.Top) +
                            " " + std::to_string(s.Catalog.Width) + " " +
                            std::to_string(s.Catalog.Height) + " information " +
                            std::to_string(s.RestoreInformation));
        };
        // The work folder is a temporary one whose path differs between runs, so the step records
        // only whether the folder matches, as 1 or 0.
        l.PreparePlayListDialogs = [this](const std::string& folder, const std::string& filter) {
            Steps.push_back("dialogs " + std::to_string(ToHostPath(folder) == Host("work")) + " " +
                            filter);
        };
        // The nodes are really built here, because the favorites step after it compares the tree's
        // check states with the session's tracks.
        l.RebuildCatalog = [this] {
            Tree.BuildNodes(TestTitleWidth);
            Steps.push_back("tree " + std::to_string(Session().Tracks.size()));
        };
        // Records 1 only if the tree has exactly one state for each session track and each of them
        // is checked. A tree not yet rebuilt for the three tracks would give 0.
        l.ApplyFavoriteList = [this] {
            Steps.push_back("favorites all checked " +
                            std::to_string(TrackStates(Tree) ==
                                           std::vector<bool>(Session().Tracks.size(), true)));
        };
        l.StartTrack = [this](int32_t index) { Steps.push_back("play " + std::to_string(index)); };
        l.ShowWindows = [this] { Steps.push_back("show"); };
        return l;
    }

    TCatalogTree Tree;
    std::vector<std::string> Steps;
};

// The whole list of steps is compared at once, so a missing, extra or swapped step fails. The
// order carries meaning: the tree exists before the favorites are applied to it, the favorites are
// in place before a track is started, and the windows come last.
TEST_F(CollectionLoadTest, StepsRunInTheirOrderAfterTheCatalog) {
    PutCatalog(3);
    Put("player/HTML/Start.htm");
    CollectionLoaded.Register(
        [this](bool extra) { Steps.push_back("loaded " + std::to_string(extra)); });
    // A known start of the generator keeps the result independent of draws made by earlier tests.
    ResetRandomGenerator();
    TCollectionLoader(RecordingLinks()).Load();
    EXPECT_EQ(Steps, (std::vector<std::string>{"loaded 1", "buttons",
                                               "place catalog 1 10 20 300 400 information 0",
                                               "dialogs 1 Play_List files(*.lst)|*.lst", "tree 3",
                                               "favorites all checked 1", "play 0", "show"}));
    EXPECT_TRUE(Session().CatalogLoaded);
    EXPECT_EQ(Session().LoadedVolume, 2);
    EXPECT_TRUE(Session().SettingsValid);
}

// Two loads in one test. The first meets a catalog file of five bytes and has to leave without a
// single step, not even the CollectionLoaded handlers. The second has a good catalog but a link
// that throws.
TEST_F(CollectionLoadTest, AnEmptyCatalogStopsBeforeEveryStepAndAFailingStepEndsTheLoad) {
    Put("player/Data/All.dat", "short");
    CollectionLoaded.Register([this](bool) { Steps.push_back("loaded"); });
    TCollectionLoader(RecordingLinks()).Load();
    EXPECT_TRUE(Steps.empty()) << Steps.size() << " steps ran";
    EXPECT_EQ(Session().LoadedVolume, 0) << "the settings are not read";

    PutCatalog(2);
    TCollectionLoadLinks links = RecordingLinks();
    // Only this link is replaced; the others still record, so whatever ran after the throw would
    // stand behind "favorites" in the list.
    links.ApplyFavoriteList = [this] {
        Steps.push_back("favorites");
        throw std::runtime_error("favorites unreadable");
    };
    EXPECT_THROW(TCollectionLoader(links).Load(), std::runtime_error);
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(Steps.empty());
    EXPECT_EQ(Steps.back(), "favorites") << "no track and no window after it";
}

// Saving belongs to the volume that is about to be replaced, so it must run while the session and
// the tree still describe it. The notice about the length waits until the windows are shown.
TEST_F(CollectionLoadTest, TheLoadedVolumeIsSavedFirstAndALongCatalogIsToldLast) {
    PutCatalog(2);
    // Two real records are written and the file is then stretched to 65537 times 1304 bytes, which
    // is 85460248. The loader has to name that record count in its notice, so the file's size
    // counts and not the two records put in.
    ASSERT_TRUE(QFile::resize(Host("player/Data/All.dat"), qint64(65536 + 1) * 1304));
    CollectionLoaded.Register([this](bool) { Steps.push_back("loaded"); });
    TCollectionLoadLinks links = RecordingLinks();
    // Records the volume and the node count as they are when the link is called. Both are still 0
    // here, which shows that neither the settings nor the tree had been touched.
    links.SaveLoadedVolume = [this] {
        Steps.push_back("save volume " + std::to_string(Session().LoadedVolume) + " tree " +
                        std::to_string(Tree.Nodes().Count()));
    };
    links.ShowNotice = [this](const std::string& text) { Steps.push_back("notice " + text); };
    TCollectionLoader(links).Load();
    // Guards the fixed indexes below and the subtraction from the unsigned size.
    ASSERT_GE(Steps.size(), 3u);
    EXPECT_EQ(Steps[0], "save volume 0 tree 0") << "before the settings and the tree change";
    EXPECT_EQ(Steps[1], "loaded");
    EXPECT_EQ(Steps[Steps.size() - 2], "show");
    EXPECT_NE(Steps.back().find("notice The catalog"), std::string::npos) << Steps.back();
    EXPECT_NE(Steps.back().find("65537 records"), std::string::npos) << Steps.back();

    // A catalog that does not load replaces nothing, so nothing is saved.
    Steps.clear();
    // The links are the same, so a save before the catalog had been checked would be recorded
    // here.
    Put("player/Data/All.dat", "short");
    TCollectionLoader(links).Load();
    EXPECT_TRUE(Steps.empty());
}

// One watch goes through the rows in turn, so each row depends on those before it and they cannot
// be reordered. A disc that appears is loaded when its volume differs from the session's
// LoadedVolume and resumed when it is the same; while the disc's presence does not change, a tick
// does nothing.
TEST(DiscWatch, TicksLoadResumeAndPauseByTheDiscAndItsVolume) {
    struct TTick {
        bool Present;
        int32_t Volume;
        TDiscWatchStep Expected;
        const char* Log; // what the tick did outside
    };
    // In the second row volume 3 meets nothing loaded and is loaded. After a pause it comes back
    // in the sixth row, equal to LoadedVolume, and only resumes. In the last row volume 4 differs
    // from 3, so it is loaded.
    const TTick ticks[] = {
        {false, 0, TDiscWatchStep::Nothing, ""},
        {true, 3, TDiscWatchStep::Loaded, "stop load restart "},
        {true, 3, TDiscWatchStep::Nothing, ""},
        {false, 3, TDiscWatchStep::Paused, "pause "},
        {false, 3, TDiscWatchStep::Nothing, ""},
        {true, 3, TDiscWatchStep::Resumed, "resume "}, // the loaded volume came back
        {false, 0, TDiscWatchStep::Paused, "pause "},
        {true, 4, TDiscWatchStep::Loaded, "stop load restart "},
    };
    // There is no session scope in this test, and the loads below write into the shared session;
    // the reset stands before and after them.
    ResetSettings();
    TDiscWatch watch;
    EXPECT_FALSE(watch.DiscSeen());
    bool present = false;
    int32_t volume = 0;
    std::string log;
    TDiscWatchLinks links;
    // The links capture by reference, so changing present and volume in the loop is what puts in
    // or takes out the disc for the next tick.
    links.DiscPresent = [&] { return present; };
    links.DiscVolume = [&] { return volume; };
    links.ResumePlayback = [&] { log += "resume "; };
    links.PausePlayback = [&] { log += "pause "; };
    // Stop and restart must enclose the load, so that no further tick comes in while a load is
    // still running.
    links.StopTicks = [&] { log += "stop "; };
    links.RestartTicks = [&] { log += "restart "; };
    links.LoadNewVolume = [&] {
        log += "load ";
        // Stands in for what a real load leaves behind. Without it the return of volume 3 would
        // look like a new volume and be loaded again instead of resumed.
        Session().LoadedVolume = volume;
    };
    int n = 0;
    for (const TTick& t : ticks) {
        present = t.Present;
        volume = t.Volume;
        // The log is emptied for each row, so the text holds the calls of one tick only.
        log.clear();
        EXPECT_EQ(watch.Tick(links), t.Expected) << "tick " << n;
        EXPECT_EQ(log, t.Log) << "tick " << n;
        EXPECT_EQ(watch.DiscSeen(), t.Present) << "tick " << n;
        ++n;
    }

    // A load that fails restarts the ticks and lets the error through; the
    // disc counts as seen until it goes.
    TDiscWatch failing;
    // Volume 9 differs from the 4 loaded last, and the new watch has not seen a disc yet, so its
    // first tick is bound to try the load.
    links.LoadNewVolume = [&] {
        log += "load ";
        throw std::runtime_error("bad catalog");
    };
    present = true;
    volume = 9;
    log.clear();
    EXPECT_THROW(failing.Tick(links), std::runtime_error);
    // The restart is in the log although the load threw; otherwise the watch would stand still
    // after one bad disc.
    EXPECT_EQ(log, "stop load restart ");
    EXPECT_TRUE(failing.DiscSeen());
    log.clear();
    // With the disc still in place the load is not tried again, so the same error does not return
    // at each tick.
    EXPECT_EQ(failing.Tick(links), TDiscWatchStep::Nothing);
    EXPECT_EQ(log, "");
    ResetSettings();
}

// The loaded volume's settings set as a load leaves them, in a temporary
// settings folder, with a tree of four tracks.
class CloseWriterTest : public CollectionFixture {
  protected:
    TSessionScope FreshSession; // first made, last gone
    // Fills the session by hand instead of running a load. One test calls this again between its
    // cases to undo their changes, so it has to stay repeatable.
    void SetUp() override {
        CollectionFixture::SetUp();
        ResetSettings();
        QDir().mkpath(Host("work"));
        Session().SettingsValid = true;
        Session().IniFileName = "Book";
        Session().VolumeSection = "Volume2";
        // The session keeps paths in the player's form, with backslashes, and not in the host's.
        // The favorites path is built on it in the same form.
        Session().WorkDir = FromHostPath(Host("work"));
        Session().FavFileName = Session().WorkDir + "\\Favorites.lst";
        BuildTestTree(Tree, kTwoGroups);
        // Track 1 is left unchecked so that the favorites file has lines of both kinds.
        CheckOnly(Tree, {0, 2, 3});
    }
    void TearDown() override {
        ResetSettings();
        CollectionFixture::TearDown();
    }
    // The first frame ends up under left, top, width and height, the second under the same keys
    // with a 2 behind them.
    const TCloseFrames Frames{{10, 20, 300, 400}, {5, 6, 70, 80}};
    TCatalogTree Tree;
};

// Closing has two halves: GatherCloseValues takes what it needs from session, tree and frames
// without touching the disk, and WriteCloseValues writes from that value alone. The test checks
// the gathered values first, then the files.
TEST_F(CloseWriterTest, GathersEveryValuePerFileAndWritesThem) {
    const TCloseValues v = GatherCloseValues(&Tree, Frames);
    EXPECT_EQ(v.SettingsFile, "Book.ini");
    EXPECT_EQ(v.Section, "Volume2");
    // Copied into pairs, which compare in one go, order included, and print readably when they
    // differ.
    std::vector<std::pair<std::string, std::string>> settings;
    for (const TIniValue& s : v.Settings)
        settings.emplace_back(s.Key, s.Value);
    // The settings hold the favorites path in the host's form, while FavoritesFile keeps the
    // session's form.
    const std::string favHost = (Host("work") + QStringLiteral("/Favorites.lst")).toStdString();
    EXPECT_EQ(settings, (std::vector<std::pair<std::string, std::string>>{{"FavFileName", favHost},
                                                                          {"left", "10"},
                                                                          {"top", "20"},
                                                                          {"width", "300"},
                                                                          {"height", "400"},
                                                                          {"left2", "5"},
                                                                          {"top2", "6"},
                                                                          {"width2", "70"},
                                                                          {"height2", "80"}}));
    EXPECT_EQ(v.FavoritesFile, Session().FavFileName);
    // A line is the check state, the byte A4, the track's index and a line end, so the unchecked
    // track 1 gives 0, A4, 1. The literals are split after the byte because a hex escape swallows
    // the hex digits that follow it.
    EXPECT_EQ(v.FavoritesBytes, "1\xA4"
                                "0\r\n0\xA4"
                                "1\r\n1\xA4"
                                "2\r\n1\xA4"
                                "3\r\n");
    EXPECT_FALSE(QFile::exists(Host("settings/Book.ini"))) << "gathering writes nothing";
    EXPECT_FALSE(QFile::exists(Host("work/Favorites.lst")));

    EXPECT_TRUE(WriteCloseValues(v).empty());
    const TIniFile ini("Book.ini");
    // The fallback of 0 differs from the expected value, so a missing key cannot pass for a
    // written one.
    EXPECT_EQ(ini.ReadInteger("Volume2", "width", 0), 300);
    EXPECT_EQ(ini.ReadInteger("Volume2", "height2", 0), 80);
    EXPECT_EQ(ini.ReadString("Volume2", "FavFileName", "ERROR"), favHost);
    EXPECT_EQ(ReadHostFile(Host("work/Favorites.lst")),
              QByteArray::fromStdString(v.FavoritesBytes));
}

// Covers what gathering leaves out, then what writing does when one file fails. An empty file name
// in the gathered values marks a file that is not to be written.
TEST_F(CloseWriterTest, WhatIsLeftOutAndAFailedFileThatDoesNotStopTheOther) {
    struct TCase {
        const char* Name;
        // Changes one thing in a session that has just been set up.
        std::function<void()> Arrange;
        bool Settings;
        bool Favorites;
    };
    // Settings that are not valid hold back both files. The other cases spoil only the place of
    // the favorites, and the settings are still gathered.
    const TCase cases[] = {
        {"settings not valid", [] { Session().SettingsValid = false; }, false, false},
        {"favorites folder missing",
         [] { Session().FavFileName = Session().WorkDir + "\\gone\\Favorites.lst"; }, true, false},
        {"no work folder", [] { Session().WorkDir = kErrorText; }, true, false},
        {"a favorites name without a folder", [] { Session().FavFileName = "Favorites.lst"; }, true,
         false},
    };
    for (const TCase& c : cases) {
        // Puts back what the case before has changed; otherwise the first case would keep the
        // settings invalid for the rest.
        SetUp();
        c.Arrange();
        const TCloseValues v = GatherCloseValues(&Tree, Frames);
        EXPECT_EQ(!v.SettingsFile.empty(), c.Settings) << c.Name;
        EXPECT_EQ(!v.FavoritesFile.empty(), c.Favorites) << c.Name;
    }
    // Needed once more, since the last case left a favorites name without a folder.
    SetUp();
    EXPECT_TRUE(GatherCloseValues(nullptr, Frames).FavoritesFile.empty()) << "no tree";

    // The settings file turned into a folder cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(Host("settings/Book.ini")));
    // One failure is expected, and its text has to name the file so that the listener can be told
    // which one it was.
    const std::vector<std::string> failures = WriteCloseValues(GatherCloseValues(&Tree, Frames));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Book.ini"), std::string::npos) << failures[0];
    EXPECT_TRUE(QFile::exists(Host("work/Favorites.lst"))) << "the favorites are still written";

    // The resume keys of the player's own file take the same road, past the
    // failed settings file.
    TCloseValues own = GatherCloseValues(&Tree, Frames);
    own.ResumeFile = "Own.conf";
    own.ResumeSection = "Book Volume2";
    own.Resume = {{"ResumeTrack", "3"}};
    EXPECT_EQ(WriteCloseValues(own).size(), 1u);
    EXPECT_EQ(TIniFile("Own.conf").ReadInteger("Book Volume2", "ResumeTrack", -1), 3);
}

// A child process writes the values and is killed after a random delay, 300 times over. Afterwards
// each file must equal either its bytes from before or those of a finished write, which holds only
// if the new content is put in place in one step.
TEST_F(CloseWriterTest, AKillAtAnyMomentLeavesEachFileWhollyOldOrWhollyNew) {
    const QString ini = Host("settings/Book.ini");
    const QString fav = Host("work/Favorites.lst");
    const QByteArray oldIni = "; mine\r\n[Volume2]\r\nWorkDir=" + Host("work").toUtf8() +
                              "\r\nleft=1\r\ntop=1\r\nwidth=1\r\nheight=1\r\n";
    const QByteArray oldFav = "0\xA4"
                              "0\r\n";
    // Restores both old files, so that each cycle starts from the same state and a new file can
    // only come from that cycle's child.
    const auto putOld = [&] {
        WriteHostFile(ini, oldIni);
        WriteHostFile(fav, oldFav);
    };
    // Gathered once in the parent, so the child's time goes into the writing that the kill is
    // meant to hit.
    const TCloseValues values = GatherCloseValues(&Tree, Frames);
    putOld();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(WriteCloseValues(values).empty());
    // Kills spread over the whole write, and a little beyond it.
    const auto span = std::max<qint64>(clock.nsecsElapsed() / 1000 * 3 / 2, 200);
    // The new content is taken from an undisturbed write. It must differ from the old, or the
    // comparison below could not tell the two apart.
    const QByteArray newIni = ReadHostFile(ini), newFav = ReadHostFile(fav);
    ASSERT_NE(newIni, oldIni);
    ASSERT_NE(newFav, oldFav);

    // A fixed seed repeats the same delays in each run, though not the exact moment at which a
    // kill lands.
    std::mt19937 random(20261220);
    // These count files and not cycles, so together they come to 600.
    int mixed = 0, whollyOld = 0, whollyNew = 0;
    for (int cycle = 0; cycle < 300; ++cycle) {
        putOld();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            WriteCloseValues(values);
            // Ends the child at once, without the exit handlers and the buffered output it
            // inherited, and keeps it from running on into the rest of the test.
            _exit(0);
        }
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<qint64>(0, span)(random)));
        // The child may have finished already. Until waitpid collects it, its process number stays
        // taken, so the signal cannot reach another process.
        kill(child, SIGKILL);
        // Waits until the child is really gone; otherwise it might still be writing while the
        // files are read or put back.
        ASSERT_EQ(waitpid(child, nullptr, 0), child);
        // Each file is judged by itself: after a kill between the two writes one may be new and
        // the other still old.
        for (const auto& [file, before, after] :
             {std::tuple(ini, oldIni, newIni), std::tuple(fav, oldFav, newFav)}) {
            const QByteArray now = ReadHostFile(file);
            if (now == before)
                ++whollyOld;
            else if (now == after)
                ++whollyNew;
            else
                ++mixed;
        }
    }
    EXPECT_EQ(mixed, 0) << "files that are neither the old nor the new one";
    // This and the next check keep the test honest: if the kills all fell on one side of the
    // replacement, no mixed file would prove little.
    EXPECT_GT(whollyOld, 0) << "no kill came before a replacement";
    EXPECT_GT(whollyNew, 0) << "no kill came after a replacement";

    // Killed writes may leave their temporary files; the next write clears them.
    ASSERT_TRUE(WriteCloseValues(values).empty());
    for (const char* folder : {"settings", "work"}) {
        // Hidden and system entries are listed too, so that a leftover with a leading dot is not
        // overlooked. One file may remain in each folder, the settings in one and the favorites in
        // the other.
        const QStringList left =
            QDir(Host(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_EQ(left.size(), 1) << folder << ": " << left.join(" "_q).toStdString();
    }
}

} // namespace
