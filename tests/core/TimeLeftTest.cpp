// The time left to listen without a window: the three figures over tracks of
// known length at 1× and 1.5×, a floor while lengths are still counted, the
// measuring order of each play mode, a segment's own length, the hint's
// words, the lengths' cache file, and the strip's switch in mp3.conf.
#include "core/TimeLeft.h"
#include "base/Catalog.h"
#include "base/PlayMode.h"
#include "base/PlayerSession.h"
#include "catalog/CatalogTree.h"
#include "core/LengthCache.h"
#include "tests/common/EnvGuard.h"
#include "tests/common/FixtureFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Two groups: group 0 of three tracks (600, 900, 1200 s), group 1 of two
// (1800, 3600 s); the current track is the first one.
std::vector<TTimedTrack> Book() {
    // Each entry holds the group, whether the track is checked, and its length in seconds. Group 0
    // adds up to 2700 s and group 1 to 5400 s, 8100 s in all; the expected figures below build on
    // these sums.
    return {{0, true, 600.0},
            {0, true, 900.0},
            {0, true, 1200.0},
            {1, true, 1800.0},
            {1, true, 3600.0}};
}

TEST(TimeLeft, TrackGroupAndSelectionAtEachRate) {
    struct TCase {
        const char* Name;
        std::vector<TTimedTrack> Tracks;
        int32_t Current;
        double Played, Rate;
        double Track, Group, Selection;
    };
    // With track 2 unchecked, group 0 counts 600 + 900 = 1500 s and the selection 8100 - 1200 =
    // 6900 s. Track 0 is unchecked too but is the one playing, so its 600 s stay in all three
    // figures.
    std::vector<TTimedTrack> unchecked = Book();
    unchecked[2].Checked = false; // out of the selection
    unchecked[0].Checked = false; // playing all the same
    // The time played is taken off first and the rest divided by the rate: a minute in at 1.5x
    // leaves (600 - 60) / 1.5 = 360 s of the track. From track 3 the selection equals the group,
    // since it runs to the end of the list and does not wrap round to group 0. Playing past a
    // track's known length gives 0, not a negative time.
    const TCase cases[] = {
        {"from the start at 1x", Book(), 0, 0, 1.0, 600, 2700, 8100},
        {"from the start at 1.5x", Book(), 0, 0, 1.5, 400, 1800, 5400},
        {"a minute in at 1x", Book(), 0, 60, 1.0, 540, 2640, 8040},
        {"a minute in at 1.5x", Book(), 0, 60, 1.5, 360, 1760, 5360},
        {"the last group", Book(), 3, 300, 1.0, 1500, 5100, 5100},
        {"the last group at 1.5x", Book(), 3, 300, 1.5, 1000, 3400, 3400},
        {"past its length", Book(), 4, 4000, 1.0, 0, 0, 0},
        {"unchecked tracks left out", unchecked, 0, 0, 1.0, 600, 1500, 6900},
        {"unchecked tracks at 1.5x", unchecked, 0, 0, 1.5, 400, 1000, 4600},
    };
    for (const TCase& c : cases) {
        const TTimeLeft left = TimeLeftAt(c.Tracks, c.Current, c.Played, c.Rate);
        EXPECT_DOUBLE_EQ(left.Track.Seconds, c.Track) << c.Name;
        EXPECT_DOUBLE_EQ(left.Group.Seconds, c.Group) << c.Name;
        EXPECT_DOUBLE_EQ(left.Selection.Seconds, c.Selection) << c.Name;
        EXPECT_TRUE(left.Track.Complete && left.Group.Complete && left.Selection.Complete)
            << c.Name;
        EXPECT_DOUBLE_EQ(left.Rate, c.Rate) << c.Name;
    }
}

TEST(TimeLeft, ATrackNotMeasuredYetMakesTheFigureAFloor) {
    std::vector<TTimedTrack> tracks = Book();
    tracks[4].Seconds.reset(); // the last track of the last group
    TTimeLeft left = TimeLeftAt(tracks, 0, 0, 1.0);
    EXPECT_TRUE(left.Track.Complete);
    EXPECT_TRUE(left.Group.Complete);
    EXPECT_FALSE(left.Selection.Complete);
    // The four known lengths, 600 + 900 + 1200 + 1800; the unmeasured track adds nothing and only
    // clears Complete.
    EXPECT_DOUBLE_EQ(left.Selection.Seconds, 4500);
    tracks[0].Seconds.reset(); // the current one
    left = TimeLeftAt(tracks, 0, 10, 1.5);
    EXPECT_FALSE(left.Track.Complete);
    EXPECT_FALSE(left.Group.Complete);
    // With its length unknown the current track counts as nothing, and the 10 s played are not
    // taken off the others: (900 + 1200) / 1.5 = 1400.
    EXPECT_DOUBLE_EQ(left.Group.Seconds, 1400);
    // No current track: nothing left, nothing counted.
    left = TimeLeftAt(tracks, -1, 0, 1.0);
    EXPECT_DOUBLE_EQ(left.Selection.Seconds, 0);
}

TEST(TimeLeft, MeasuringGoesInPlayOrderFromTheCurrentTrack) {
    // Nothing measured; track 5 is unchecked and track 2 measured already.
    std::vector<TTimedTrack> tracks = {{0, true, {}}, {0, true, {}}, {0, true, 60.0},
                                       {1, true, {}}, {1, true, {}}, {1, false, {}},
                                       {2, true, {}}};
    struct TCase {
        uint8_t Mode;
        int32_t Current;
        std::vector<int32_t> Order;
    };
    // From track 4 in repeat-all the order runs on to 6, wraps to 0 and 1, then takes 3; 2 is
    // skipped as measured and 5 as unchecked. Random uses the same order. Repeat-group finishes
    // the current group first, so 3 comes before 6. Repeat-current still measures the others after
    // its own track. With no current track the order starts at the top.
    const TCase cases[] = {
        {pmRepeatAll, 4, {4, 6, 0, 1, 3}},     {pmRandom, 4, {4, 6, 0, 1, 3}},
        {pmRepeatCurrent, 1, {1, 3, 4, 6, 0}}, {pmRepeatGroup, 4, {4, 3, 6, 0, 1}},
        {pmRepeatAll, 5, {5, 6, 0, 1, 3, 4}}, // an unchecked track playing comes first
        {pmRepeatAll, -1, {0, 1, 3, 4, 6}},
    };
    // The mode is a uint8_t, which a stream would print as a character, hence the cast in the
    // message.
    for (const TCase& c : cases)
        EXPECT_EQ(MeasureOrder(tracks, c.Current, c.Mode), c.Order)
            << int(c.Mode) << " from " << c.Current;
}

TEST(TimeLeft, ASegmentCountsItsOwnStretchOfTheFile) {
    // A position left at its default means the segment is open on that side: whole has neither
    // bound, opening only an end, rest only a start.
    TTrackRecord whole, opening, middle, rest;
    opening.EndPos = 300;
    middle.StartPos = 300;
    middle.EndPos = 1000;
    rest.StartPos = 1000;
    EXPECT_EQ(TrackSeconds(whole, 1500.0), 1500.0);
    EXPECT_EQ(TrackSeconds(whole, std::nullopt), std::nullopt);
    EXPECT_EQ(TrackSeconds(opening, std::nullopt), 300.0); // known without the file
    // Between two bounds the length is 1000 - 300. The open-ended segment below needs the file's
    // length, 1500 - 1000, and so stays unknown without it.
    EXPECT_EQ(TrackSeconds(middle, 1500.0), 700.0);
    EXPECT_EQ(TrackSeconds(rest, 1500.0), 500.0);
    EXPECT_EQ(TrackSeconds(rest, std::nullopt), std::nullopt);
}

TEST(TimeLeft, TheCatalogsGroupsChecksAndSegmentsComeFromTheTree) {
    const TSessionScope session;
    std::vector<TTrackRecord> records(4);
    const uint8_t groups[] = {1, 1, 2, 1}; // a run of its own again: a third group node
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].GroupNo = groups[i];
        records[i].RecNo = uint16_t(i);
        records[i].MediaPath = "B\\" + std::to_string(i);
    }
    // Record 1 becomes a segment, so its figure must be 250 - 100 = 150 and not the 1001 s
    // reported for its file.
    records[1].StartPos = 100;
    records[1].EndPos = 250;
    Session().Tracks = records;
    Session().SetCatalogLoaded(true);
    TCatalogTree tree;
    tree.BuildNodes([](const std::string&) { return 10; });
    tree.CheckAllNodes();
    // Unchecked only after CheckAllNodes, which would otherwise check it again.
    tree.FindTrackNode(2)->SetChecked(false);
    // The reported length carries the index, so a length asked for under the wrong index would
    // show. Index 3 has none and must stay unmeasured.
    const std::vector<TTimedTrack> tracks =
        TimedTracks(tree, Session().Tracks, [](size_t index) -> std::optional<double> {
            if (index == 3)
                return std::nullopt;
            return 1000.0 + double(index);
        });
    ASSERT_EQ(tracks.size(), 4u);
    EXPECT_EQ(tracks[0].Group, tracks[1].Group);
    EXPECT_NE(tracks[1].Group, tracks[2].Group);
    EXPECT_NE(tracks[2].Group, tracks[3].Group);
    // Tracks 0 and 3 share GroupNo 1 but sit under different nodes, so the group has to come from
    // the tree and not from the record's number.
    EXPECT_NE(tracks[0].Group, tracks[3].Group);
    EXPECT_TRUE(tracks[0].Checked);
    EXPECT_FALSE(tracks[2].Checked);
    EXPECT_EQ(tracks[0].Seconds, 1000.0);
    EXPECT_EQ(tracks[1].Seconds, 150.0);
    EXPECT_EQ(tracks[3].Seconds, std::nullopt);
}

TEST(TimeLeft, TheHintSaysTheTimeAndTheRateAndAFloorWhileCounting) {
    struct TCase {
        TLeftFigure Figure;
        double Rate;
        const char* Text;
    };
    // The seconds are already divided by the rate, which is only named here: 11520 s is 3 h 12 min
    // at 1x and at 1.5x alike. Units are cut off, not rounded up: 725 s gives 12 min and 89.4 s
    // gives 1 min. Minutes of zero are left out, as is a rate of 1.
    const TCase cases[] = {
        {{11520, true}, 1.5, "3 h 12 min left at 1.5×"},
        {{11520, true}, 1.0, "3 h 12 min left"},
        {{7200, true}, 1.0, "2 h left"},
        {{725, true}, 2.0, "12 min left at 2×"},
        {{45, true}, 1.0, "45 s left"},
        {{89.4, true}, 1.25, "1 min left at 1.25×"},
        {{11520, false}, 1.5, "at least 3 h 12 min left at 1.5× (still counting)"},
        {{600, false}, 1.0, "at least 10 min left (still counting)"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LeftWords(c.Figure, c.Rate), QString::fromUtf8(c.Text)) << c.Text;
    // Filled in by hand with one unfinished figure, to show that each line of the hint takes its
    // floor wording from its own Complete flag.
    TTimeLeft left;
    left.Rate = 1.5;
    left.Track = {600, true};
    left.Group = {1800, true};
    left.Selection = {11520, false};
    EXPECT_EQ(TimeLeftHint(left),
              QString::fromUtf8("Track: 10 min left at 1.5×\nGroup: 30 min left at 1.5×\n"
                                "Selection: at least 3 h 12 min left at 1.5× (still counting)"));
}

TEST(LengthCache, LengthsReadBackWhileTheFileIsUnchanged) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Book Volume1.lengths"));
    TLengthCache cache;
    // An entry holds the file's size, its change time and the length in seconds. 1502.625 and 61.5
    // have exact binary forms, so comparing with == after the trip through text is sound.
    cache.Put("Book1\\01.mp3", {1234567, 1700000000123, 1502.625});
    // The path is raw bytes that are not valid UTF-8, and it has a space, so it must be read as
    // the rest of the line and not as a single word.
    cache.Put("\xCA\xED\xE8\xE3\xE0 2\\02.mp3", {42, 5, 61.5}); // Windows-1251, a space
    cache.Write(file);
    const TLengthCache back = TLengthCache::Read(file);
    EXPECT_EQ(back.Size(), 2u);
    EXPECT_EQ(back.Find("Book1\\01.mp3", 1234567, 1700000000123), 1502.625);
    EXPECT_EQ(back.Find("\xCA\xED\xE8\xE3\xE0 2\\02.mp3", 42, 5), 61.5);
    // Another size or change time: the file changed, measured again.
    EXPECT_EQ(back.Find("Book1\\01.mp3", 1234568, 1700000000123), std::nullopt);
    EXPECT_EQ(back.Find("Book1\\01.mp3", 1234567, 1700000000124), std::nullopt);
    // The size and time are those of the other entry, so only the path can make this lookup fail.
    EXPECT_EQ(back.Find("Book1\\02.mp3", 42, 5), std::nullopt);
}

TEST(LengthCache, AGarbledOrMissingFileReadsAsEmpty) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("v.lengths"));
    EXPECT_EQ(TLengthCache::Read(file).Size(), 0u);
    // Reading is all or nothing: in the last case the good line for a.mp3 is dropped as well,
    // because the line after it is garbage. Lengths that are lost this way are simply unknown
    // again.
    const char* const garbled[] = {
        "",
        "something else\n10 5 1.5 a.mp3\n",
        "mp3player lengths 1\n10 5 1.5\n",        // no name
        "mp3player lengths 1\n10 5 x a.mp3\n",    // no number
        "mp3player lengths 1\n10 5 -3 a.mp3\n",   // no length
        "mp3player lengths 1\nten 5 1.5 a.mp3\n", // no size
        "mp3player lengths 1\n10 5 1.5 a.mp3\n\x01\x02garbage",
    };
    for (const char* bytes : garbled) {
        WriteHostFile(file, QByteArray(bytes));
        EXPECT_EQ(TLengthCache::Read(file).Size(), 0u) << bytes;
    }
    WriteHostFile(file, QByteArray("mp3player lengths 1\n10 5 1,5 a.mp3\n")); // a comma reads
    // The lookup uses the line's first two numbers as size and change time, and 1,5 reads as 1.5.
    EXPECT_EQ(TLengthCache::Read(file).Find("a.mp3", 10, 5), 1.5);
}

TEST(TimeLeft, TheStripsSwitchIsKeptInMp3Conf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TEnvGuard config("MP3PLAYER_CONFIG_DIR", dir.path().toUtf8());
    // Nothing has been written to the new folder yet, so this is the default: the strip is off
    // until it is switched on.
    EXPECT_FALSE(TimeLeftShownSwitchOn());
    SetTimeLeftShownSwitch(true);
    EXPECT_TRUE(TimeLeftShownSwitchOn());
    EXPECT_TRUE(ReadHostFile(dir.path() + QStringLiteral("/mp3.conf")).contains("TimeLeft=1"));
    SetTimeLeftShownSwitch(false);
    EXPECT_FALSE(TimeLeftShownSwitchOn());
}

} // namespace
