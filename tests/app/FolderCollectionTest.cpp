// A folder of recordings opened as the collection, on the whole window set:
// loaded and played through the null sink, its titles filled in from the
// tags, its own settings kept and found again after the folder moved, the
// open routes of a file and a drop, and what is not a collection.
#include "WindowSetFixture.h"

#include "app/PlayerApplication.h"
#include "app/PlayerWindows.h"
#include "base/PlayMode.h"
#include "base/PlayerSession.h"
#include "base/Settings.h"
#include "catalog/CatalogWindow.h"
#include "controls/MessageBox.h"
#include "controls/SpeedButton.h"
#include "core/MainWindow.h"
#include "core/SkinLabel.h"
#include "core/VolumeFiles.h"
#include "platform/Executable.h"
#include "platform/Text1251.h"
#include "playback/MediaOutputWindow.h"
#include "tests/common/AudioFiles.h"
#include "tests/common/EnvGuard.h"
#include "tests/common/FixtureFiles.h"
#include "tests/common/GstPipeline.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

namespace {

void MakeTaggedMp3(const QString& path, const QString& title, double seconds = 2) {
    QDir().mkpath(QFileInfo(path).path());
    RunGstPipeline(
        QStringLiteral("audiotestsrc wave=sine freq=440 samplesperbuffer=441 "
                       "num-buffers=%1 ! audio/x-raw,rate=44100,channels=1 ! "
                       "audioconvert ! taginject tags=\"title=\\\"%2\\\",artist=\\\"Хор\\\"\" ! "
                       "lamemp3enc ! id3v2mux ! filesink location=\"%3\"")
            .arg(qRound(seconds * 100))
            .arg(title, path));
}

class FolderCollectionTest : public TWindowSetFixture {
  protected:
    void SetUp() override {
        TWindowSetFixture::SetUp();
        if (!HasFatalFailure())
            Start();
    }

    // Two recordings of the top folder, one of a sub-folder.
    QString MakeAlbum(const char* name) {
        const QString top = Root.filePath(QString::fromUtf8(name));
        MakeTaggedMp3(top + QStringLiteral("/01 один.mp3"), QStringLiteral("Первая"));
        MakeTaggedMp3(top + QStringLiteral("/2.mp3"), QStringLiteral("Вторая"));
        MakeTaggedMp3(top + QStringLiteral("/Bonus/10.mp3"), QStringLiteral("Третья"));
        return top;
    }

    // Opens as the desktop's routes do and waits for the folder's names to
    // be read (on a worker) and the load that follows.
    void Open(const QString& path) {
        Windows->LoadCopiedCollection(path);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Windows->FolderScanner()->Running(); }, 5000));
    }
    TMainForm& Main() { return *Windows->MainForm(); }
    TMediaEngine& Engine() { return *Windows->VidOutForm()->ActiveMovie1; }
    TCatalogTree& Tree() { return Windows->CatForm()->Catalog(); }
    bool WaitPlaying() {
        return QTest::qWaitFor([this] { return Engine().PlayState() == TMediaEngine::psPlaying; },
                               5000);
    }
    std::string NodeText(int32_t track) {
        const TTreeNode* node = Tree().FindTrackNode(track);
        return node ? ToUnicode(node->Text()).toStdString() : std::string("(none)");
    }
};

TEST_F(FolderCollectionTest, AFolderOfRecordingsLoadsPlaysAndTakesItsTitlesFromTheTags) {
    const QString top = MakeAlbum("Альбом");
    Open(top);
    ASSERT_TRUE(Session().CatalogLoaded);
    ASSERT_EQ(Session().Tracks.size(), 3u);
    EXPECT_EQ(Tree().Nodes().RootCount(), 2);
    EXPECT_EQ(ToUnicode(Tree().Nodes().Root(0)->Text()).toStdString(), "Альбом");
    EXPECT_EQ(ToUnicode(Tree().Nodes().Root(1)->Text()).toStdString(), "Bonus");
    EXPECT_EQ(Session().CurrentTrack, 0) << "a folder starts at its first recording";
    ASSERT_TRUE(WaitPlaying());
    EXPECT_EQ(Engine().FileName(), top + QStringLiteral("/01 один.mp3"));
    // The names at once, the tags' titles as they are read.
    ASSERT_TRUE(QTest::qWaitFor([this] { return NodeText(2) == "Третья"; }, 5000)) << NodeText(2);
    EXPECT_EQ(NodeText(0), "Первая");
    EXPECT_EQ(Session().Folder.Tags[1].Artist.toStdString(), "Хор");
    // The per-volume files of the player's own key on the folder's identity.
    EXPECT_EQ(Session().IniFileName, kFolderIniName);
    EXPECT_EQ(Session().VolumeSection, Session().Folder.Identity);
    EXPECT_EQ(LoadedVolumeKey(), "folder " + Session().Folder.Identity);

    QTest::mouseClick(Main().NextBtn, Qt::LeftButton);
    EXPECT_EQ(Session().CurrentTrack, 1);
    ASSERT_TRUE(WaitPlaying());
    EXPECT_EQ(Engine().FileName(), top + QStringLiteral("/2.mp3"));
    QTest::mouseClick(Main().RepeatBtn, Qt::LeftButton);
    Main().MediaPlayer1Notify(); // the end of the track: repeat current
    EXPECT_EQ(Session().CurrentTrack, 1);
    QTest::mouseClick(Main().RepAllBtn, Qt::LeftButton);
    Main().MediaPlayer1Notify();
    EXPECT_EQ(Session().CurrentTrack, 2) << "on into the sub-folder's group";
    QTest::mouseClick(Main().PrevBtn, Qt::LeftButton);
    EXPECT_EQ(Session().CurrentTrack, 1);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

// The checks, the play mode and where the listener left off live in the
// player's own file of the folder; moved and renamed, the folder finds them.
TEST_F(FolderCollectionTest, TheFoldersOwnSettingsAreFoundAgainAfterAMove) {
    const QString top = MakeAlbum("Книга");
    Open(top);
    ASSERT_TRUE(WaitPlaying());
    const std::string identity = Session().Folder.Identity;
    Tree().FindTrackNode(1)->SetChecked(false);
    QTest::mouseClick(Main().RepDiskBtn, Qt::LeftButton);
    QTest::mouseClick(Main().NextBtn, Qt::LeftButton);
    ASSERT_EQ(Session().CurrentTrack, 2) << "the unchecked track is passed by";
    ASSERT_TRUE(WaitPlaying());
    Main().close();
    const QString settings =
        Config + QStringLiteral("/folders/") + QString::fromStdString(identity);
    EXPECT_TRUE(QFile::exists(settings + QStringLiteral(".ini")));
    EXPECT_TRUE(QFile::exists(settings + QStringLiteral(".lst")));
    EXPECT_FALSE(QFile::exists(top + QStringLiteral("/Favorites.lst"))) << "nothing in the folder";

    const QString moved = Root.filePath(QStringLiteral("elsewhere/Другое имя"));
    ASSERT_TRUE(QDir().mkpath(Root.filePath(QStringLiteral("elsewhere"))));
    ASSERT_TRUE(QDir().rename(top, moved));
    Restart();
    Open(moved);
    ASSERT_TRUE(Session().CatalogLoaded);
    EXPECT_EQ(Session().Folder.Identity, identity);
    EXPECT_FALSE(Tree().FindTrackNode(1)->Checked());
    EXPECT_TRUE(Tree().FindTrackNode(0)->Checked());
    EXPECT_EQ(Session().CurrentTrack, 2) << "resumed where the listener left off";
    EXPECT_EQ(Session().PlayMode, pmRepeatGroup);
    ASSERT_TRUE(WaitPlaying());
    EXPECT_EQ(Engine().FileName(), moved + QStringLiteral("/Bonus/10.mp3"));
}

// A recording opens its folder and plays from it; a drop on any window opens
// what it names.
TEST_F(FolderCollectionTest, ARecordingOrADropOpensItsFolder) {
    const QString top = MakeAlbum("Сборник");
    Open(top + QStringLiteral("/2.mp3"));
    ASSERT_TRUE(Session().CatalogLoaded);
    EXPECT_EQ(Session().Tracks.size(), 3u);
    EXPECT_EQ(Session().CurrentTrack, 1);
    ASSERT_TRUE(WaitPlaying());

    for (QWidget* window :
         {static_cast<QWidget*>(Windows->CatForm()), static_cast<QWidget*>(Windows->MainForm())}) {
        EXPECT_TRUE(window->acceptDrops());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(top + QStringLiteral("/Bonus/10.mp3"))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &drop);
        ASSERT_TRUE(QTest::qWaitFor([] { return Session().Tracks.size() == 1; }, 3000));
        EXPECT_EQ(Session().CurrentTrack, 0);
        Open(top);
    }
    // Other files, text or a web address open nothing.
    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(top + QStringLiteral("/cover.txt")),
                   QUrl(QStringLiteral("https://example.org/a.mp3"))});
    WriteHostFile(top + QStringLiteral("/cover.txt"), "x");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Windows->CatForm(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

// A folder of no recordings is told and changes nothing; a copied disc
// stays a disc whatever else its folder holds.
TEST_F(FolderCollectionTest, WhatIsNoFolderCollection) {
    const QString top = MakeAlbum("Диск");
    Open(top);
    ASSERT_TRUE(Session().CatalogLoaded);
    const QString empty = Root.filePath(QStringLiteral("empty"));
    WriteHostFile(empty + QStringLiteral("/notes.txt"), "x");
    WriteHostFile(empty + QStringLiteral("/Pictures/cover.jpg"), "x");
    Open(empty);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(empty)) << Messages[0].toStdString();
    EXPECT_TRUE(Session().CatalogLoaded);
    EXPECT_EQ(Session().Tracks.size(), 3u);
    EXPECT_EQ(ToUnicode(Session().Tracks[0].MediaPath).toStdString(), "01 один.mp3");

    const std::vector<TTestTrack> disc = {{1, "Книга", "Глава", "Book\\01", 2}};
    const QString copied = Root.filePath(QStringLiteral("copied"));
    WriteCollection(copied, 1, "Copied", disc, false);
    MakeTaggedMp3(copied + QStringLiteral("/extra.mp3"), QStringLiteral("Лишняя"));
    Open(copied);
    ASSERT_EQ(Session().Tracks.size(), 1u);
    EXPECT_FALSE(Session().Folder.Loaded());
    EXPECT_EQ(Session().Tracks[0].MediaPath, "Book\\01");
    EXPECT_EQ(Session().IniFileName, "Copied");
    ASSERT_TRUE(WaitPlaying());
    EXPECT_TRUE(Engine().FileName().endsWith(QStringLiteral("/MP3/Book/01.mp3")));
}

// A folder is on no disc: a disc that comes or goes leaves its playback as
// the listener left it.
TEST_F(FolderCollectionTest, ADiscComingOrGoingLeavesAFoldersPlaybackAlone) {
    const QString top = MakeAlbum("Папка");
    Open(top);
    ASSERT_TRUE(WaitPlaying());
    QTest::mouseClick(Main().PauseBtn, Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Engine().PlayState() == TMediaEngine::psPaused; }, 3000));
    // A disc of volume 0, the folder's own number: the watch takes it for
    // the loaded volume come back.
    const QString disc = Root.filePath(QStringLiteral("disc0"));
    WriteCollection(disc, 0, "Disc0", {{1, "Книга", "Глава", "Book\\01", 2}});
    Env.Set("MP3PLAYER_DRIVES", (QStringLiteral("d=") + disc).toUtf8());
    ASSERT_TRUE(QTest::qWaitFor([this] { return Main().DiscSeen(); }, 3000));
    QTest::qWait(300);
    EXPECT_EQ(Engine().PlayState(), TMediaEngine::psPaused) << "not played on by the disc";
    QTest::mouseClick(Main().PlayBtn, Qt::LeftButton);
    ASSERT_TRUE(WaitPlaying());
    Env.Set("MP3PLAYER_DRIVES",
            (QStringLiteral("d=") + Root.filePath(QStringLiteral("no-disc"))).toUtf8());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Main().DiscSeen(); }, 3000));
    QTest::qWait(300);
    EXPECT_EQ(Engine().PlayState(), TMediaEngine::psPlaying) << "not paused by the disc";
    EXPECT_TRUE(Session().Folder.Loaded());
}

// A file with an audio name that holds no audio is told as a broken track
// of a disc is, and Next goes on past it.
TEST_F(FolderCollectionTest, AFileThatIsNoAudioIsToldAndPassedBy) {
    const QString top = Root.filePath(QStringLiteral("broken"));
    WriteHostFile(top + QStringLiteral("/01 broken.mp3"), QByteArray(4096, 'x'));
    MakeTaggedMp3(top + QStringLiteral("/02 good.mp3"), QStringLiteral("Хорошая"));
    Open(top);
    ASSERT_TRUE(Session().CatalogLoaded);
    EXPECT_EQ(Session().CurrentTrack, 0);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return Main().Label1->toolTip().contains(QStringLiteral("01 broken.mp3")); },
        5000))
        << Main().Label1->toolTip().toStdString();
    EXPECT_TRUE(Messages.isEmpty()) << "no message box for a broken track";
    QTest::mouseClick(Main().NextBtn, Qt::LeftButton);
    EXPECT_EQ(Session().CurrentTrack, 1);
    EXPECT_TRUE(WaitPlaying());
}

// A FLAC album of `seconds` with a CUE sheet: its tracks start at `starts`
// (seconds, on the sheet's 1/75 s frames).
QString MakeSheetAlbum(const QString& top, double seconds, const std::vector<double>& starts) {
    QDir().mkpath(top);
    MakeTone(top + QStringLiteral("/album.flac"), TAudioFormat::Flac, seconds);
    QByteArray sheet = "FILE \"album.flac\" WAVE\n";
    for (size_t i = 0; i < starts.size(); ++i) {
        const int frames = qRound(starts[i] * 75);
        sheet += QStringLiteral("  TRACK %1 AUDIO\n    TITLE \"Part %2\"\n"
                                "    INDEX 01 %3:%4:%5\n")
                     .arg(i + 1, 2, 10, QLatin1Char('0'))
                     .arg(i + 1)
                     .arg(frames / 75 / 60, 2, 10, QLatin1Char('0'))
                     .arg(frames / 75 % 60, 2, 10, QLatin1Char('0'))
                     .arg(frames % 75, 2, 10, QLatin1Char('0'))
                     .toUtf8();
    }
    WriteHostFile(top + QStringLiteral("/album.cue"), sheet);
    return top;
}

// A chapter starts at its own start, ends exactly at its end, and the next
// chapter of the file plays on from there without a seek.
TEST_F(FolderCollectionTest, AChapterPlaysFromItsStartToItsExactEndAndTheNextPlaysOn) {
    const QString top = MakeSheetAlbum(Root.filePath(QStringLiteral("sheet")), 6, {0, 1.6, 3, 4.4});
    Open(top);
    ASSERT_TRUE(Session().CatalogLoaded);
    ASSERT_EQ(Session().Tracks.size(), 4u);
    EXPECT_EQ(NodeText(2), "Part 3");
    ASSERT_TRUE(WaitPlaying());
    double changedAt = -1;
    std::vector<double> seeks;
    QObject::connect(&Session(), &TPlayerSession::TrackChanged, Windows->MainForm(),
                     [&](int32_t) { changedAt = Engine().CurrentPosition(); });
    QObject::connect(&Session(), &TPlayerSession::Seeked, Windows->MainForm(),
                     [&](double to) { seeks.push_back(to); });
    Windows->CatForm()->fcTreeView1DblClick(Tree().FindTrackNode(2));
    EXPECT_EQ(Session().CurrentTrack, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seeks.empty(); }, 3000));
    EXPECT_EQ(seeks, std::vector<double>{3.0}) << "to the chapter's start, not the file's";
    ASSERT_TRUE(QTest::qWaitFor([this] { return Engine().CurrentPosition() >= 3.0; }, 3000));
    EXPECT_LT(Engine().CurrentPosition(), 3.5);
    ASSERT_TRUE(QTest::qWaitFor([] { return Session().CurrentTrack == 3; }, 4000));
    EXPECT_GE(changedAt, 4.4 - 0.001);
    EXPECT_LT(changedAt, 4.4 + 0.03) << "the chapter ends at its end, not at the next second";
    EXPECT_EQ(seeks.size(), 1u) << "the next chapter plays on without a seek";
    EXPECT_EQ(Engine().FileName(), top + QStringLiteral("/album.flac"));
    EXPECT_EQ(NodeText(Session().CurrentTrack), "Part 4");
    // A seek back into the second chapter makes it the current track where
    // the file stands.
    Engine().SetCurrentPosition(2.0);
    ASSERT_TRUE(QTest::qWaitFor([] { return Session().CurrentTrack == 1; }, 3000));
    EXPECT_EQ(seeks.back(), 2.0);
    EXPECT_EQ(seeks.size(), 2u) << "no seek to the chapter's start";
    EXPECT_LT(Engine().CurrentPosition(), 2.5);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

// Next and Prev go chapter by chapter, each from its start; on repeat, a
// chapter's end takes it back to its own start.
TEST_F(FolderCollectionTest, NextPrevAndRepeatKeepToTheChapters) {
    const QString top = MakeSheetAlbum(Root.filePath(QStringLiteral("modes")), 6, {0, 1.6, 3, 4.4});
    Open(top);
    ASSERT_TRUE(WaitPlaying());
    std::vector<double> seeks;
    QObject::connect(&Session(), &TPlayerSession::Seeked, Windows->MainForm(),
                     [&](double to) { seeks.push_back(to); });
    struct TStep {
        TMyFlatSpeedButton* TMainForm::*Button;
        int32_t Track;
        double Start;
    } const steps[] = {{&TMainForm::NextBtn, 1, 1.6},
                       {&TMainForm::NextBtn, 2, 3.0},
                       {&TMainForm::PrevBtn, 1, 1.6}};
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Track);
        seeks.clear();
        QTest::mouseClick(Main().*step.Button, Qt::LeftButton);
        EXPECT_EQ(Session().CurrentTrack, step.Track);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !seeks.empty(); }, 3000));
        EXPECT_EQ(seeks.front(), step.Start);
    }
    QTest::mouseClick(Main().RepeatBtn, Qt::LeftButton);
    seeks.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seeks.empty(); }, 3000)) << "the chapter's end";
    EXPECT_EQ(seeks.front(), 1.6) << "back to its own start";
    EXPECT_EQ(Session().CurrentTrack, 1);
    EXPECT_GE(Engine().CurrentPosition(), 1.6);
    EXPECT_LT(Engine().CurrentPosition(), 2.2);
}

// Where the listener left off within a chapter is where the next run starts.
TEST_F(FolderCollectionTest, AChapterResumesWithinItself) {
    const QString top = MakeSheetAlbum(Root.filePath(QStringLiteral("book")), 20, {0, 5, 12});
    Open(top);
    ASSERT_TRUE(WaitPlaying());
    Windows->CatForm()->fcTreeView1DblClick(Tree().FindTrackNode(1));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Engine().CurrentPosition() >= 5.0; }, 3000));
    Engine().SetCurrentPosition(10);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Engine().CurrentPosition() >= 10.0; }, 3000));
    Main().close();
    Restart();
    Open(top);
    ASSERT_TRUE(Session().CatalogLoaded);
    EXPECT_EQ(Session().CurrentTrack, 1);
    ASSERT_TRUE(WaitPlaying());
    EXPECT_GE(Engine().CurrentPosition(), 6.9) << "a few seconds back, within the chapter";
    EXPECT_LT(Engine().CurrentPosition(), 8.0);
    // Left off just past the chapter's start: the step back stops at it.
    Engine().SetCurrentPosition(6);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Engine().CurrentPosition() >= 6.0; }, 3000));
    Main().close();
    Restart();
    Open(top);
    EXPECT_EQ(Session().CurrentTrack, 1);
    ASSERT_TRUE(WaitPlaying());
    EXPECT_GE(Engine().CurrentPosition(), 5.0) << "not into the chapter before";
    EXPECT_LT(Engine().CurrentPosition(), 5.6);
}

// A sheet's chapter over a file that is not there is left out, and the load
// says so once.
TEST_F(FolderCollectionTest, ASheetsMissingFileIsToldOnceAfterTheLoad) {
    const QString top = Root.filePath(QStringLiteral("missing"));
    MakeSheetAlbum(top, 2, {0, 1});
    QByteArray sheet = ReadHostFile(top + QStringLiteral("/album.cue"));
    sheet += "FILE \"gone.flac\" WAVE\n  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n"
             "FILE \"lost.flac\" WAVE\n  TRACK 04 AUDIO\n    INDEX 01 00:00:00\n";
    WriteHostFile(top + QStringLiteral("/album.cue"), sheet);
    Open(top);
    ASSERT_TRUE(Session().CatalogLoaded);
    EXPECT_EQ(Session().Tracks.size(), 2u);
    ASSERT_EQ(Messages.size(), 1) << Messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("gone.flac"))) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("lost.flac"))) << Messages[0].toStdString();
    EXPECT_TRUE(WaitPlaying()) << "the rest plays";
}

// A folder's cover.png shows in the catalog window; a damaged one is told
// once by name, no cover shows, and the folder plays on.
TEST_F(FolderCollectionTest, APngCoverIsShownAndADamagedOneTold) {
    const QString good = Root.filePath(QStringLiteral("png"));
    MakeTaggedMp3(good + QStringLiteral("/01.mp3"), QStringLiteral("Первая"));
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(good + QStringLiteral("/cover.png"), "PNG"));
    Open(good);
    ASSERT_TRUE(Session().CatalogLoaded);
    TCatForm2& catalog = *Windows->CatForm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalog.HasCover(); }, 5000));
    const QImage shown = catalog.Image1->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();

    const QString damaged = Root.filePath(QStringLiteral("damaged"));
    MakeTaggedMp3(damaged + QStringLiteral("/01.mp3"), QStringLiteral("Первая"));
    WriteHostFile(damaged + QStringLiteral("/cover.png"),
                  QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(200, 'x'));
    Open(damaged);
    ASSERT_TRUE(Session().CatalogLoaded);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Messages.isEmpty(); }, 5000));
    EXPECT_EQ(Messages.size(), 1) << Messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Messages.front().contains(QStringLiteral("cover.png")))
        << Messages.front().toStdString();
    EXPECT_FALSE(catalog.HasCover());
    EXPECT_TRUE(WaitPlaying());
}

} // namespace

int main(int argc, char** argv) {
    TPlayerApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
