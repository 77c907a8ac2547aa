// A folder of recordings read as a collection: its groups and their order,
// the titles from tags and names, the covers, the folder's identity, the
// per-file hook, and the folders and files that are left out.
#include "base/FolderScan.h"
#include "base/FolderCollection.h"
#include "base/FolderTags.h"
#include "base/Pathes.h"
#include "base/PlayerSession.h"
#include "platform/FileChecks.h"
#include "platform/HostPath.h"
#include "platform/RawFileNames.h"
#include "platform/Text1251.h"
#include "tests/base/CollectionFixture.h"
#include "tests/common/GstPipeline.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <taglib/flacfile.h>
#include <taglib/xiphcomment.h>
#include <thread>
#include <unistd.h>

namespace {

QString Tone() {
    return QStringLiteral("audiotestsrc wave=sine freq=440 samplesperbuffer=441 num-buffers=30 ! "
                          "audio/x-raw,rate=44100,channels=1 ! audioconvert");
}

// `tags` as taginject takes them: title=\"A b\",album=\"C\".
QString Into(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    return path;
}

QString TagInject(const QString& tags) {
    return tags.isEmpty() ? QString() : QStringLiteral(" ! taginject tags=\"%1\"").arg(tags);
}

void MakeMp3(const QString& path, const QString& tags = {}) {
    RunGstPipeline(
        Tone() + TagInject(tags) +
        QStringLiteral(" ! lamemp3enc ! id3v2mux ! filesink location=\"%1\"").arg(Into(path)));
}

// flacenc writes its comments before any tag reaches it: TagLib adds them.
void MakeFlac(const QString& path, const char* title, const char* album) {
    RunGstPipeline(Tone() +
                   QStringLiteral(" ! flacenc ! filesink location=\"%1\"").arg(Into(path)));
    TagLib::FLAC::File file(QFile::encodeName(path).constData());
    ASSERT_TRUE(file.isValid());
    file.xiphComment(true)->setTitle(TagLib::String(title, TagLib::String::UTF8));
    file.xiphComment(true)->setAlbum(TagLib::String(album, TagLib::String::UTF8));
    ASSERT_TRUE(file.save());
}

void MakeOpus(const QString& path, const QString& tags = {}) {
    RunGstPipeline(
        Tone() + QStringLiteral(" ! audioresample") + TagInject(tags) +
        QStringLiteral(" ! opusenc ! oggmux ! filesink location=\"%1\"").arg(Into(path)));
}

QByteArray Bytes4(char a, char b, char c, char d) {
    const char bytes[4] = {a, b, c, d};
    return QByteArray(bytes, 4);
}

QByteArray SyncSafe(quint32 v) {
    return Bytes4(char((v >> 21) & 0x7F), char((v >> 14) & 0x7F), char((v >> 7) & 0x7F),
                  char(v & 0x7F));
}

QByteArray Id3Frame(const char* id, const QByteArray& body) {
    const auto size = quint32(body.size());
    return QByteArray(id, 4) +
           Bytes4(char(size >> 24), char(size >> 16), char(size >> 8), char(size)) +
           QByteArray(2, '\0') + body;
}

// A JPEG made by GStreamer's encoder.
QByteArray MakeJpeg(const QString& path) {
    RunGstPipeline(QStringLiteral("videotestsrc num-buffers=1 ! video/x-raw,width=32,height=24 ! "
                                  "jpegenc ! filesink location=\"%1\"")
                       .arg(Into(path)));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QByteArray MakePng(const QString& path) {
    RunGstPipeline(QStringLiteral("videotestsrc num-buffers=1 ! video/x-raw,width=32,height=24 ! "
                                  "pngenc ! filesink location=\"%1\"")
                       .arg(Into(path)));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A FLAC file whose own picture block holds a PNG front cover.
QByteArray MakeFlacWithPng(const QString& path) {
    MakeFlac(path, "With a picture", "PNG");
    const QByteArray png = MakePng(path + QStringLiteral(".png"));
    QFile::remove(path + QStringLiteral(".png"));
    TagLib::FLAC::File file(QFile::encodeName(path).constData());
    EXPECT_TRUE(file.isValid());
    auto* picture = new TagLib::FLAC::Picture;
    picture->setType(TagLib::FLAC::Picture::FrontCover);
    picture->setMimeType("image/png");
    picture->setData(TagLib::ByteVector(png.constData(), static_cast<unsigned>(png.size())));
    file.addPicture(picture);
    EXPECT_TRUE(file.save());
    return png;
}

// An MP3 whose ID3v2.3 tag holds a title and a JPEG front cover.
QByteArray MakeMp3WithPicture(const QString& path, const QString& title) {
    const QString audio = path + QStringLiteral(".audio");
    RunGstPipeline(Tone() +
                   QStringLiteral(" ! lamemp3enc ! filesink location=\"%1\"").arg(Into(audio)));
    const QByteArray picture = MakeJpeg(path + QStringLiteral(".jpg"));
    const QByteArray apic = QByteArray(1, '\0') + QByteArray("image/jpeg", 11) +
                            QByteArray(1, '\x03') + QByteArray(1, '\0') + picture;
    const QByteArray tit2 = QByteArray(1, '\x03') + title.toUtf8();
    const QByteArray frames = Id3Frame("TIT2", tit2) + Id3Frame("APIC", apic);
    QFile in(audio);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    WriteHostFile(path, QByteArray("ID3\x03\x00\x00", 6) + SyncSafe(quint32(frames.size())) +
                            frames + in.readAll());
    QFile::remove(audio);
    QFile::remove(path + QStringLiteral(".jpg"));
    return picture;
}

std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (const TTrackRecord& r : Session().Tracks)
        titles.push_back(ToUnicode(r.Title).toStdString());
    return titles;
}

class FolderScanTest : public CollectionFixture {
  protected:
    TSessionScope Scope;
    QString Top() const { return Host("music/Моя музыка"); }
    QString At(const char* rel) const { return Top() + QLatin1Char('/') + QString::fromUtf8(rel); }

    // Loads the folder into the session as LoadCatalog does, then reads
    // every file's tags here and applies them in one batch.
    void LoadAndReadTags(const QString& folder) {
        SetPendingFolder(ScanFolderCollection(folder));
        ASSERT_TRUE(LoadPendingFolder());
        const TTagWork work = FolderTagWork();
        TTagBatch batch;
        for (size_t i = 0; i < work.Files.size(); ++i)
            batch.emplace_back(int32_t(i), ReadFileTags(work.Files[i], work.WithPicture[i]));
        ApplyFolderTags(work, batch);
    }
};

// Names alone order the groups and tracks: the top folder's own files first,
// then the sub-folders depth-first, numbers by value, case and script mixed.
TEST_F(FolderScanTest, GroupsAndTracksInNaturalOrder) {
    for (const char* rel :
         {"10 ten.mp3", "2 two.MP3", "Б.flac", "а.opus", "CD 10/1.mp3", "cd 3/b.wav", "cd 3/A.m4a",
          "CD 2/x.mp3", "CD 2/Deep/y.ogg", "Pictures/a.txt", "notes.txt"})
        WriteHostFile(At(rel), "not audio");
    const TFolderScanResult scan = TFolderScan(Top()).Run();
    std::vector<std::string> files, groups;
    for (const TFolderFile& f : scan.Files)
        files.push_back(f.Relative.toStdString());
    for (const TFolderGroup& g : scan.Groups)
        groups.push_back(g.Name.toStdString());
    EXPECT_EQ(files, (std::vector<std::string>{"2 two.MP3", "10 ten.mp3", "а.opus", "Б.flac",
                                               "CD 2/x.mp3", "CD 2/Deep/y.ogg", "cd 3/A.m4a",
                                               "cd 3/b.wav", "CD 10/1.mp3"}));
    EXPECT_EQ(groups, (std::vector<std::string>{"Моя музыка", "CD 2", "Deep", "cd 3", "CD 10"}));

    const TFolderCatalog catalog = FolderRecords(scan);
    ASSERT_EQ(catalog.Records.size(), 9u);
    EXPECT_EQ(catalog.Records[4].MediaPath, "CD 2\\x.mp3"); // with its extension
    EXPECT_EQ(ToUnicode(catalog.Records[2].Title).toStdString(), "а");
    EXPECT_EQ(ToUnicode(catalog.Records[4].GroupName).toStdString(), "CD 2");
    for (size_t i = 0; i < catalog.Records.size(); ++i)
        EXPECT_EQ(catalog.Records[i].RecNo, i);
}

TEST_F(FolderScanTest, NaturalOrderOfNames) {
    QStringList names = {QStringLiteral("track 10"), QStringLiteral("Track 9"), QStringLiteral("b"),
                         QStringLiteral("A"),        QStringLiteral("Я"),       QStringLiteral("ё"),
                         QStringLiteral("2"),        QStringLiteral("10")};
    TNaturalOrder().Sort(names);
    EXPECT_EQ(names.join(QLatin1Char('|')).toStdString(), "2|10|A|b|Track 9|track 10|ё|Я");
}

// The tags name the tracks and the groups, the file names stand where a tag
// is missing or the file is no audio at all; covers come from the folder's
// picture or the first file's embedded one.
TEST_F(FolderScanTest, TitlesFromTagsAndNamesAndCovers) {
    MakeMp3(At("01 first.mp3"),
            QStringLiteral("title=\\\"Первая песня\\\",album=\\\"Большой "
                           "альбом\\\",artist=\\\"Хор\\\",track-number=(uint)1"));
    MakeMp3(At("02 second.mp3"));
    WriteHostFile(At("03 broken.mp3"), "this is no MPEG audio at all");
    const QByteArray folderCover = MakeJpeg(At("cover.jpg"));
    MakeFlac(At("Disc 2/01.flac"), "Flac title", "Второй");
    MakeOpus(At("Disc 2/02.opus"), QStringLiteral("title=\\\"Opus title\\\""));
    const QByteArray embedded = MakeMp3WithPicture(At("Disc 3/01.mp3"), QStringLiteral("Картинка"));

    LoadAndReadTags(Top());
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Первая песня", "02 second", "03 broken",
                                                  "Flac title", "Opus title", "Картинка"}));
    EXPECT_EQ(ToUnicode(Session().Tracks[0].GroupName).toStdString(), "Большой альбом");
    EXPECT_EQ(ToUnicode(Session().Tracks[2].GroupName).toStdString(), "Большой альбом");
    EXPECT_EQ(ToUnicode(Session().Tracks[4].GroupName).toStdString(), "Второй");
    EXPECT_EQ(ToUnicode(Session().Tracks[5].GroupName).toStdString(), "Disc 3");
    EXPECT_EQ(Session().Folder.Tags[0].Artist.toStdString(), "Хор");
    EXPECT_EQ(Session().Folder.Tags[0].TrackNumber, 1);

    EXPECT_EQ(ReadHostFile(ToHostPath(FolderCoverPath(1))), folderCover);
    EXPECT_EQ(FolderCoverPath(3), ""); // neither a picture file nor an embedded one
    EXPECT_EQ(ReadHostFile(ToHostPath(FolderCoverPath(5))), embedded);
    EXPECT_TRUE(ToHostPath(FolderCoverPath(5)).startsWith(Host("settings")));
}

// A folder's cover may be a PNG beside the recordings or one a file embeds;
// the embedded one's copy is named for what it is.
TEST_F(FolderScanTest, APngCoverFileOrAnEmbeddedPngIsTheGroupsCover) {
    MakeFlac(At("A/01.flac"), "A", "A");
    const QByteArray beside = MakePng(At("A/Folder.PNG"));
    const QByteArray embedded = MakeFlacWithPng(At("B/01.flac"));
    LoadAndReadTags(Top());
    ASSERT_EQ(Session().Tracks.size(), 2u);
    EXPECT_EQ(ReadHostFile(ToHostPath(FolderCoverPath(0))), beside);
    const std::string copy = FolderCoverPath(1);
    EXPECT_TRUE(QString::fromStdString(copy).endsWith(QStringLiteral(".png"))) << copy;
    EXPECT_EQ(ReadHostFile(ToHostPath(copy)), embedded);
}

// The reader hands its answers over on the thread it lives on, in batches,
// and a new start drops what the one before still had on its way.
TEST_F(FolderScanTest, TagsAreReadOnAWorker) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    for (int i = 0; i < 2; ++i)
        MakeMp3(At(QStringLiteral("%1.mp3").arg(i).toUtf8().constData()),
                QStringLiteral("title=T%1").arg(i));
    const QByteArray picture = MakeMp3WithPicture(At("2.mp3"), QStringLiteral("T2"));
    std::vector<QString> files = {At("0.mp3"), At("1.mp3"), At("2.mp3")};
    TFolderTagReader reader;
    std::vector<std::pair<int32_t, QString>> told;
    std::vector<TFileTags> tags;
    bool finished = false;
    reader.Told = [&](const TTagBatch& batch) {
        for (const auto& [index, t] : batch) {
            told.emplace_back(index, t.Title);
            tags.push_back(t);
        }
    };
    reader.Finished = [&] { finished = true; };
    reader.Start(files, {});
    // The first reading's answers never come; the picture is kept on the
    // worker, not on this thread.
    std::optional<std::thread::id> keptOn;
    QByteArray kept;
    reader.Start(files, {false, false, true}, [&](int32_t index, const QByteArray& bytes) {
        keptOn = std::this_thread::get_id();
        kept = bytes;
        return "picture " + std::to_string(index);
    });
    QElapsedTimer since;
    since.start();
    while (!finished && since.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_TRUE(finished);
    EXPECT_FALSE(reader.Running());
    ASSERT_EQ(told.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(told[size_t(i)].first, i);
        EXPECT_EQ(told[size_t(i)].second.toStdString(), "T" + std::to_string(i));
    }
    ASSERT_TRUE(keptOn.has_value());
    EXPECT_NE(*keptOn, std::this_thread::get_id());
    EXPECT_EQ(kept, picture);
    EXPECT_EQ(tags[2].PictureFile, "picture 2");
    EXPECT_TRUE(tags[2].Picture.isEmpty());
    EXPECT_TRUE(tags[0].PictureFile.empty());
}

// Renaming the folder or moving it keeps its identity: the folder's own
// settings are found again. A recording more makes it another folder.
TEST_F(FolderScanTest, IdentityFollowsTheContentsNotThePlace) {
    WriteHostFile(At("a.mp3"), "1");
    WriteHostFile(At("Sub/b.flac"), "22");
    const std::string before = FolderIdentity(TFolderScan(Top()).Run());
    EXPECT_EQ(before.size(), 20u);
    const QString moved = Host("elsewhere/Renamed");
    QDir().mkpath(Host("elsewhere"));
    ASSERT_TRUE(QDir().rename(Top(), moved));
    EXPECT_EQ(FolderIdentity(TFolderScan(moved).Run()), before);
    WriteHostFile(moved + QStringLiteral("/Sub/b.flac"), "333"); // another size
    EXPECT_NE(FolderIdentity(TFolderScan(moved).Run()), before);
}

// A folder's CUE sheets are listed with its group, not as recordings.
TEST_F(FolderScanTest, AFoldersSheetsAreListedWithItsGroup) {
    WriteHostFile(At("album.flac"), "1");
    WriteHostFile(At("b 10.cue"), "x");
    WriteHostFile(At("B 2.CUE"), "x");
    WriteHostFile(At("Sub/c.mp3"), "2");
    const TFolderScanResult scan = TFolderScan(Top()).Run();
    ASSERT_EQ(scan.Groups.size(), 2u);
    EXPECT_EQ(scan.Groups[0].Sheets, (QStringList{At("B 2.CUE"), At("b 10.cue")}));
    EXPECT_TRUE(scan.Groups[1].Sheets.isEmpty());
    EXPECT_EQ(scan.Files.size(), 2u);
}

// The hook a chapter reader takes: one file may give several tracks, each
// naming the same file.
TEST_F(FolderScanTest, AFileMayGiveSeveralTracks) {
    WriteHostFile(At("a.mp3"), "1");
    WriteHostFile(At("book.m4b"), "2");
    WriteHostFile(At("c.mp3"), "3");
    const TFolderCatalog catalog =
        FolderRecords(TFolderScan(Top()).Run(), [](const TFolderFile& file, const TFolderGroup&,
                                                   const TTrackRecord& whole, QStringList*) {
            std::vector<TTrackRecord> tracks;
            if (file.Relative.endsWith(QStringLiteral(".m4b")))
                for (int i = 0; i < 2; ++i) {
                    TTrackRecord chapter = whole;
                    chapter.Title = "Chapter " + std::to_string(i + 1);
                    chapter.StartPos = 10.0 * i;
                    chapter.EndPos = 10.0 * (i + 1);
                    tracks.push_back(chapter);
                }
            return tracks;
        });
    ASSERT_EQ(catalog.Records.size(), 4u);
    EXPECT_EQ(catalog.FileOfRecord, (std::vector<int32_t>{0, 1, 1, 2}));
    EXPECT_EQ(catalog.Records[2].MediaPath, "book.m4b");
    EXPECT_EQ(catalog.Records[2].StartPos, 10.0);
    EXPECT_EQ(catalog.Records[3].RecNo, 3);
    EXPECT_EQ(catalog.Records[3].Title, "c");
}

// More folders than a group number counts: two groups side by side always
// differ, so each folder stays a group of its own.
TEST_F(FolderScanTest, MoreThan256FoldersStayApart) {
    for (int i = 0; i < 300; ++i)
        WriteHostFile(At(QStringLiteral("F%1/a.mp3").arg(i).toUtf8().constData()), "x");
    const TFolderCatalog catalog = FolderRecords(TFolderScan(Top()).Run());
    ASSERT_EQ(catalog.Records.size(), 300u);
    for (size_t i = 1; i < catalog.Records.size(); ++i)
        EXPECT_NE(catalog.Records[i].GroupNo, catalog.Records[i - 1].GroupNo) << i;
    EXPECT_EQ(ToUnicode(catalog.Records[299].GroupName).toStdString(), "F299");
}

// What cannot be a recording is left out without a hang: a link back up, a
// FIFO with an audio name (never opened), a name that is not UTF-8, two
// names sharing one path text. A name outside Windows-1251 is still found
// by its path text.
TEST_F(FolderScanTest, BadEntriesAreLeftOut) {
    WriteHostFile(At("ok.mp3"), "x");
    WriteHostFile(At("Beyoncé – 周.mp3"), "y");
    WriteHostFile(At("Twins/é.mp3"), "1");
    WriteHostFile(At("Twins/è.mp3"), "2");
    ASSERT_EQ(
        ::symlink(QFile::encodeName(Top()).constData(), QFile::encodeName(At("loop")).constData()),
        0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(At("pipe.mp3")).constData(), 0600), 0);
    const QByteArray raw = QFile::encodeName(Top()) + "/\xcf\xe5\xf1\xed\xff.mp3"; // Windows-1251
    const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);

    const TFolderScanResult scan = TFolderScan(Top()).Run();
    std::vector<std::string> files;
    for (const TFolderFile& f : scan.Files)
        files.push_back(f.Relative.toStdString());
    EXPECT_EQ(files, (std::vector<std::string>{"Beyoncé – 周.mp3", "ok.mp3"}));
    EXPECT_EQ(scan.Groups.size(), 1u);
    EXPECT_GE(scan.LeftOut.size(), 4) << scan.LeftOut.join(QLatin1Char('\n')).toStdString();

    // The FIFO answers no tags at once instead of waiting for a writer.
    EXPECT_TRUE(ReadFileTags(At("pipe.mp3"), true).Title.isEmpty());

    SetPendingFolder(ScanFolderCollection(Top()));
    ASSERT_TRUE(LoadPendingFolder());
    SetCollectionFolder(FromHostPath(Top()));
    const std::string found = LocateInFolder(Session().MediaFolder, TrackFileName(0));
    ASSERT_FALSE(found.empty()) << Session().Tracks[0].MediaPath;
    EXPECT_EQ(ToHostPath(found).toStdString(), At("Beyoncé – 周.mp3").toStdString());
    SetCollectionFolder("");
    ::unlink(raw.constData()); // a name the temporary folder's removal cannot give
}

// A folder whose own name is not UTF-8 (copied from an old disc) is read
// through the name the system gives it, and its recordings are found.
TEST_F(FolderScanTest, ATopFolderNamedInAnotherEncodingIsRead) {
    const QByteArray raw = QFile::encodeName(Host("music")) + "/\xc0\xeb\xfc\xe1\xee\xec";
    QDir().mkpath(Host("music"));
    ASSERT_EQ(::mkdir(raw.constData(), 0700), 0);
    const int fd = ::open((raw + "/01.mp3").constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "x", 1), 1);
    ::close(fd);
    const QString top = HostPathFromBytes(raw);
    ASSERT_TRUE(top.startsWith(QStringLiteral("/proc/self/fd/"))) << top.toStdString();
    SetPendingFolder(ScanFolderCollection(top));
    ASSERT_TRUE(LoadPendingFolder());
    ASSERT_EQ(Session().Tracks.size(), 1u);
    SetCollectionFolder(FromHostPath(top));
    const std::string found = LocateInFolder(Session().MediaFolder, TrackFileName(0));
    EXPECT_FALSE(found.empty());
    EXPECT_EQ(ReadHostFile(ToHostPath(found)), QByteArray("x"));
    SetCollectionFolder("");
    ::unlink((raw + "/01.mp3").constData());
    ::rmdir(raw.constData());
}

// A folder without a recording is no collection: nothing is pending and
// nothing loaded is replaced.
TEST_F(FolderScanTest, AFolderOfNoRecordingsIsNoCollection) {
    WriteHostFile(At("notes.txt"), "x");
    WriteHostFile(At("Empty/cover.jpg"), "x");
    ASSERT_EQ(::mkfifo(QFile::encodeName(At("pipe.flac")).constData(), 0600), 0);
    const TFolderLoad load = ScanFolderCollection(Top());
    EXPECT_FALSE(load.Folder.Loaded());
    EXPECT_TRUE(load.Records.empty());
    SetPendingFolder(ScanFolderCollection(Top()));
    EXPECT_FALSE(FolderPending());
    EXPECT_FALSE(LoadPendingFolder());
    EXPECT_TRUE(ScanFolderCollection(Host("no such folder")).Records.empty());
}

} // namespace
