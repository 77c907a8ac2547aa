// The listened marks: the 10 s rule, the group counts, and the volume's file
// kept across a restart, a garbled one left as it is.
#include "core/ListenedMarks.h"
#include "base/PlayerSession.h"
#include "tests/common/EnvGuard.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// With start and end left at 0 the record stands for a whole file.
TTrackRecord Track(const char* path, double start = 0, double end = 0) {
    TTrackRecord t;
    t.MediaPath = path;
    t.StartPos = start;
    t.EndPos = end;
    return t;
}

// The end that counts is the segment's EndPos, or the file's length if there is none or it lies
// beyond the file. From a track longer than 10 s the tail begins 10 s before that end: for 100 to
// 300 at 290, for an EndPos of 5000 in a file of 200 at 190.
TEST(ListenedTail, TheLastTenSecondsOfTheTrackOrOfItsSegment) {
    struct TCase {
        TTrackRecord Track;
        double Position;
        double FileLength;
        bool Heard;
    } cases[] = {
        {Track("a"), 189.9, 200, false},
        {Track("a"), 190, 200, true},
        {Track("a"), 200, 200, true},
        {Track("a"), 190, 0, false},  // the length not told yet
        {Track("a"), 9.5, 10, false}, // 10 s or shorter: only its end
        {Track("a"), 10, 10, true},
        {Track("a"), 5, 8, false},
        {Track("a"), 0.4, 10.5, false}, // just over 10 s: its last 10 s start at 0.5
        {Track("a"), 0.5, 10.5, true},
        {Track("a", 100, 300), 289, 1000, false}, // a segment ends at its EndPos
        {Track("a", 100, 300), 290, 1000, true},
        {Track("a", 100, 300), 995, 1000, true}, // past the segment's end
        {Track("a", 100, 0), 990, 1000, true},   // a segment to the file's end
        {Track("a", 100, 0), 989, 1000, false},
        {Track("a", 100, 105), 104, 1000, false},  // a 5 s segment: only its end
        {Track("a", 100, 105), 105.5, 1000, true}, // passed, the file playing on
        {Track("a", 0, 5000), 195, 200, true},     // an EndPos past the file's end
    };
    for (const TCase& c : cases)
        EXPECT_EQ(InListenedTail(c.Track, c.Position, c.FileLength), c.Heard)
            << c.Track.StartPos << "-" << c.Track.EndPos << " at " << c.Position << " of "
            << c.FileLength;
}

// Mark answers whether something changed, so a repeated mark gives false, as does a negative
// index. Count takes the tracks of one group and gives the listened ones first, then the size of
// the group.
TEST(ListenedMarksTest, MarksAndCountsPerGroup) {
    TListenedMarks marks;
    EXPECT_TRUE(marks.Mark(1, true));
    EXPECT_FALSE(marks.Mark(1, true)) << "marked already";
    EXPECT_TRUE(marks.Mark(3, true));
    EXPECT_FALSE(marks.Mark(-1, true));
    EXPECT_EQ(marks.Count({0, 1, 2}), (TListenedCount{1, 3}));
    EXPECT_EQ(marks.Count({3, 4}), (TListenedCount{1, 2}));
    EXPECT_EQ(marks.Count({}), (TListenedCount{0, 0}));
    EXPECT_TRUE(marks.Mark(1, false));
    EXPECT_FALSE(marks.Mark(1, false));
    EXPECT_EQ(marks.Count({0, 1, 2}), (TListenedCount{0, 3}));
}

TEST(ListenedMarksTest, TheFileFindsItsTracksAgainAlsoWhenTheyMoved) {
    // Tracks 1 and 2 share a file and differ only in their start, so the path alone would not be
    // enough to find them again.
    const std::vector<TTrackRecord> tracks = {Track("Book\\01"), Track("Book\\02", 0, 60),
                                              Track("Book\\02", 60, 0), Track("Book\\03")};
    // There is no track 9 among the four, so its mark does not get into the text.
    const std::string text = ListenedFileText({1, 2, 9}, tracks);
    EXPECT_EQ(ParseListenedFile(text, tracks), (std::set<int32_t>{1, 2})) << text;
    // A record added in front: the marks follow their files.
    std::vector<TTrackRecord> moved = tracks;
    // The new record shifts the others by one, so the marks 1 and 2 have to come back as 2 and 3.
    moved.insert(moved.begin(), Track("Book\\00"));
    EXPECT_EQ(ParseListenedFile(text, moved), (std::set<int32_t>{2, 3}));
    // A track gone: its mark is left out.
    EXPECT_EQ(ParseListenedFile(text, {Track("Book\\01"), Track("Book\\02", 0, 60)}),
              (std::set<int32_t>{1}));
    // A garbled text gives no result at all, which differs from an empty set of marks. A right
    // heading does not help if a line below it cannot be read.
    for (const char* garbled :
         {"", "nonsense\n", "mp3player listened marks 1\nx 0.00 a\n",
          "mp3player listened marks 1\n1\n", "mp3player listened marks 1\n1 zz Book\\02\n"})
        EXPECT_FALSE(ParseListenedFile(garbled, tracks)) << garbled;
}

class ListenedStoreTest : public ::testing::Test {
  protected:
    // The store names its file after IniFileName and VolumeSection, and the three tracks set which
    // indexes can be marked.
    void SetUp() override {
        session_->SetCatalogLoaded(true);
        session_->IniFileName = "Book";
        session_->VolumeSection = "Volume1";
        session_->Tracks = {Track("B\\01"), Track("B\\02"), Track("B\\03")};
    }
    // Declared before the guard, whose value is the path of this folder. In the reverse order of
    // destruction the variable is put back before the folder is removed.
    QTemporaryDir dir_;
    TEnvGuard config_{"MP3PLAYER_CONFIG_DIR", dir_.path().toUtf8()};
    TSessionScope session_;
};

// Each further store stands for a new start of the player: it shares nothing with the one before
// except the file.
TEST_F(ListenedStoreTest, KeptAcrossARestartAndClearedAgain) {
    TListenedStore store;
    EXPECT_TRUE(store.Load().isEmpty()) << "no file yet";
    EXPECT_TRUE(store.Mark({0, 2}, true));
    EXPECT_FALSE(store.Mark({0}, true)) << "nothing changed, nothing written";
    ASSERT_TRUE(store.File());
    EXPECT_TRUE(QFile::exists(*store.File()));

    TListenedStore restarted;
    EXPECT_TRUE(restarted.Load().isEmpty());
    EXPECT_EQ(restarted.Marks().Tracks(), (std::set<int32_t>{0, 2}));
    // Track 1 was not marked, but 0 and 2 were; one real change in the list is enough for true.
    EXPECT_TRUE(restarted.Mark({0, 1, 2}, false));

    TListenedStore again;
    again.Load();
    EXPECT_TRUE(again.Marks().Tracks().empty());

    // Another volume has marks of its own.
    session_->VolumeSection = "Volume2";
    TListenedStore other;
    other.Load();
    EXPECT_TRUE(other.Marks().Tracks().empty());
    EXPECT_NE(other.File(), store.File());
}

// A file that cannot be read may still hold marks worth rescuing, so the store reports it by name
// and blocks its own writing for this volume.
TEST_F(ListenedStoreTest, AGarbledFileIsToldAndLeftAsItIs) {
    TListenedStore store;
    store.Load();
    ASSERT_TRUE(store.File());
    // The heading and the first mark are good and only the last line is not. Even so the good mark
    // is not taken over.
    const QByteArray garbled = "mp3player listened marks 1\n0 0.00 B\\01\n\x01\x02 garbage\n";
    {
        // The block closes the file and thereby flushes the bytes before Load reads them.
        QFile file(*store.File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbled);
    }
    const QString told = store.Load();
    EXPECT_TRUE(told.contains(QStringLiteral("Book Volume1.listened"))) << told.toStdString();
    EXPECT_TRUE(store.Marks().Tracks().empty());
    EXPECT_FALSE(store.Writable());
    // True here means only that the mark changed in memory; Writable is false, and the comparison
    // at the end shows the file untouched.
    EXPECT_TRUE(store.Mark({1}, true)) << "marked for this run";
    EXPECT_TRUE(store.Marks().Listened(1));
    QFile file(*store.File());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), garbled) << "never written over";
}

// An IniFileName of ERROR counts as no volume, so there is no name for a file and also no message.
// Marks still work in memory, within the session's three tracks.
TEST_F(ListenedStoreTest, NoVolumeNoFile) {
    session_->IniFileName = "ERROR";
    TListenedStore store;
    EXPECT_TRUE(store.Load().isEmpty());
    EXPECT_FALSE(store.File());
    EXPECT_TRUE(store.Mark({0}, true)) << "the mark holds for the run";
    EXPECT_FALSE(store.Mark({7}, true)) << "no such track";
}
} // namespace
