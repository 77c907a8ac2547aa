// A folder's recordings with chapters as its tracks, on real files the test
// makes: a Matroska book and an MP3 with CHAP frames give a track per chapter,
// a FLAC album's CUE sheet replaces the album's own track, a sheet's chapter
// over a missing file is left out and told once, plain MP3s stay one track
// each without the chapter reader opening them.
#include "base/FolderChapters.h"
#include "base/FolderCollection.h"
#include "platform/Text1251.h"
#include "tests/base/ChapterFixtures.h"
#include "tests/common/AudioFiles.h"
#include "tests/common/FixtureFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Scans temporary folders of real audio files and checks which tracks come out, with their titles,
// paths, positions and groups. Short tones are encoded once for the whole suite, then each test
// copies them into its own folder and adds chapters or CUE sheets there. The scan gets
// FolderChapterTracks as its hook, and ExpectTracks compares the resulting records. The remaining
// tests call the notice builder and the check that decides whether a file is worth opening
// directly.
constexpr double kSeconds = 6;
// 70 s at 64 kbit/s is about 560,000 bytes, while 6 s would be about 48,000. Shortening this could
// drop the file below the size limit, and its chapters would no longer be looked for.
constexpr double kLongSeconds = 70; // over kSmallestChapteredMp3 at 64 kbit/s

class FolderChaptersTest : public ::testing::Test {
  protected:
    // The tones are shared by all tests of the suite, so a test adds chapters to a copy and leaves
    // the original as it is.
    static void SetUpTestSuite() {
        Tones = std::make_unique<QTemporaryDir>();
        MakeTone(Tone("tone.flac"), TAudioFormat::Flac, kSeconds);
        MakeTone(Tone("tone.mp3"), TAudioFormat::Mp3, kSeconds);
        // Long enough to be looked at for chapters.
        MakeTone(Tone("long.mp3"), TAudioFormat::Mp3, kLongSeconds);
    }
    // Deletes the shared folder when the suite ends instead of leaving it to the destruction of
    // statics.
    static void TearDownTestSuite() { Tones.reset(); }
    static QString Tone(const char* name) { return Tones->filePath(QString::fromUtf8(name)); }

    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(Top.isValid()); }
    QString At(const char* name) const { return Top.filePath(QString::fromUtf8(name)); }
    // Creates the parent folder first, so a name such as "Sub/5 other.mp3" works. QFile::copy does
    // not overwrite, so the name must be new in this test. A failed assertion leaves only this
    // helper; the test goes on.
    void Copy(const char* tone, const char* name) const {
        QDir().mkpath(QFileInfo(At(name)).path());
        ASSERT_TRUE(QFile::copy(Tone(tone), At(name)));
    }

    QTemporaryDir Top;
    inline static std::unique_ptr<QTemporaryDir> Tones;
};

// An End of 0 marks a track that runs to the end of its file, as whole files and last chapters do.
struct TTrack {
    const char* Title;
    const char* MediaPath;
    double Start, End;
};

void ExpectTracks(const TFolderLoad& load, const std::vector<TTrack>& expected) {
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(load.Records.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const TTrackRecord& r = load.Records[i];
        EXPECT_EQ(ToUnicode(r.Title).toStdString(), expected[i].Title);
        EXPECT_EQ(r.MediaPath, expected[i].MediaPath);
        EXPECT_NEAR(r.StartPos, expected[i].Start, 0.002);
        EXPECT_NEAR(r.EndPos, expected[i].End, 0.002);
        // Record numbers must run on across files without gaps, also where one file gives several
        // tracks.
        EXPECT_EQ(r.RecNo, i);
    }
}

TEST_F(FolderChaptersTest, ChaptersAndSheetsBecomeTracksOfTheFolder) {
    CopyWithChapters(Tone("tone.flac"), At("1 book.mka"),
                     {{"Глава 1", 0, 1.5}, {"Глава 2", 1.5, 4}, {"Глава 3", 4, kSeconds}});
    Copy("tone.flac", "2 album.flac");
    // CUE times are minutes, seconds and frames, with 75 frames to a second: 00:02:30 is 2 + 30/75
    // = 2.4 s. That is where the second song starts and the first one ends.
    WriteHostFile(At("2 album.cue"), "TITLE \"Album\"\n"
                                     "FILE \"2 album.flac\" WAVE\n"
                                     "  TRACK 01 AUDIO\n"
                                     "    TITLE \"Song one\"\n"
                                     "    INDEX 01 00:00:00\n"
                                     "  TRACK 02 AUDIO\n"
                                     "    TITLE \"Song two\"\n"
                                     "    INDEX 01 00:02:30\n");
    // A second sheet also naming the album: the album's own sheet wins.
    WriteHostFile(At("0 other.cue"), "FILE \"2 album.flac\" WAVE\n"
                                     "  TRACK 01 AUDIO\n"
                                     "    TITLE \"Not this\"\n"
                                     "    INDEX 01 00:00:00\n");
    Copy("long.mp3", "3 talk.mp3");
    AddMp3Chapters(At("3 talk.mp3"), {{"Intro", 0, 3}, {"Talk", 3, kLongSeconds}});
    Copy("tone.mp3", "4 plain.mp3");
    Copy("tone.mp3", "Sub/5 other.mp3");

    const TFolderLoad load = ScanFolderCollection(Top.path(), {}, FolderChapterTracks());
    // "0 other.cue" comes first by name, yet its title is absent, so the order of the sheets does
    // not decide. Chapter 3 was written with its end at 6 s, the file's end, and is expected as 0.
    ExpectTracks(load, {{"Глава 1", "1 book.mka", 0, 1.5},
                        {"Глава 2", "1 book.mka", 1.5, 4},
                        {"Глава 3", "1 book.mka", 4, 0},
                        {"Song one", "2 album.flac", 0, 2.4},
                        {"Song two", "2 album.flac", 2.4, 0},
                        {"Intro", "3 talk.mp3", 0, 3},
                        {"Talk", "3 talk.mp3", 3, 0},

                        {"4 plain", "4 plain.mp3", 0, 0},
                        {"5 other", "Sub\\5 other.mp3", 0, 0}});
    // Nine records come from five files; each entry is the index of the record's file, so the
    // book's three chapters all give 0.
    EXPECT_EQ(load.Folder.FileOfRecord, (std::vector<int32_t>{0, 0, 0, 1, 1, 2, 2, 3, 4}));
    // The chapters stay in their folder's group: the book is its folder.
    EXPECT_EQ(load.Records[0].GroupNo, load.Records[7].GroupNo);
    EXPECT_NE(load.Records[7].GroupNo, load.Records[8].GroupNo);
    // The sheet that lost to the album's own is not reported as a left-out chapter.
    EXPECT_TRUE(load.Folder.LeftOutChapters.isEmpty())
        << load.Folder.LeftOutChapters.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LeftOutChaptersNotice(load.Folder.LeftOutChapters), "");
}

TEST_F(FolderChaptersTest, ASheetsChapterOverAMissingFileIsLeftOutAndTold) {
    Copy("tone.flac", "album.flac");
    WriteHostFile(At("album.cue"), "FILE \"album.flac\" WAVE\n"
                                   "  TRACK 01 AUDIO\n"
                                   "    TITLE \"Here\"\n"
                                   "    INDEX 01 00:00:00\n"
                                   "FILE \"gone.flac\" WAVE\n"
                                   "  TRACK 02 AUDIO\n"
                                   "    TITLE \"Gone\"\n"
                                   "    INDEX 01 00:00:00\n");
    const TFolderLoad load = ScanFolderCollection(Top.path(), {}, FolderChapterTracks());
    // The next chapter lies in another file, so it sets no end for this one, which keeps 0.
    ExpectTracks(load, {{"Here", "album.flac", 0, 0}});
    ASSERT_EQ(load.Folder.LeftOutChapters.size(), 1)
        << load.Folder.LeftOutChapters.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(load.Folder.LeftOutChapters[0].contains(QStringLiteral("gone.flac")))
        << load.Folder.LeftOutChapters[0].toStdString();
    const std::string notice = LeftOutChaptersNotice(load.Folder.LeftOutChapters);
    EXPECT_NE(notice.find("gone.flac"), std::string::npos) << notice;
}

// Many lines make one notice of a bounded height.
TEST(LeftOutChaptersNoticeTest, ALongListIsCut) {
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("file%1.cue: chapter 1 is left out").arg(i);
    const std::string notice = LeftOutChaptersNotice(lines);
    // The first 12 lines, file0 to file11, are shown, and the remaining 40 - 12 = 28 are given as
    // a number.
    EXPECT_NE(notice.find("file11.cue"), std::string::npos);
    EXPECT_EQ(notice.find("file12.cue"), std::string::npos);
    EXPECT_NE(notice.find("28"), std::string::npos) << notice;
}

TEST_F(FolderChaptersTest, OnlyFilesThatMayListChaptersAreOpenedByTheReader) {
    Copy("long.mp3", "plain.mp3");
    Copy("long.mp3", "chapters.mp3");
    AddMp3Chapters(At("chapters.mp3"), {{"One", 0, 3}, {"Two", 3, kLongSeconds}});
    Copy("tone.mp3", "short chapters.mp3");
    AddMp3Chapters(At("short chapters.mp3"), {{"One", 0, 3}, {"Two", 3, kSeconds}});
    WriteHostFile(At("short.mp3"), "ID3");
    // The lengths are explicit because the header holds a zero byte, at which a plain C string
    // would end. The tag claims to be far longer than the 64 bytes that follow.
    WriteHostFile(At("garbage.mp3"),
                  QByteArray("ID3\x04\x00\x40\x7f\x7f\x7f\x7f", 10) + QByteArray(64, '\xff'));
    // The size the scan found; a tiny file is given as large where its tag
    // is what the case is about.
    constexpr int64_t kOwn = -1;
    constexpr int64_t kLarge = kSmallestChapteredMp3;
    // "short chapters.mp3" does have chapters but is refused for its size. The m4b and FLAC names
    // have no file behind them and a size of 0, so their extension alone decides, in either letter
    // case.
    struct TCase {
        const char* Name;
        int64_t Size;
        bool May;
    } const cases[] = {{"plain.mp3", kOwn, false},
                       {"chapters.mp3", kOwn, true},
                       {"short chapters.mp3", kOwn, false},
                       {"short.mp3", kLarge, false},
                       {"garbage.mp3", kLarge, false},
                       {"missing.mp3", kLarge, false},
                       {"book.m4b", 0, true},
                       {"album.FLAC", 0, true},
                       {"song.wav", kLarge, false}};
    for (const TCase& c : cases) {
        // -1 can't be a real file size, so it safely stands for "ask the disk".
        const int64_t size = c.Size == kOwn ? QFileInfo(At(c.Name)).size() : c.Size;
        EXPECT_EQ(MayListChapters(At(c.Name), size), c.May) << c.Name;
    }
}

} // namespace
