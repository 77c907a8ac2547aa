// The chapters of one recording, from real files the test makes: the chapter
// lists of MP4, Matroska, Ogg Opus and MP3 (ID3v2 CHAP) files, CUE sheets over
// one file and over several, and what is left out of bad input.
#include "base/Chapters.h"
#include "base/CueSheet.h"
#include "base/RecordingNames.h"
#include "platform/Text1251.h"
#include "tests/base/ChapterFixtures.h"
#include "tests/common/AudioFiles.h"
#include "tests/common/FixtureFiles.h"
#include "tests/common/GstPipeline.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sys/stat.h>

namespace {

// The length of each tone in seconds. The chapter and index times in the tests are chosen around
// it, so changing it means changing them too.
constexpr double kFileSeconds = 6;

// An End of 0 stands for a chapter that runs to the end of its file.
struct TExpected {
    QString Title;
    double Start, End;
};

// The tests share one folder, and files made by one stay there for the next. Each therefore uses
// file names of its own, and none may create a recording that another test expects to be missing,
// such as gone.flac.
class ChaptersTest : public ::testing::Test {
  protected:
    // Encoding is slow, so the tones are made once for the whole suite; tests that alter one must
    // work on a copy. tone.m4a exists only where an AAC encoder does, so a test using it has to
    // ask CanEncode first.
    static void SetUpTestSuite() {
        Folder = std::make_unique<QTemporaryDir>();
        MakeTone(File("tone.flac"), TAudioFormat::Flac, kFileSeconds);
        MakeTone(File("tone.mp3"), TAudioFormat::Mp3, kFileSeconds);
        MakeTone(File("tone.opus"), TAudioFormat::Opus, kFileSeconds);
        if (CanEncode(TAudioFormat::Aac))
            MakeTone(File("tone.m4a"), TAudioFormat::Aac, kFileSeconds);
    }
    // Destroying the QTemporaryDir deletes the folder with all it holds.
    static void TearDownTestSuite() { Folder.reset(); }
    static QString File(const QString& name) { return Folder->filePath(name); }
    static QString File(const char* name) { return File(QString::fromUtf8(name)); }

    // Writes a sheet (its bytes as given) into the folder.
    static QString Sheet(const char* name, const QByteArray& text) {
        WriteHostFile(File(name), text);
        return File(name);
    }

    static void ExpectChapters(const std::vector<TChapter>& read,
                               const std::vector<TExpected>& expected, const QString& file) {
        // A failed ASSERT leaves only this helper, not the test that called it, but it does stop
        // the loop from reading past the shorter list.
        ASSERT_EQ(read.size(), expected.size());
        for (size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].Title.toStdString(), expected[i].Title.toStdString()) << i;
            // Two milliseconds allow for the rounding of times in the containers, yet are well
            // below one CUE frame, which is 1/75 of a second or about 13 ms.
            EXPECT_NEAR(read[i].Start, expected[i].Start, 0.002) << i;
            EXPECT_NEAR(read[i].End, expected[i].End, 0.002) << i;
            EXPECT_EQ(read[i].HostPath.toStdString(), file.toStdString()) << i;
        }
    }

    inline static std::unique_ptr<QTemporaryDir> Folder;
};

// The chapters touch one another and the last ends exactly with the file. The Cyrillic title
// checks that UTF-8 survives the container.
const std::vector<TWrittenChapter> kThreeParts = {
    {"Вступление", 0, 2}, {"Part two", 2, 4}, {"Part three", 4, kFileSeconds}};
// What reading gives back: the same as written, except that the last chapter has End 0 instead of
// 6, because nothing follows it in its file.
const std::vector<TExpected> kThreePartsRead = {{QStringLiteral("Вступление"), 0, 2},
                                                {QStringLiteral("Part two"), 2, 4},
                                                {QStringLiteral("Part three"), 4, 0}};

TEST_F(ChaptersTest, EveryContainersChapterListIsRead) {
    struct TCase {
        const char* Source;
        const char* Target;
    };
    // The streams are copied as they are, so each source has to hold a codec its target container
    // accepts: FLAC for Matroska, Opus for Ogg.
    for (const TCase& c : {TCase{"tone.flac", "book.mka"}, TCase{"tone.opus", "book.opus"}}) {
        SCOPED_TRACE(c.Target);
        CopyWithChapters(File(c.Source), File(c.Target), kThreeParts);
        QStringList leftOut;
        ExpectChapters(ReadChapters(File(c.Target), &leftOut), kThreePartsRead, File(c.Target));
        EXPECT_TRUE(leftOut.isEmpty()) << leftOut.join(QLatin1Char('\n')).toStdString();
    }
    // The chapters are added in place, so they go into a copy; tone.mp3 itself must stay without
    // any for the check at the end of this test.
    QFile::copy(File("tone.mp3"), File("book.mp3"));
    AddMp3Chapters(File("book.mp3"), kThreeParts);
    ExpectChapters(ReadChapters(File("book.mp3")), kThreePartsRead, File("book.mp3"));
    // A file without chapters is one track as it is.
    EXPECT_TRUE(ReadChapters(File("tone.flac")).empty());
    EXPECT_TRUE(ReadChapters(File("tone.mp3")).empty());
}

// Kept apart from the other containers so that a missing encoder skips only the MP4 case.
TEST_F(ChaptersTest, TheAacBookIsReadWhereAnEncoderIsHere) {
    if (!CanEncode(TAudioFormat::Aac))
        GTEST_SKIP() << "GStreamer here has no AAC encoder (avenc_aac from gstreamer1.0-libav)";
    CopyWithChapters(File("tone.m4a"), File("aac.m4b"), kThreeParts);
    ExpectChapters(ReadChapters(File("aac.m4b")), kThreePartsRead, File("aac.m4b"));
}

TEST_F(ChaptersTest, BackwardsOverlappingAndRepeatedChaptersAreSortedTiledAndThinned) {
    QFile::copy(File("tone.mp3"), File("muddled.mp3"));
    // Sorted by start the list is A at 0, B and again at 2, C at 4. Of the two that start at 2 the
    // earlier one in the file stays. Each chapter then ends where the next begins: A is cut from
    // 3.5 to 2, B from 5 to 4, and C, being last, gets 0.
    AddMp3Chapters(File("muddled.mp3"), {{"C", 4, 6},
                                         {"A", 0, 3.5}, // runs into B
                                         {"B", 2, 5},
                                         {"again", 2, 3},
                                         {"backwards", 3, 1}});
    QStringList leftOut;
    ExpectChapters(
        ReadChapters(File("muddled.mp3"), &leftOut),
        {{QStringLiteral("A"), 0, 2}, {QStringLiteral("B"), 2, 4}, {QStringLiteral("C"), 4, 0}},
        File("muddled.mp3"));
    // The one ending before its start the library leaves out itself.
    ASSERT_EQ(leftOut.size(), 1) << leftOut.join(QLatin1Char('\n')).toStdString();
    // The number is the chapter's place in the file as written, 4, and not its place after
    // sorting, which would be 3.
    EXPECT_TRUE(leftOut[0].contains(QStringLiteral("chapter 4 (again)")))
        << leftOut[0].toStdString();
    EXPECT_TRUE(leftOut[0].contains(QStringLiteral("starts where another")));
}

// CUE times are minutes, seconds and frames, with 75 frames to the second, so 00:04:15 is 4 +
// 15/75 = 4.2 seconds. The second track also has an INDEX 00, the gap before it; that one is
// passed over, so the first chapter runs on to INDEX 01 at 2 seconds.
TEST_F(ChaptersTest, ACueSheetOverOneFileGivesRecordsThatEndWhereTheNextBegins) {
    // UTF-8 with a byte-order mark and CRLF, as sheets written on Windows are.
    const QString sheet = Sheet("book.cue", "\xEF\xBB\xBF"
                                            "PERFORMER \"Reader\"\r\n"
                                            "TITLE \"Book\"\r\n"
                                            "FILE \"tone.flac\" WAVE\r\n"
                                            "  TRACK 01 AUDIO\r\n"
                                            "    TITLE \"Глава первая\"\r\n"
                                            "    INDEX 01 00:00:00\r\n"
                                            "  TRACK 02 AUDIO\r\n"
                                            "    TITLE \"Глава вторая\"\r\n"
                                            "    PERFORMER \"Second reader\"\r\n"
                                            "    INDEX 00 00:01:50\r\n"
                                            "    INDEX 01 00:02:00\r\n"
                                            "  TRACK 03 AUDIO\r\n"
                                            "    INDEX 01 00:04:15\r\n");
    QStringList leftOut;
    const std::vector<TChapter> chapters = ReadChapters(sheet, &leftOut);
    EXPECT_TRUE(leftOut.isEmpty()) << leftOut.join(QLatin1Char('\n')).toStdString();
    ExpectChapters(chapters,
                   {{QStringLiteral("Глава первая"), 0, 2},
                    {QStringLiteral("Глава вторая"), 2, 4.2},
                    {QString(), 4.2, 0}},
                   File("tone.flac"));
    // The performer given inside the track wins over the one at the head of the sheet.
    EXPECT_EQ(chapters[1].Performer, QStringLiteral("Second reader"));

    // A pattern for the records: they take their group from it, and a chapter without a title is
    // named from its title plus the chapter's number.
    TTrackRecord like;
    like.GroupNo = 3;
    like.GroupName = "Book";
    like.Title = "Book";
    // The caller decides how a path on the host is written into MediaPath; here it is only turned
    // into the catalog's one-byte text.
    const std::vector<TTrackRecord> records = ChapterRecords(
        chapters, like, [](const QString& hostPath) { return FromUnicode(hostPath); });
    ASSERT_EQ(records.size(), 3u);
    const std::pair<double, double> spans[] = {{0, 2}, {2, 4.2}, {4.2, 0}};
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].GroupNo, 3) << i;
        EXPECT_EQ(records[i].MediaPath, FromUnicode(File("tone.flac"))) << i;
        EXPECT_NEAR(records[i].StartPos, spans[i].first, 0.002) << i;
        EXPECT_NEAR(records[i].EndPos, spans[i].second, 0.002) << i;
    }
    EXPECT_EQ(records[0].Title, FromUnicode(QStringLiteral("Глава первая")));
    EXPECT_EQ(records[2].Title, "Book 3") << "an untitled chapter is named by its number";
}

// Seven tracks go in and four come out. Tracks 4 and 5 name files that cannot be used, and track 3
// starts at 99 seconds in a file of 6. The first file is found although its case and ending differ
// from the sheet's, the last although the sheet gives a Windows path for it.
TEST_F(ChaptersTest, ACueSheetOfSeveralFilesFindsEachBesideItAndLeavesOutWhatIsMissing) {
    QFile::copy(File("tone.flac"), File("Disc1.flac"));
    QFile::copy(File("tone.mp3"), File("two.mp3"));
    WriteHostFile(File("notes.txt"), "Not a recording, only words.\n");
    // Windows-1251, as older sheets are.
    const QByteArray sheet =
        QByteArray("FILE \"DISC1.WAV\" WAVE\n" // packed into .flac since, case differs
                   "  TRACK 01 AUDIO\n"
                   "    TITLE \"") +
        QByteArray::fromStdString(FromUnicode(QStringLiteral("Первая"))) +
        "\"\n"
        "    INDEX 01 00:00:00\n"
        "  TRACK 02 AUDIO\n"
        "    INDEX 01 00:03:00\n"
        "  TRACK 03 AUDIO\n"
        "    INDEX 01 00:99:00\n" // garbage: past the end of the file
        "FILE \"gone.flac\" WAVE\n"
        "  TRACK 04 AUDIO\n"
        "    INDEX 01 00:00:00\n"
        "FILE \"notes.txt\" WAVE\n"
        "  TRACK 05 AUDIO\n"
        "    INDEX 01 00:00:00\n"
        "FILE \"C:\\rips\\two.mp3\" MP3\n" // where it stood when the sheet was made
        "  TRACK 06 AUDIO\n"
        "    INDEX 01 00:01:00\n"
        "  TRACK 07 AUDIO\n"
        "    INDEX 01 00:04:00\n";
    QStringList leftOut;
    const std::vector<TChapter> chapters = ReadChapters(Sheet("album.cue", sheet), &leftOut);
    ASSERT_EQ(chapters.size(), 4u);
    const QString paths[] = {File("Disc1.flac"), File("Disc1.flac"), File("two.mp3"),
                             File("two.mp3")};
    // Track 2 gets End 0 and not 99, so the dropped track 3 does not serve as its end. Tracks 6
    // and 7 belong to another file and are bounded only by each other: 1 to 4, then 4 to the end.
    const std::pair<double, double> spans[] = {{0, 3}, {3, 0}, {1, 4}, {4, 0}};
    for (size_t i = 0; i < chapters.size(); ++i) {
        EXPECT_EQ(chapters[i].HostPath.toStdString(), paths[i].toStdString()) << i;
        EXPECT_NEAR(chapters[i].Start, spans[i].first, 0.002) << i;
        EXPECT_NEAR(chapters[i].End, spans[i].second, 0.002) << i;
    }
    EXPECT_EQ(chapters[0].Title, QStringLiteral("Первая"));
    // Both lines about unusable files come before the one about chapter 3, although that track
    // stands earlier in the sheet. The numbers are those of the tracks in the sheet.
    ASSERT_EQ(leftOut.size(), 3) << leftOut.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(leftOut[0].contains(QStringLiteral("gone.flac"))) << leftOut[0].toStdString();
    EXPECT_TRUE(leftOut[1].contains(QStringLiteral("notes.txt"))) << leftOut[1].toStdString();
    EXPECT_TRUE(leftOut[1].contains(QStringLiteral("chapter 5"))) << leftOut[1].toStdString();
    // The space after the 3 keeps this from matching a longer number such as 30.
    EXPECT_TRUE(leftOut[2].contains(QStringLiteral("chapter 3 "))) << leftOut[2].toStdString();
    EXPECT_TRUE(leftOut[2].contains(QStringLiteral("past the end")));
    // With several sheets read in a row the user must see which one a line is about, so it opens
    // with the sheet's name, without its folder.
    for (const QString& line : leftOut)
        EXPECT_TRUE(line.startsWith(QStringLiteral("album.cue: "))) << line.toStdString();
}

TEST_F(ChaptersTest, BadInputGivesNoChaptersAndNeverHangs) {
    // A file that is not audio but lists chapters.
    RunGstPipeline(QStringLiteral("videotestsrc num-buffers=10 ! video/x-raw,width=32,height=32 ! "
                                  "jpegenc ! matroskamux ! filesink location=\"%1\"")
                       .arg(File("pictures.mkv")));
    // The target gets an audio ending and a chapter list, but its only stream is pictures, so
    // there is nothing to play.
    CopyWithChapters(File("pictures.mkv"), File("pictures.mka"), kThreeParts);
    WriteHostFile(File("noise.m4b"), QByteArray(4096, '\x5A'));
    WriteHostFile(File("empty.opus"), QByteArray());
    // Opening a FIFO for reading normally waits until someone opens it for writing. Nobody does
    // here, so a reader that simply opened it would block the test for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(File("pipe.m4b")).constData(), 0600), 0);
    // A folder whose name ends like a sheet's: the name alone must not be enough to have it read.
    QDir().mkpath(File("folder.cue"));
    // Leads to the same FIFO by a second way, through a sheet that names it.
    WriteHostFile(File("pipe.cue"),
                  "FILE \"pipe.m4b\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    struct TCase {
        const char* Name;
        QByteArray Sheet; // written when not empty
        const char* Told; // a part of the one line told; nullptr for silence
    };
    // A sheet that yields nothing is always told about. Among the other files only the one that
    // does list chapters is; noise, an empty file and a FIFO have no list that could be lost, so
    // they pass in silence.
    const TCase cases[] = {
        {"pictures.mka", {}, "lists chapters but holds no sound"},
        {"noise.m4b", {}, nullptr},
        {"empty.opus", {}, nullptr},
        {"pipe.m4b", {}, nullptr},
        {"folder.cue", {}, "cannot be read"},
        {"pipe.cue", {}, "not beside the sheet"},
        {"garbage.cue", QByteArray("FILE tone.flac WAVE\n TRACK xx AUDIO\n INDEX 01 zz:00\n"),
         "cannot be read"},
        {"noise.cue", QByteArray(3000, '\x01'), "cannot be read"},
        {"data.cue",
         QByteArray("FILE \"tone.flac\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"),
         "holds data"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases without text were put in place above. Writing one of them here would replace
        // it, or fail on folder.cue, which is a folder.
        if (!c.Sheet.isEmpty())
            Sheet(c.Name, c.Sheet);
        QStringList leftOut;
        EXPECT_TRUE(ReadChapters(File(c.Name), &leftOut).empty());
        if (!c.Told) {
            EXPECT_TRUE(leftOut.isEmpty()) << leftOut.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        // Exactly one line is wanted, so that a single cause is not reported once by the sheet's
        // reader and again by a later step.
        ASSERT_EQ(leftOut.size(), 1) << leftOut.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(leftOut[0].contains(QString::fromUtf8(c.Told))) << leftOut[0].toStdString();
    }
}

// File b is named first in the input, so its chapters come first, and sorting by start happens
// only within a file: b1 at 0, b2 at 5, then a1 at 0, a2 at 7. An end is set by the next chapter
// of the same file, which gives b1 the end 5 it lacked and cuts a1 from 9 to 7.
TEST_F(ChaptersTest, TidyingDropsWhatHasNoTimeAndKeepsEachFileInItsPlace) {
    const QString a = QStringLiteral("/a.flac"), b = QStringLiteral("/b.flac");
    std::vector<TChapter> chapters = {{QStringLiteral("b2"), {}, 5, 0, b},
                                      {QStringLiteral("a1"), {}, 0, 9, a},
                                      {QStringLiteral("nan"), {}, std::nan(""), 0, a},
                                      {QStringLiteral("neg"), {}, -1, 0, a},
                                      {QStringLiteral("b1"), {}, 0, 0, b},
                                      {QStringLiteral("a2"), {}, 7, 0, a}};
    QStringList leftOut;
    // The callback gives each file's length. Returning 0 means not known, so nothing here can be
    // dropped for starting past the end.
    const std::vector<TChapter> tidy = TidyChapters(
        chapters, [](const QString&) { return 0.0; }, QStringLiteral("/list.cue"), &leftOut);
    ASSERT_EQ(tidy.size(), 4u);
    const char* order[] = {"b1", "b2", "a1", "a2"};
    const double ends[] = {5, 0, 7, 0};
    for (size_t i = 0; i < tidy.size(); ++i) {
        EXPECT_EQ(tidy[i].Title.toStdString(), order[i]);
        EXPECT_EQ(tidy[i].End, ends[i]) << order[i];
    }
    // NaN and a negative start are both reported as having no time, under their places in the
    // input, 3 and 4. The whole text is compared, because these lines are meant to be read as they
    // are.
    EXPECT_EQ(
        leftOut,
        QStringList({QStringLiteral("list.cue: chapter 3 (nan) has no time; it is left out."),
                     QStringLiteral("list.cue: chapter 4 (neg) has no time; it is left out.")}));
}

TEST(RecordingNamesTest, TheRecordingsEndingsAreKnownWithCaseIgnored) {
    for (const char* name :
         {"a.mp3", "b.FLAC", "c.ogg", "d.Opus", "e.m4a", "f.M4B", "g.wav", "h.mka", "/x.y/i.flac"})
        EXPECT_TRUE(IsRecordingName(QString::fromUtf8(name))) << name;
    // Only the ending of the last path part counts: a bare mp3 has no dot, x.mp3 is a folder here,
    // and d.mp3.bak ends in bak. A CUE sheet is not a recording by this test, although
    // ReadChapters accepts one.
    for (const char* name : {"a.avi", "b.cue", "c.txt", "mp3", "flac", "/x.mp3/y", "d.mp3.bak"})
        EXPECT_FALSE(IsRecordingName(QString::fromUtf8(name))) << name;
}

} // namespace
