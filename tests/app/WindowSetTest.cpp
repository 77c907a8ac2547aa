// The whole window set in one process: the disc watch, the collection load,
// the road of a track, the play modes and the shutdown, on real MP3 files
// played into the null sink.
#include "WindowSetFixture.h"

#include "app/AppIconEngine.h"
#include "app/PlayerApplication.h"
#include "app/PlayerLanguage.h"
#include "app/PlayerWindows.h"
#include "base/Catalog.h"
#include "base/PlayMode.h"
#include "base/PlayerSession.h"
#include "base/Reports.h"
#include "base/Settings.h"
#include "catalog/CatalogTreeView.h"
#include "catalog/CatalogWindow.h"
#include "catalog/PlayOrder.h"
#include "controls/FlatButton.h"
#include "controls/MessageBox.h"
#include "controls/SpeedButton.h"
#include "core/MainWindow.h"
#include "core/SkinLabel.h"
#include "info/BooksWindow.h"
#include "info/FlatControls.h"
#include "info/HtmlViewer.h"
#include "info/Illustrations.h"
#include "info/InfoWindow.h"
#include "info/PictureView.h"
#include "platform/Errors.h"
#include "platform/Executable.h"
#include "platform/IniFile.h"
#include "platform/Text1251.h"
#include "playback/ClockText.h"
#include "playback/MediaOutputWindow.h"
#include "resources/Resources.h"
#include "tests/common/EnvGuard.h"
#include "tests/common/FixtureFiles.h"
#include "tests/common/NoisyJpeg.h"
#include "tests/playback/RecordingSink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Tests name these tracks by index: 0 and 1 are group 1 in folder Book1, 2 and 3 are group 2 in
// folder Book2. The wrap of a group, the change of folder and the order of the favorites file are
// all checked against this layout, so a track added or moved here changes expected values in many
// tests.
const std::vector<TTestTrack> kVolume1 = {
    {1, "Первая книга", "Глава первая", "Book1\\01", 2},
    {1, "Первая книга", "Глава вторая", "Book1\\02", 2},
    {2, "Вторая книга", "Начало", "Book2\\01", 2},
    {2, "Вторая книга", "Конец", "Book2\\02", 2},
};
// Two tracks instead of four, in another group and folder, so that the number of tracks and the
// titles tell which volume's catalog is loaded.
const std::vector<TTestTrack> kVolume2 = {
    {7, "Другой том", "Раз", "Tom2\\a", 2},
    {7, "Другой том", "Два", "Tom2\\b", 2},
};

// Adds a work folder and a drive whose disc can be changed. A "disc" is an ordinary folder below
// Root, and putting it in or taking it out is a change of the variable that maps drive d.
class WindowSetTest : public TWindowSetFixture {
  protected:
    void SetUp() override {
        TWindowSetFixture::SetUp();
        // A failed ASSERT in the base's SetUp leaves just that function, so it has to be asked for
        // here before its folders are used.
        if (HasFatalFailure())
            return;
        Work = Root.filePath(QStringLiteral("work"));
        QDir().mkpath(Work);
        // Drive d still points at a folder that was never made, so the window set comes up with
        // nothing to load and each test decides when a collection appears.
        Start();
    }

    QString Disc(const char* name) const { return Root.filePath(QString::fromLatin1(name)); }
    // Nothing is told to the player here: its watch finds the new folder at a later tick, which is
    // why callers wait afterwards. The collection and its INI section should be complete before
    // this call, as the load may begin as soon as the event loop turns. For disc1 the value is
    // "d=" followed by Root's path and /disc1.
    void InsertDisc(const QString& folder) {
        Env.Set("MP3PLAYER_DRIVES", (QStringLiteral("d=") + folder).toUtf8());
    }
    // The disc's files stay where they are, so the same folder can be put in again with
    // InsertDisc.
    void RemoveDisc() {
        Env.Set("MP3PLAYER_DRIVES",
                (QStringLiteral("d=") + Root.filePath(QStringLiteral("no-disc"))).toUtf8());
    }
    // These three look their object up in Windows at each call, so they keep working after
    // Restart() has made a new window set. A reference saved from one of them does not outlive the
    // set it came from.
    TMainForm& Main() { return *Windows->MainForm(); }
    TMediaEngine& Engine() { return *Windows->VidOutForm()->ActiveMovie1; }
    TCatalogTree& Tree() { return Windows->CatForm()->Catalog(); }

    // The first volume on drive d, loaded by the disc watch and playing.
    void LoadVolume1FromDisc() {
        WriteCollection(Disc("disc1"), 1, "TestColl", kVolume1);
        WriteVolumeSettings("TestColl", 1, Work);
        InsertDisc(Disc("disc1"));
        // Two waits, because choosing the track and sounding it are separate steps: the session
        // names track 0 first, and the engine gets to playing later, in its own time.
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return Session().CatalogLoaded && Session().CurrentTrack == 0; }, 3000));
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return Engine().PlayState() == TMediaEngine::psPlaying; }, 5000));
    }

    // The disc of volume 2, with settings of its own, in the place of the
    // loaded one; waits until it is loaded and plays.
    void SwapToVolume2() {
        const QString work2 = Root.filePath(QStringLiteral("work2"));
        QDir().mkpath(work2);
        // The second disc has another INI name as well as another volume number, so what is
        // written for volume 1 during the swap and what is read for volume 2 lie in different
        // files.
        WriteCollection(Disc("disc2"), 2, "OtherColl", kVolume2);
        WriteVolumeSettings("OtherColl", 2, work2);
        RemoveDisc();
        // The watch must have noticed the empty drive before the next disc goes in. With both
        // changes made between two ticks it would not see the gap at all.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Main().DiscSeen(); }, 4000));
        InsertDisc(Disc("disc2"));
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return Session().LoadedVolume == 2 && Session().CurrentTrack >= 0; }, 4000));
    }

    QString Work;
};

TEST_F(WindowSetTest, SixTopLevelWindowsOnlyTheMainAndMediaWindowsShownAtStart) {
    const TPlayerWindows& w = Main().PlayerWindows();
    // Each window is paired with whether it is to be seen after the start: the main and media
    // windows are, the other four wait for a collection or a button.
    const std::pair<QWidget*, bool> windows[] = {{&Main(), true},       {w.Catalog, false},
                                                 {w.MediaOutput, true}, {w.Information, false},
                                                 {w.Books, false},      {w.Notes, false}};
    for (const auto& [window, shown] : windows) {
        ASSERT_NE(window, nullptr);
        // A dialog with a parent counts as a window too, so the missing parent is checked as well:
        // no window here belongs to another.
        EXPECT_TRUE(window->isWindow() && window->parentWidget() == nullptr)
            << window->objectName().toStdString();
        EXPECT_EQ(window->isVisible(), shown) << window->objectName().toStdString();
    }
    // The main window's own pointers must lead to the windows of the set, not to second copies of
    // them.
    EXPECT_EQ(w.Catalog, Windows->CatForm());
    EXPECT_EQ(w.MediaOutput, Windows->VidOutForm());
    EXPECT_EQ(w.Information, Windows->InfForm());
    EXPECT_EQ(Main().objectName(), QStringLiteral("TMainForm"));
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("mp3 player"));
    EXPECT_FALSE(Main().CatBtn->Enabled());
    EXPECT_FALSE(Main().TxtBtn->Enabled());
    EXPECT_EQ(Session().PlayMode, pmRepeatAll);
}

TEST(AppIcon, EverySizeIsDrawnFromItsPictureAndOthersAreReducedFromTheNextLarger) {
    InitPlayerResources();
    // QIcon takes ownership of the engine, so it is not deleted here.
    const QIcon icon(new TAppIconEngine);
    ASSERT_FALSE(icon.isNull());
    QList<QSize> drawn;
    for (int size : PlayerArt::kAppIconSizes)
        drawn.push_back(QSize(size, size));
    EXPECT_EQ(icon.availableSizes(), drawn);
    // Both sides are brought to one pixel format before they are compared, since a picture that
    // went through a pixmap may come back in another format with the same colours.
    const auto pixels = [](const QImage& image) {
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    for (int size : PlayerArt::kAppIconSizes) {
        SCOPED_TRACE(size);
        const QImage picture(PlayerArt::AppIcon(size));
        ASSERT_EQ(picture.size(), QSize(size, size));
        EXPECT_EQ(pixels(icon.pixmap(QSize(size, size)).toImage()), pixels(picture));
    }
    // Asked is the wanted size, From the picture it is made of and Given the size that comes back.
    // For 40 the next larger picture is 48, reduced to 40; for 512 there is no larger one, so the
    // 256 picture comes back in its own size rather than enlarged.
    const struct {
        int Asked, From, Given;
    } cases[] = {{40, 48, 40}, {20, 32, 20}, {100, 128, 100}, {512, 256, 256}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Asked);
        // From equals Given just for the 512 case, where the picture is expected untouched.
        // Elsewhere the expected image is scaled with the same smooth transformation, so that the
        // pixels can match exactly.
        const QImage expected =
            c.From == c.Given
                ? QImage(PlayerArt::AppIcon(c.From))
                : QImage(PlayerArt::AppIcon(c.From))
                      .scaled(c.Given, c.Given, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        EXPECT_EQ(icon.actualSize(QSize(c.Asked, c.Asked)), QSize(c.Given, c.Given));
        EXPECT_EQ(pixels(icon.pixmap(QSize(c.Asked, c.Asked)).toImage()), pixels(expected));
    }
    EXPECT_FALSE(icon.pixmap(QSize(32, 32), QIcon::Disabled).isNull());
}

TEST_F(WindowSetTest, MappedDiscAppearingLoadsAndStartsTheFirstCheckedTrack) {
    // The files are written before the wait, while the drive still points elsewhere. The first
    // group of checks thus shows that it is the mapped drive, and not files lying on the disk,
    // that sets off a load.
    WriteCollection(Disc("disc1"), 1, "TestColl", kVolume1);
    WriteVolumeSettings("TestColl", 1, Work);
    QTest::qWait(700); // ticks without a disc load nothing
    EXPECT_FALSE(Session().CatalogLoaded);
    EXPECT_FALSE(Main().CatBtn->Enabled());
    EXPECT_FALSE(Windows->CatForm()->isVisible());

    InsertDisc(Disc("disc1"));
    ASSERT_TRUE(QTest::qWaitFor([] { return Session().CatalogLoaded; }, 3000))
        << "the load follows within a tick or two";
    EXPECT_EQ(Session().CurrentTrack, 0)
        << "the first random draw of a run gives the first checked track";
    EXPECT_EQ(Session().LoadedVolume, 1);
    // The label keeps the catalog's own spelling with a backslash, while the engine is given the
    // host path with slashes.
    EXPECT_EQ(Main().Label5->text(), QStringLiteral("Book1\\01.mp3"));
    EXPECT_TRUE(Windows->CatForm()->isVisible());
    EXPECT_TRUE(Windows->InfForm()->isVisible());
    EXPECT_TRUE(Main().CatBtn->Enabled() && Main().CatBtn->Down());
    EXPECT_TRUE(Main().TxtBtn->Enabled() && Main().TxtBtn->Down());
    EXPECT_TRUE(Main().Timer2->isActive()) << "the watch goes on after its load";
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Engine().PlayState() == TMediaEngine::psPlaying; }, 5000));
    EXPECT_TRUE(Engine().FileName().endsWith(QStringLiteral("/disc1/MP3/Book1/01.mp3")))
        << Engine().FileName().toStdString();
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(WindowSetTest, SameVolumeComingBackResumesWithoutAReload) {
    int loads = 0;
    // Counts the loads that got as far as this report, so that a resumed disc can be told from one
    // loaded a second time.
    CollectionLoaded.Register([&loads](bool) { ++loads; });
    LoadVolume1FromDisc();
    ASSERT_EQ(loads, 1);
    RemoveDisc();
    // A removed disc pauses the track instead of stopping it; the engine keeps its file and
    // position, and this is what makes the resume possible.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Engine().PlayState() == TMediaEngine::psPaused; }, 4000));
    EXPECT_FALSE(Main().DiscSeen());
    const double pausedAt = Engine().CurrentPosition();
    InsertDisc(Disc("disc1"));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Engine().PlayState() == TMediaEngine::psPlaying; }, 4000));
    EXPECT_EQ(loads, 1) << "the same volume is not loaded again";
    EXPECT_EQ(Session().CurrentTrack, 0);
    // The 0.05 s allows for a small step back at the resume: paused at 1.20, any position from
    // 1.15 on passes.
    EXPECT_GE(Engine().CurrentPosition(), pausedAt - 0.05) << "it resumes where it paused";
}

TEST_F(WindowSetTest, AnotherVolumeReplacesCatalogSettingsAndFavorites) {
    LoadVolume1FromDisc();
    const QString work2 = Root.filePath(QStringLiteral("work2"));
    QDir().mkpath(work2);
    // Both volumes share the INI name TestColl, so it is the volume number that picks the section:
    // Volume1 before the swap, Volume2 after it.
    WriteCollection(Disc("disc2"), 2, "TestColl", kVolume2);
    WriteVolumeSettings("TestColl", 2, work2);
    // The list lies in the new work folder under the name Favorites.lst, and the section does not
    // mention it: it is found by that default name. Track 0 is off and track 1 on, so track 1 is
    // the one that has to start.
    WritePlayListFile(work2 + QStringLiteral("/Favorites.lst"), {{false, 0}, {true, 1}});

    RemoveDisc();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Main().DiscSeen(); }, 4000));
    InsertDisc(Disc("disc2"));
    ASSERT_TRUE(QTest::qWaitFor([] { return Session().LoadedVolume == 2; }, 4000));
    EXPECT_EQ(Session().Tracks.size(), 2u);
    EXPECT_EQ(ToUnicode(Session().Tracks[0].Title), QStringLiteral("Раз"));
    // The session holds the folder with backslashes, so the host path is converted before the two
    // are compared.
    EXPECT_EQ(ToUnicode(Session().WorkDir),
              QDir::toNativeSeparators(work2).replace(QLatin1Char('/'), QLatin1Char('\\')));
    EXPECT_FALSE(Tree().FindTrackNode(0)->Checked()) << "the new volume's favorites apply";
    EXPECT_TRUE(Tree().FindTrackNode(1)->Checked());
    EXPECT_EQ(Session().CurrentTrack, 1) << "the only checked track starts";
    EXPECT_EQ(Main().Label5->text(), QStringLiteral("Tom2\\b.mp3"));
}

TEST_F(WindowSetTest, ADiscSwapFirstWritesTheLoadedVolumeAsTheCloseWould) {
    LoadVolume1FromDisc();
    // Both changes are made in the windows and not saved by the test, so the values found in the
    // files below can have come just from the swap itself.
    Windows->CatForm()->move(100, 50);
    Tree().FindTrackNode(1)->SetChecked(false);
    SwapToVolume2();

    const QString fav = Work + QStringLiteral("/Favorites.lst");
    // The literal is cut after each \xA4 because a hex escape takes in all the hex digits that
    // follow it: \xA4 and 0 written together would be read as one number. The lines stand for
    // tracks 0 to 3, with track 1 unchecked.
    EXPECT_EQ(ReadHostFile(fav), QByteArray("1\xA4"
                                            "0\r\n0\xA4"
                                            "1\r\n1\xA4"
                                            "2\r\n1\xA4"
                                            "3\r\n"))
        << "the first volume's selection is kept";
    const TIniFile first("TestColl.ini");
    EXPECT_EQ(first.ReadInteger("Volume1", "left", 0), 100);
    EXPECT_EQ(first.ReadInteger("Volume1", "top", 0), 50);
    EXPECT_EQ(first.ReadInteger("Volume1", "width", 0), Windows->CatForm()->width());
    EXPECT_EQ(first.ReadInteger("Volume1", "left2", 0), Windows->InfForm()->x());
    // The test's section named no favorites file, so this entry was added by the swap along with
    // the placement.
    EXPECT_EQ(first.ReadString("Volume1", "FavFileName", "ERROR"), fav.toStdString());
    EXPECT_EQ(first.ReadString("Volume1", "WorkDir", "ERROR"), Work.toStdString());
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(QFile::exists(Root.filePath(QStringLiteral("work2/Favorites.lst"))))
        << "nothing of the new volume is written at the swap";
}

TEST_F(WindowSetTest, ADiscSwapThatCannotWriteTheLoadedVolumeSaysSoOnceAndLoadsTheNewOne) {
    LoadVolume1FromDisc();
    const QString ini = Config + QStringLiteral("/TestColl.ini");
    // The file has to go first, since a folder cannot be made where a file of that name stands.
    ASSERT_TRUE(QFile::remove(ini));
    ASSERT_TRUE(QDir().mkpath(ini)); // a folder in its place cannot be replaced
    SwapToVolume2();
    // The section takes several values, yet a failed write of the file gives one message and not
    // one for each value.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(ini)) << Messages[0].toStdString();
    EXPECT_TRUE(QFile::exists(Work + QStringLiteral("/Favorites.lst")))
        << "the favorites are still saved";
    // The new volume has its own INI file, OtherColl.ini, which the blocked one does not touch, so
    // its load goes through.
    EXPECT_EQ(Session().Tracks.size(), 2u);
}

// A folder handed to the running player replaces every trace of the
// collection before: its play list's name, its catalog placement, its cover,
// illustration and notes, its extra pages and their history, its settings;
// the collection before is written as it was left. B's tracks lie in a folder
// of the same name as A's, so nothing of A's folder may be taken for B's.
TEST_F(WindowSetTest, AHandedOverFolderReplacesEveryTraceOfTheCollectionBefore) {
    const QString a = Root.filePath(QStringLiteral("collection A"));
    const QString b = Root.filePath(QStringLiteral("collection B"));
    // Without the disc marker, as this folder is handed over and not found on a drive.
    WriteCollection(a, 1, "CollA", kVolume1, false);
    // Pictures and notes follow the media path: Book1\01 has its cover at Pic/Book1/01.jpg, and
    // the notes of its folder lie beside the recordings.
    WriteHostFile(a + QStringLiteral("/Pic/Book1/01.jpg"),
                  QByteArray::fromStdString(NoisyJpeg(80, 60, 200, 40, 40)));
    WriteHostFile(a + QStringLiteral("/MP3/Book1/Comment.txt"), "Notes of A");
    WriteHostFile(a + QStringLiteral("/HTML/Start.htm"),
                  "<html><head><title>Pages of A</title></head><body>A</body></html>");
    const QString list = Work + QStringLiteral("/Mine.lst");
    // The section names the list Mine.lst, so that A's play list has a name that cannot be taken
    // for the default one B falls back to.
    WriteVolumeSettings("CollA", 1, Work, list);
    WritePlayListFile(list, {{true, 0}, {true, 1}, {true, 2}, {true, 3}});
    TIniFile ini("CollA.ini");
    // All four values are given so that A's window comes up at a placement read from the file; B's
    // section has none of them, and the 400 wide window must not carry over to B.
    for (const auto& [key, value] :
         {std::pair<const char*, int>{"left", 20}, {"top", 30}, {"width", 400}, {"height", 300}})
        ini.WriteInteger("Volume1", key, value);
    // The same media paths as A's first group. Anything remembered by relative folder or file name
    // alone would therefore look right for B while belonging to A.
    const std::vector<TTestTrack> tracksB = {
        {1, "Другая книга", "Раз", "Book1\\01", 2},
        {1, "Другая книга", "Два", "Book1\\02", 2},
    };
    WriteCollection(b, 1, "CollB", tracksB, false);
    const QString work2 = Root.filePath(QStringLiteral("work2"));
    QDir().mkpath(work2);
    WriteVolumeSettings("CollB", 1, work2);

    // References can be held across both loads because a handed over folder is loaded into the
    // same window set; no window is made anew.
    TCatForm2& catalog = *Windows->CatForm();
    TInfForm2& info = *Windows->InfForm();
    TCommonForm& books = *Windows->CommonForm();
    Windows->LoadCopiedCollection(a);
    // For a folder with a catalog the load has picked its track when the call returns, so no
    // waiting is needed here, just for the engine below.
    ASSERT_EQ(Session().CurrentTrack, 0);
    Main().PlayTrack(1); // no cover of its own: the first track's stays
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Engine().PlayState() == TMediaEngine::psPlaying; }, 5000));
    // Opens A's start page in the books window, which gives that window a page, a caption and one
    // history entry to lose later.
    QTest::mouseClick(info.CommonBtn, Qt::LeftButton);
    // What A left in the windows.
    ASSERT_EQ(catalog.Label3->text(), QStringLiteral("Mine.lst"));
    ASSERT_EQ(catalog.width(), 400);
    ASSERT_TRUE(catalog.HasCover());
    ASSERT_FALSE(info.Image1->Picture().isNull());
    ASSERT_EQ(info.Label1->text(), QStringLiteral("01"));
    ASSERT_TRUE(info.HTMLViewer->toPlainText().contains(QStringLiteral("Notes of A")));
    ASSERT_TRUE(books.isVisible());
    ASSERT_EQ(books.Viewer->HistoryCount(), 1);
    ASSERT_EQ(books.windowTitle(), QStringLiteral("Pages of A"));

    Windows->LoadCopiedCollection(b);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Engine().PlayState() == TMediaEngine::psPlaying; }, 5000));
    EXPECT_TRUE(Engine().FileName().startsWith(b + QLatin1Char('/')))
        << Engine().FileName().toStdString();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
    // The catalog window: the label's own name, sized to B's titles as a
    // fresh load sizes it, no cover.
    EXPECT_EQ(catalog.Label3->text(), QStringLiteral("Play List"));
    EXPECT_FALSE(Session().PlacementRestored);
    const QFontMetrics metrics(catalog.TreeView()->font());
    // B's two titles are the widest texts the catalog has to hold. With a widest of 30 pixels the
    // wanted width is 100, and the window's minimum takes over where it is larger.
    const int widest = std::max(metrics.horizontalAdvance(QStringLiteral("Раз")),
                                metrics.horizontalAdvance(QStringLiteral("Два")));
    EXPECT_EQ(catalog.width(), std::max(widest + 70, catalog.minimumWidth()));
    EXPECT_FALSE(catalog.HasCover());
    EXPECT_TRUE(catalog.Image1->pixmap().isNull());
    // The information window: no picture, caption or notes of A.
    EXPECT_TRUE(Session().IllustrationList.empty());
    EXPECT_TRUE(info.Image1->Picture().isNull());
    EXPECT_TRUE(info.Label1->text().isEmpty());
    EXPECT_TRUE(info.HTMLViewer->toPlainText().isEmpty());
    EXPECT_FALSE(info.CommonBtn->isEnabled()) << "B has no extra pages";
    // The books window: A's pages, history and caption gone, the window hidden.
    EXPECT_FALSE(books.isVisible());
    EXPECT_TRUE(books.Viewer->CurrentFile().empty());
    EXPECT_TRUE(books.Viewer->toPlainText().isEmpty());
    EXPECT_EQ(books.Viewer->HistoryCount(), 0);
    EXPECT_EQ(books.Histories->count(), 0);
    EXPECT_FALSE(books.BackButton->isEnabled());
    EXPECT_EQ(books.windowTitle(), QStringLiteral("Books"));
    // B's settings; A's written as the listener left A.
    EXPECT_EQ(Session().IniFileName, "CollB");
    const QString work2Text = QString(work2).replace(QLatin1Char('/'), QLatin1Char('\\'));
    EXPECT_EQ(ToUnicode(Session().WorkDir), work2Text);
    // CollB's section names no list, so the name falls back to Favorites.lst in B's work folder
    // instead of keeping A's Mine.lst.
    EXPECT_EQ(ToUnicode(Session().FavFileName), work2Text + QStringLiteral("\\Favorites.lst"));
    EXPECT_EQ(ini.ReadString("Volume1", "ResumeTrack", ""), "1") << "the track A was left at";
    // A's section still names the listener's own list: leaving A did not replace it with the
    // default name.
    EXPECT_EQ(ini.ReadString("Volume1", "FavFileName", ""), list.toStdString());
}

// A new collection whose first track is on another disc: the recording of
// the collection before does not play on under the new catalog, and its
// position is never taken for the new volume's.
TEST_F(WindowSetTest, NothingOfTheCollectionBeforePlaysOnWhenTheNewOnesFirstTrackIsMissing) {
    LoadVolume1FromDisc();
    const QString b = Root.filePath(QStringLiteral("collection B"));
    WriteCollection(b, 1, "CollB", kVolume2, false);
    WriteVolumeSettings("CollB", 1, Root.filePath(QStringLiteral("work")));
    // The catalog still lists the track, so the load itself goes well and it is the start of the
    // first track that fails.
    ASSERT_TRUE(QFile::remove(TrackFile(b, kVolume2[0])));
    Windows->LoadCopiedCollection(b);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("Tom2\\a.mp3"))) << Messages[0].toStdString();
    // The engine has let go of the file from disc1: no name and a stopped state, so there is no
    // position left that could be saved under the new volume.
    EXPECT_TRUE(Engine().FileName().isEmpty()) << Engine().FileName().toStdString();
    EXPECT_EQ(Engine().PlayState(), TMediaEngine::psStopped);
    Main().close();
    // Nothing of CollB ever sounded, so closing leaves the entry out and the default "none" comes
    // back. TestColl's entry was written when its collection was replaced, with track 0 playing.
    EXPECT_EQ(TIniFile("CollB.ini").ReadString("Volume1", "ResumeTrack", "none"), "none");
    EXPECT_EQ(TIniFile("TestColl.ini").ReadString("Volume1", "ResumeTrack", ""), "0");
}

TEST_F(WindowSetTest, CustomLoaderLoadsTheCollectionBesideTheExecutable) {
    // Bin is the folder SetExecutablePath was given in the fixture, and drive d stays empty, so
    // the load can have found its files nowhere else.
    WriteCollection(Bin, 1, "TestColl", kVolume1, false);
    // Ctrl+D brings the hidden buttons into view; the button must be visible before the click
    // below can be the listener's.
    QTest::keyClick(&Main(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(Main().CustLoadBtn->isVisible());
    QTest::mouseClick(Main().CustLoadBtn, Qt::LeftButton);
    ASSERT_TRUE(Session().CatalogLoaded);
    EXPECT_EQ(Session().CurrentTrack, 0);
    EXPECT_TRUE(Main().Timer2->isActive()) << "the hidden load leaves the watch running";
    EXPECT_TRUE(Engine().FileName().startsWith(Bin + QStringLiteral("/MP3/")))
        << Engine().FileName().toStdString();
    EXPECT_TRUE(Windows->CatForm()->isVisible());
}

TEST_F(WindowSetTest, EmptyCatalogStopsTheLoadSilently) {
    // No tracks make an All.dat of no bytes, beside a proper setup.inf and marker: the disc is
    // recognised and the load ends at the catalog.
    WriteCollection(Disc("disc1"), 1, "TestColl", {});
    InsertDisc(Disc("disc1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Main().DiscSeen(); }, 3000));
    // That nothing happens cannot be waited for, so the watch is given time for further ticks
    // before the state is checked.
    QTest::qWait(600);
    EXPECT_FALSE(Session().CatalogLoaded);
    EXPECT_FALSE(Main().CatBtn->Enabled());
    EXPECT_FALSE(Main().TxtBtn->Enabled());
    EXPECT_FALSE(Windows->CatForm()->isVisible());
    EXPECT_EQ(Session().LoadedVolume, 0) << "the settings are not read";
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(WindowSetTest, PlayTrackReportsInOrderAndNamesAMissingFile) {
    WriteCollection(Bin, 1, "TestColl", kVolume1, false);
    Main().LoadCollection();
    ASSERT_EQ(Session().CurrentTrack, 0);
    QStringList events;
    // The handlers write into one list, so it shows the order between the three kinds of report as
    // well as their number.
    FolderChanged.Register(
        [&](const std::string& f) { events << QStringLiteral("folder ") + ToUnicode(f); });
    TrackOpened.Register([&](int32_t i) { events << QStringLiteral("opened %1").arg(i); });
    CurrentTrackChanged.Register([&](int32_t i) {
        // The session's own value is noted along with the reported one. "current 1 was 1"
        // therefore means that the session had already moved to the new track when the report went
        // out.
        events << QStringLiteral("current %1 was %2").arg(i).arg(Session().CurrentTrack);
    });

    Main().PlayTrack(1);
    EXPECT_EQ(events, QStringList({QStringLiteral("opened 1"), QStringLiteral("current 1 was 1")}))
        << "same folder: no FolderChanged";
    events.clear();
    // Track 2 is the first in Book2, so the folder report appears here and comes ahead of the
    // opened one.
    Main().PlayTrack(2);
    EXPECT_EQ(events, QStringList({QStringLiteral("folder Book2"), QStringLiteral("opened 2"),
                                   QStringLiteral("current 2 was 2")}));
    EXPECT_EQ(Main().Label5->text(), QStringLiteral("Book2\\01.mp3"));

    events.clear();
    // Track 0 lies in Book1 while Book2 is current, so the start gets as far as the folder report
    // and then fails. No opened or current report follows, and track, label and engine stay with
    // track 2.
    ASSERT_TRUE(QFile::remove(TrackFile(Bin, kVolume1[0])));
    Main().PlayTrack(0);
    EXPECT_EQ(events, QStringList({QStringLiteral("folder Book1")}))
        << "the folder report comes before the file is looked for";
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("Данное произведение находится на другом диске. Файл:") +
                               QStringLiteral("Book1\\01.mp3"));
    EXPECT_EQ(Session().CurrentTrack, 2);
    EXPECT_EQ(Main().Label5->text(), QStringLiteral("Book2\\01.mp3"));
    EXPECT_TRUE(Engine().FileName().endsWith(QStringLiteral("Book2/01.mp3")))
        << "the engine keeps what it played";

    events.clear();
    // An index of -1 stands for no track and is passed over without a report.
    Main().PlayTrack(-1);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(WindowSetTest, EachPlayModeChoosesTheNextTrackAtTheEndOfATrack) {
    WriteCollection(Bin, 1, "TestColl", kVolume1, false);
    Main().LoadCollection();
    ASSERT_TRUE(Session().CatalogLoaded);
    struct TCase {
        const char* Name;
        TMyFlatSpeedButton* Button;
        int32_t From;
        int32_t Expected;
    };
    // From is the track that ends and Expected the one that follows. Repeat all goes 1 to 2 and
    // from the last, 3, back to 0. Repeat group stays among tracks of one group: 1 goes back to 0
    // because group 1 is tracks 0 and 1, while 2 goes on to 3. Repeat current gives 2 again.
    const TCase cases[] = {
        {"repeat all steps on", Main().RepAllBtn, 1, 2},
        {"repeat all wraps", Main().RepAllBtn, 3, 0},
        {"repeat group wraps in the group", Main().RepDiskBtn, 1, 0},
        {"repeat group", Main().RepDiskBtn, 2, 3},
        {"repeat current", Main().RepeatBtn, 2, 2},
    };
    for (const TCase& c : cases) {
        QTest::mouseClick(c.Button, Qt::LeftButton);
        Main().PlayTrack(c.From);
        // Calls the handler for the end of a track directly, so the choice can be checked without
        // playing each recording to its end.
        Main().MediaPlayer1Notify();
        EXPECT_EQ(Session().CurrentTrack, c.Expected) << c.Name;
    }
    // Random with one checked track can only give that one.
    for (int32_t i : {0, 1, 2})
        Tree().FindTrackNode(i)->SetChecked(false);
    QTest::mouseClick(Main().RndBtn, Qt::LeftButton);
    EXPECT_EQ(Session().PlayMode, pmRandom);
    // Track 0 can still be played by hand although it is unchecked; the checks count when the
    // player chooses, and then track 3 is the one left.
    Main().PlayTrack(0);
    Main().MediaPlayer1Notify();
    EXPECT_EQ(Session().CurrentTrack, 3);
    // Nothing checked: at the end nothing more plays.
    Tree().FindTrackNode(3)->SetChecked(false);
    QTest::mouseClick(Main().RepAllBtn, Qt::LeftButton);
    // Even repeat all finds no candidate now, so the current track stays at 3 instead of wrapping
    // to 0.
    Main().MediaPlayer1Notify();
    EXPECT_EQ(Session().CurrentTrack, 3);
}

TEST_F(WindowSetTest, TheEngineEndingATrackStartsTheNextByPlayMode) {
    // One second each, so that the recordings really run out within the wait; here the end comes
    // from the engine and not from a call by the test.
    WriteCollection(Bin, 1, "TestColl",
                    {{1, "A", "a", "A\\1", 1}, {1, "A", "b", "A\\2", 1}, {1, "A", "c", "A\\3", 1}},
                    false);
    Main().LoadCollection();
    ASSERT_EQ(Session().CurrentTrack, 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return Session().CurrentTrack == 1; }, 8000))
        << "repeat all: the end of the first starts the second";
    EXPECT_EQ(Main().Label5->text(), QStringLiteral("A\\2.mp3"));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Engine().PlayState() == TMediaEngine::psPlaying; }, 5000));
}

TEST_F(WindowSetTest, TheNextTrackOfThePlayOrderPlaysOnAsOneStreamAndIsReportedWhenItSounds) {
    // A window set whose output keeps what it plays.
    RegisterRecordingSink();
    // The set before has to be gone first, and the variable is in place while the new one is made,
    // so that its engine comes up on the recording sink. The guard ends with the block, and later
    // code finds the variable as it was.
    Windows.reset();
    {
        const TEnvGuard sink("MP3PLAYER_AUDIO_SINK", QByteArray("recordingsink"));
        Windows = std::make_unique<TPlayerWindowSet>();
    }
    Windows->ShowAtStart();
    WriteCollection(Bin, 1, "TestColl",
                    {{1, "A", "a", "A\\1", 1}, {1, "A", "b", "A\\2", 1}, {2, "B", "c", "B\\3", 1}},
                    false);
    QStringList events;
    double playedAtReport = -1;
    QString labelAtReport;
    TrackOpened.Register([&](int32_t i) {
        events << QStringLiteral("opened %1").arg(i);
        if (i == 1) {
            // Adds up all the sound the sink had been given at the moment track 1 was reported. A
            // report sent when the track was merely queued would find much less than the first
            // track's second here.
            GstClockTime played = 0;
            for (const TPlayedBuffer& b : PlayedBuffers())
                played += b.Duration;
            playedAtReport = double(played) / GST_SECOND;
            labelAtReport = Main().Label5->text();
        }
    });
    FolderChanged.Register(
        [&](const std::string& f) { events << QStringLiteral("folder ") + ToUnicode(f); });
    // The sink's record outlives a window set, so it is emptied just before the load and what
    // follows counts this run alone.
    ClearPlayedBuffers();
    Main().LoadCollection();
    ASSERT_EQ(Session().CurrentTrack, 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return Session().CurrentTrack == 2; }, 10000));

    // The second track was reported once its sound began, the first having
    // played (about a second) by then; the third (another group) too.
    EXPECT_EQ(events, QStringList({QStringLiteral("folder A"), QStringLiteral("opened 0"),
                                   QStringLiteral("opened 1"), QStringLiteral("folder B"),
                                   QStringLiteral("opened 2")}));
    EXPECT_GT(playedAtReport, 0.9);
    EXPECT_EQ(labelAtReport, QStringLiteral("A\\2.mp3"));
    // The first two tracks reached the output as one run: each buffer where
    // the one before ended, one base time, two stream starts.
    const std::vector<TPlayedBuffer> played = PlayedBuffers();
    ASSERT_FALSE(played.empty());
    const int firstStream = played.front().Stream;
    GstClockTime joined = 0;
    size_t i = 1;
    // Goes over the buffers of the first two streams and stops at the third one's first buffer, as
    // the joint under test is the one between tracks 0 and 1.
    for (; i < played.size() && played[i].Stream <= firstStream + 1; ++i) {
        const TPlayedBuffer& a = played[i - 1];
        const TPlayedBuffer& b = played[i];
        EXPECT_EQ(b.BaseTime, a.BaseTime) << "the pipeline restarted at buffer " << i;
        // Clock times are unsigned, so they are made signed before the subtraction: an overlap
        // gives a negative hole instead of a huge one. A buffer at 1.000 s lasting 0.026 s wants
        // its successor at 1.026 s, give or take a millisecond.
        const gint64 hole = gint64(b.RunningStart) - gint64(a.RunningStart + a.Duration);
        EXPECT_LE(std::llabs(hole), gint64(GST_MSECOND)) << "a hole before buffer " << i;
        joined += a.Duration;
    }
    // Here i is one past the last buffer looked at, so i - 1 must belong to the second stream;
    // otherwise the loop ended before that track arrived.
    EXPECT_EQ(played[i - 1].Stream, firstStream + 1) << "the second track came in the same run";
    // Two tracks of a second each. The sum leaves out the last buffer, as each pass adds the one
    // before it, and the tolerance covers this and the encoder's padding.
    EXPECT_NEAR(double(joined) / GST_SECOND, 2.0, 0.15);
}

TEST_F(WindowSetTest, NextAndPrevWhilePlayingTakeOverOnTheOpenOutputWithTheNewTracksReports) {
    RegisterRecordingSink();
    Windows.reset();
    {
        const TEnvGuard sink("MP3PLAYER_AUDIO_SINK", QByteArray("recordingsink"));
        Windows = std::make_unique<TPlayerWindowSet>();
    }
    Windows->ShowAtStart();
    // Long enough that playbin is still reading a track when the listener
    // moves on, and of lengths of their own.
    const std::vector<TTestTrack> tracks = {
        {1, "A", "a", "A\\1", 6}, {1, "A", "b", "A\\2", 5}, {1, "A", "c", "A\\3", 7}};
    WriteCollection(Bin, 1, "TestColl", tracks, false);
    std::vector<int32_t> opened;
    TrackOpened.Register([&](int32_t i) { opened.push_back(i); });
    Main().LoadCollection();
    ASSERT_EQ(Session().CurrentTrack, 0);
    // The first track must be sounding before the buttons are pressed, or the steps would test a
    // start and not a takeover.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Engine().CurrentPosition() > 0.5; }, 5000));
    // The steps build on each other: from track 0 next gives 1, previous goes back to 0, and next
    // gives 1 once more.
    const struct {
        const char* Action;
        std::function<void()> Press;
        int32_t Track;
    } steps[] = {{"next", [this] { Main().NextBtnClick(); }, 1},
                 {"prev", [this] { Main().PrevBtnClick(); }, 0},
                 {"next again", [this] { Main().NextBtnClick(); }, 1}};
    for (const auto& step : steps) {
        const TTestTrack& track = tracks[size_t(step.Track)];
        // The count is taken before the press and compared at the end of the step, so any closing
        // of the output in between shows up.
        const int closes = RecordingSinkCloses();
        opened.clear();
        step.Press();
        // Track, report, file name and label are checked straight after the press: they change
        // within the call, ahead of any sound of the new track.
        EXPECT_EQ(Session().CurrentTrack, step.Track) << step.Action;
        EXPECT_EQ(opened, std::vector<int32_t>{step.Track}) << step.Action;
        EXPECT_EQ(Engine().FileName(), TrackFile(Bin, track)) << step.Action;
        EXPECT_EQ(Main().Label5->text(),
                  QString::fromUtf8(track.MediaPath) + QStringLiteral(".mp3"))
            << step.Action;
        // Its own length, shown, and its position counted from its start.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Waits for a position past half a second as well as the playing state, so that
                // length and position are read once the new track is well under way.
                return Engine().PlayState() == TMediaEngine::psPlaying && Engine().Duration() > 0 &&
                       Engine().CurrentPosition() > 0.5;
            },
            5000))
            << step.Action;
        // The tracks last 6, 5 and 7 seconds, further apart than the tolerance, so a length left
        // over from the track before would be noticed.
        EXPECT_NEAR(Engine().Duration(), track.Seconds, 0.15) << step.Action;
        EXPECT_LT(Engine().CurrentPosition(), 1.5) << step.Action;
        EXPECT_EQ(Main().Label4->text(), ClockText(qRound(track.Seconds))) << step.Action;
        // The new track's follower in the play order is queued behind it.
        EXPECT_EQ(Engine().QueuedFileNames().value(0),
                  TrackFile(Bin, tracks[size_t(step.Track + 1) % tracks.size()]))
            << step.Action;
        // The output was not closed and opened anew for it.
        EXPECT_EQ(RecordingSinkCloses(), closes) << step.Action;
    }
}

TEST_F(WindowSetTest, ARunOfShortTracksPlaysOnAsOneStreamAndEachIsReportedWhenItSounds) {
    RegisterRecordingSink();
    Windows.reset();
    {
        const TEnvGuard sink("MP3PLAYER_AUDIO_SINK", QByteArray("recordingsink"));
        Windows = std::make_unique<TPlayerWindowSet>();
    }
    Windows->ShowAtStart();
    // Each shorter than what playbin reads ahead, the last one longer.
    const std::vector<TTestTrack> tracks = {{1, "A", "a", "A\\1", 0.6},
                                            {1, "A", "b", "A\\2", 0.3},
                                            {1, "A", "c", "A\\3", 0.5},
                                            {1, "A", "d", "A\\4", 0.4},
                                            {1, "A", "e", "A\\5", 2}};
    WriteCollection(Bin, 1, "TestColl", tracks, false);
    std::vector<int32_t> opened;
    std::vector<double> playedAtReport;
    QStringList labelsAtReport;
    // The three lists grow together, so entry k of each belongs to the same report: which track,
    // how much sound had gone out by then, and what the label showed.
    TrackOpened.Register([&](int32_t i) {
        opened.push_back(i);
        GstClockTime played = 0;
        for (const TPlayedBuffer& b : PlayedBuffers())
            played += b.Duration;
        playedAtReport.push_back(double(played) / GST_SECOND);
        labelsAtReport << Main().Label5->text();
    });
    ClearPlayedBuffers();
    Main().LoadCollection();
    ASSERT_EQ(Session().CurrentTrack, 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return Session().CurrentTrack == 4; }, 10000));
    QTest::qWait(300); // the last track's first buffers reach the output

    EXPECT_EQ(opened, (std::vector<int32_t>{0, 1, 2, 3, 4})) << "each track reported in turn";
    const QStringList labels = {QStringLiteral("A\\1.mp3"), QStringLiteral("A\\2.mp3"),
                                QStringLiteral("A\\3.mp3"), QStringLiteral("A\\4.mp3"),
                                QStringLiteral("A\\5.mp3")};
    EXPECT_EQ(labelsAtReport, labels);
    // The five tracks reached the output as one run: each buffer where the
    // one before ended, one base time, one stream per track.
    const std::vector<TPlayedBuffer> played = PlayedBuffers();
    ASSERT_FALSE(played.empty());
    const int firstStream = played.front().Stream;
    std::vector<double> before(tracks.size(), 0.0); // played ahead of each stream
    double total = 0;
    // Repeat all goes back to the first track after the fifth, so the loop is held to five
    // streams. This also keeps the index into before within 0 to 4.
    for (size_t i = 0; i < played.size() && played[i].Stream < firstStream + 5; ++i) {
        const TPlayedBuffer& b = played[i];
        if (i > 0) {
            const TPlayedBuffer& a = played[i - 1];
            EXPECT_EQ(b.BaseTime, a.BaseTime) << "the pipeline restarted at buffer " << i;
            const gint64 hole = gint64(b.RunningStart) - gint64(a.RunningStart + a.Duration);
            EXPECT_LE(std::llabs(hole), gint64(GST_MSECOND)) << "a hole before buffer " << i;
            // At the first buffer of a stream, total still holds just the sound of the tracks
            // ahead of it. With these lengths before comes to about 0, 0.6, 0.9, 1.4 and 1.8
            // seconds.
            if (b.Stream != a.Stream)
                before[size_t(b.Stream - firstStream)] = total;
        }
        total += double(b.Duration) / GST_SECOND;
    }
    // Each track was reported once the ones before it had played out.
    ASSERT_EQ(playedAtReport.size(), tracks.size());
    // Track 0 has nothing ahead of it, so the comparison begins at 1. A value above zero shows
    // that the stream did turn up, and the report may come at most 0.03 s before the earlier
    // tracks are through: for track 2 not before about 0.87 s.
    for (size_t k = 1; k < tracks.size(); ++k) {
        EXPECT_GT(before[k], 0.0) << "track " << k << " came in the same run";
        EXPECT_GE(playedAtReport[k], before[k] - 0.03) << "track " << k << " reported early";
    }
}

TEST_F(WindowSetTest, UncheckingTheQueuedFollowerChangesWhatPlaysNextAtOnce) {
    // The first track's 4 seconds leave room for all the presses below before the engine has to
    // take over its follower.
    const std::vector<TTestTrack> tracks = {
        {1, "A", "a", "A\\1", 4}, {1, "A", "b", "A\\2", 1}, {1, "A", "c", "A\\3", 1}};
    WriteCollection(Bin, 1, "TestColl", tracks, false);
    std::vector<int32_t> opened;
    TrackOpened.Register([&](int32_t i) { opened.push_back(i); });
    Main().LoadCollection();
    ASSERT_EQ(Session().CurrentTrack, 0);
    // Paths are compared in canonical form, so a linked temporary folder or another spelling of
    // the same file makes no difference. The files must exist for this, as a missing one has an
    // empty canonical path.
    auto next = [this] { return QFileInfo(Engine().NextFileName()).canonicalFilePath(); };
    auto file = [&](size_t k) { return QFileInfo(TrackFile(Bin, tracks[k])).canonicalFilePath(); };
    ASSERT_EQ(Main().QueuedTracks().front(), 1);
    ASSERT_EQ(next(), file(1)) << "the first track plays for seconds before its follower is taken";

    // The listener unchecks the queued track: what follows changes there and
    // then, not at some later tick; checking it again brings it back.
    TCheckTree& nodes = Tree().Nodes();
    // A press with the mouse turns the check over, as the listener's would. The three presses here
    // leave the track unchecked, checked and unchecked again, and the queue follows after each one
    // without the event loop turning.
    nodes.MousePress(Tree().FindTrackNode(1), true);
    ASSERT_FALSE(Tree().FindTrackNode(1)->Checked());
    EXPECT_EQ(Main().QueuedTracks().front(), 2);
    EXPECT_EQ(next(), file(2));
    nodes.MousePress(Tree().FindTrackNode(1), true);
    EXPECT_EQ(Main().QueuedTracks().front(), 1);
    EXPECT_EQ(next(), file(1));
    nodes.MousePress(Tree().FindTrackNode(1), true);
    EXPECT_EQ(next(), file(2));

    // And the third track plays on from the first.
    ASSERT_TRUE(QTest::qWaitFor([] { return Session().CurrentTrack == 2; }, 8000));
    // Track 1 stood in the queue twice and is still not reported: a report belongs to a track that
    // took its turn, not to one that was queued.
    EXPECT_EQ(opened, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(QFileInfo(Engine().FileName()).canonicalFilePath(), file(2));
}

TEST_F(WindowSetTest, FollowersAreQueuedAsFarAheadAsShortFilesNeed) {
    struct TCase {
        const char* Name;
        std::vector<TTestTrack> Tracks;
        bool ThirdFileMissing;
        // Indexes into Tracks in the order the engine is to get them, the track already playing
        // not counted.
        std::vector<int32_t> Queued;
    };
    // Track 0 plays in each case, so each queue begins with 1. Three short files go round as 1, 2,
    // 0, 1, 2, 0, 1, 2, the same file standing in the queue more than once. In the other cases
    // track 1 itself is still queued, and what stops the queue is its size, its end position of
    // 0.5 s, or the missing file after it.
    const TCase cases[] = {
        {"short files: eight ahead, round the play order",
         {{1, "A", "a", "A\\1", 1}, {1, "A", "b", "A\\2", 1}, {1, "A", "c", "A\\3", 1}},
         false,
         {1, 2, 0, 1, 2, 0, 1, 2}},
        // 80 s of this soft tone: over 256 KiB.
        {"a long follower: its own follower is queued once it sounds",
         {{1, "A", "a", "A\\1", 1}, {1, "A", "b", "A\\2", 80}, {1, "A", "c", "A\\3", 1}},
         false,
         {1}},
        {"a segment end: nothing plays on from it",
         {{1, "A", "a", "A\\1", 1}, {1, "A", "b", "A\\2", 1, 0.5}, {1, "A", "c", "A\\3", 1}},
         false,
         {1}},
        {"a missing file: nothing from it on",
         {{1, "A", "a", "A\\1", 1}, {1, "A", "b", "A\\2", 1}, {1, "A", "c", "A\\3", 1}},
         true,
         {1}},
    };
    for (const TCase& c : cases) {
        // A new session and window set for each case, as the collection is written to the same
        // folder every time and the queue of the case before must not remain.
        Restart();
        WriteCollection(Bin, 1, "TestColl", c.Tracks, false);
        if (c.ThirdFileMissing) {
            // Removed after the collection is written and before it is loaded: the catalog names
            // the track, the folder does not have it.
            ASSERT_TRUE(QFile::remove(TrackFile(Bin, c.Tracks[2])));
        }
        Main().LoadCollection();
        ASSERT_EQ(Session().CurrentTrack, 0) << c.Name;
        EXPECT_EQ(Main().QueuedTracks(), c.Queued) << c.Name;
        // The main window's queue holds track numbers and the engine's holds files, so both are
        // turned into canonical paths to be compared entry by entry.
        QStringList expected, queued;
        for (const int32_t t : c.Queued)
            expected << QFileInfo(TrackFile(Bin, c.Tracks[size_t(t)])).canonicalFilePath();
        for (const QString& file : Engine().QueuedFileNames())
            queued << QFileInfo(file).canonicalFilePath();
        EXPECT_EQ(queued, expected) << c.Name << ": the engine has them in the same order";
    }
}

TEST_F(WindowSetTest, ARandomFollowerStaysDrawnUntilItsTrackIsUnchecked) {
    std::vector<TTestTrack> tracks;
    const char* const paths[] = {"A\\1", "A\\2", "A\\3", "A\\4", "A\\5", "A\\6"};
    // Six tracks, so that the draws have something to differ in, each long enough that the first
    // is still playing while the queue is examined.
    for (const char* path : paths)
        tracks.push_back({1, "A", "t", path, 4});
    WriteCollection(Bin, 1, "TestColl", tracks, false);
    Main().LoadCollection();
    ASSERT_EQ(Session().CurrentTrack, 0);
    QTest::mouseClick(Main().RndBtn, Qt::LeftButton);
    const std::vector<int32_t> drawn = Main().QueuedTracks();
    ASSERT_FALSE(drawn.empty());
    // A track drawn later than the next one, and not the one playing.
    size_t k = 1;
    // Looks for a later draw that is neither the next track nor the one playing. With {3, 3, 0, 5}
    // drawn and track 0 playing, k stops at 3, the entry for track 5.
    while (k < drawn.size() && (drawn[k] == drawn[0] || drawn[k] == Session().CurrentTrack))
        ++k;
    ASSERT_LT(k, drawn.size()) << "the draws should differ";
    auto uncheck = [this](int32_t track) {
        // All tracks start checked, so one press unchecks; the assertion catches a second press on
        // the same track, which would check it again.
        Tree().Nodes().MousePress(Tree().FindTrackNode(track), true);
        ASSERT_FALSE(Tree().FindTrackNode(track)->Checked());
    };
    uncheck(drawn[k]);
    std::vector<int32_t> now = Main().QueuedTracks();
    // The k entries compared next have to exist, or the iterators would run past the end.
    ASSERT_GE(now.size(), k);
    // What was drawn before the unchecked track is a promise already made and may not be drawn
    // again. In the example the first three entries, 3, 3 and 0, stay; from there on new draws are
    // allowed.
    EXPECT_EQ(std::vector<int32_t>(now.begin(), now.begin() + std::ptrdiff_t(k)),
              std::vector<int32_t>(drawn.begin(), drawn.begin() + std::ptrdiff_t(k)))
        << "the draws before the unchecked track stay";
    for (int32_t t : now)
        EXPECT_NE(t, drawn[k]) << "an unchecked track stays queued";
    // The next draw may be the very track that is playing. In that case it is left checked and
    // this part is passed over.
    if (drawn[0] != Session().CurrentTrack) {
        uncheck(drawn[0]);
        now = Main().QueuedTracks();
        ASSERT_FALSE(now.empty());
        // Both unchecked tracks must stay out: new draws for the second may not bring back the
        // first.
        for (int32_t t : now) {
            EXPECT_NE(t, drawn[0]);
            EXPECT_NE(t, drawn[k]);
        }
    }
    // The engine has what the main window decided, in order.
    EXPECT_EQ(QFileInfo(Engine().NextFileName()).canonicalFilePath(),
              QFileInfo(TrackFile(Bin, tracks[size_t(now.front())])).canonicalFilePath());
}

TEST_F(WindowSetTest, AFollowerThatCannotBeOpenedIsTheTrackTriedLastAndNextGoesOnFromIt) {
    const std::vector<TTestTrack> tracks = {
        {1, "A", "a", "A\\1", 2}, {1, "A", "b", "A\\2", 2}, {1, "A", "c", "A\\3", 2}};
    WriteCollection(Bin, 1, "TestColl", tracks, false);
    // Noise in the second one's place: no decoder takes it.
    QByteArray noise(32 * 1024, 0);
    // A fixed start value gives the same bytes on every run. The unsigned product wraps by the
    // rules of the language, and the top byte is taken because the low bits of such a generator
    // repeat after a short while.
    uint32_t x = 7;
    for (char& c : noise)
        c = char((x = x * 1103515245u + 12345u) >> 24);
    // Written over the recording after the collection is made, so the track stays in the catalog
    // and its file exists; it is the decoding that fails.
    WriteHostFile(TrackFile(Bin, tracks[1]), noise);
    std::vector<int32_t> opened;
    TrackOpened.Register([&](int32_t i) { opened.push_back(i); });
    Main().LoadCollection();
    ASSERT_EQ(Session().CurrentTrack, 0);
    // The broken file becomes the current track, although nothing of it sounds. It depends on this
    // that the next button goes on from it.
    ASSERT_TRUE(QTest::qWaitFor([] { return Session().CurrentTrack == 1; }, 8000))
        << "the broken follower was tried after the first track";
    EXPECT_TRUE(QTest::qWaitFor([this] { return Engine().LoadFailed(); }, 3000));
    EXPECT_TRUE(Messages.isEmpty()) << "it fails silently";
    Main().NextBtnClick();
    // Counted from track 1, next gives 2. Had the current track stayed at 0, next would have led
    // to the broken file again.
    EXPECT_EQ(Session().CurrentTrack, 2);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Engine().PlayState() == TMediaEngine::psPlaying; }, 5000));
    EXPECT_EQ(QFileInfo(Engine().FileName()).canonicalFilePath(),
              QFileInfo(TrackFile(Bin, tracks[2])).canonicalFilePath());
    // The track that failed is reported as well, in its turn between the two that played.
    EXPECT_EQ(opened, (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(WindowSetTest, ClosingWritesTheVolumeSectionAndTheFavorites) {
    LoadVolume1FromDisc();
    // The window is moved and a track unchecked after the load, so the file must hold the state at
    // the close and not the one read at the start.
    Windows->CatForm()->move(100, 50);
    Tree().FindTrackNode(1)->SetChecked(false);
    Main().close();
    TIniFile ini("TestColl.ini");
    EXPECT_EQ(ini.ReadInteger("Volume1", "left", 0), 100);
    EXPECT_EQ(ini.ReadInteger("Volume1", "top", 0), 50);
    EXPECT_EQ(ini.ReadInteger("Volume1", "width", 0), Windows->CatForm()->width());
    EXPECT_EQ(ini.ReadInteger("Volume1", "left2", 0), Windows->InfForm()->x());
    EXPECT_EQ(ini.ReadString("Volume1", "WorkDir", "ERROR"), Work.toStdString());
    const QString fav = Work + QStringLiteral("/Favorites.lst");
    EXPECT_EQ(ini.ReadString("Volume1", "FavFileName", "ERROR"), fav.toStdString());
    // One line per track in catalog order, also for the unchecked one, which is kept with a
    // leading 0 instead of being left out.
    EXPECT_EQ(ReadHostFile(fav), QByteArray("1\xA4"
                                            "0\r\n0\xA4"
                                            "1\r\n1\xA4"
                                            "2\r\n1\xA4"
                                            "3\r\n"));
    EXPECT_TRUE(Engine().FileName().isEmpty()) << "the media file is closed";
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(WindowSetTest, ClosingWithoutAWorkFolderWritesNothing) {
    WriteCollection(Disc("disc1"), 1, "TestColl", kVolume1);
    // No section was written for this volume, so the load finds no work folder. The catalog still
    // loads, but the settings do not count as valid and the close has nowhere to write.
    InsertDisc(Disc("disc1"));
    ASSERT_TRUE(QTest::qWaitFor([] { return Session().CatalogLoaded; }, 4000));
    ASSERT_FALSE(Session().SettingsValid);
    Main().close();
    EXPECT_FALSE(QFile::exists(Config + QStringLiteral("/TestColl.ini")));
    // The path is relative to the current folder: a default text for a missing entry must not end
    // up being used as the name of a folder.
    EXPECT_FALSE(QFile::exists(QStringLiteral("ERROR/Favorites.lst")));
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(WindowSetTest, AFailedWriteAtCloseIsToldOnceNamingTheFile) {
    LoadVolume1FromDisc();
    // The settings file turned into a folder: it cannot be replaced.
    const QString iniPath = Config + QStringLiteral("/TestColl.ini");
    ASSERT_TRUE(QFile::remove(iniPath));
    ASSERT_TRUE(QDir().mkpath(iniPath));
    Main().close();
    // The close writes settings and favorites one after the other. The failure of the first is
    // told once and does not keep the second from being saved.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("TestColl.ini"))) << Messages[0].toStdString();
    EXPECT_TRUE(QFile::exists(Work + QStringLiteral("/Favorites.lst")))
        << "the favorites are still saved";
    EXPECT_TRUE(Engine().FileName().isEmpty());
}

// The listener's own box, from the running event loop: the player ends only
// once the failure has been read, and the box outlives the main window.
TEST_F(WindowSetTest, AFailedWriteAtCloseIsReadBeforeThePlayerEnds) {
    LoadVolume1FromDisc();
    const QString iniPath = Config + QStringLiteral("/TestColl.ini");
    ASSERT_TRUE(QFile::remove(iniPath));
    ASSERT_TRUE(QDir().mkpath(iniPath));
    // Takes away the fixture's handler, which would merely gather the text, so that a real message
    // box comes up.
    SetMessageHandler({});
    // A QPointer turns null when its object is deleted, which is how the test learns that the main
    // window is gone.
    QPointer<TMainForm> main = Windows->MainForm();
    QEventLoop loop;
    int ended = 0;
    main->OnClosed = [&] {
        ++ended;
        loop.quit();
    };
    QPointer<QMessageBox> box;
    // Put off until the loop runs, so that the close happens inside it, as it does for the
    // listener.
    QTimer::singleShot(0, main, [main] { main->close(); });
    QTimer look;
    // The open box keeps the events turning, so this timer goes on ticking and can answer it. It
    // acts once: not before the main window is gone, and not again after a box has been found.
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (box || !main.isNull())
            return;
        // The main window is gone, the box is up and the player has not ended.
        box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        EXPECT_TRUE(box->text().contains(QStringLiteral("TestColl.ini")))
            << box->text().toStdString();
        // The end must not have been announced while the box is still unread; it may come after
        // the click below.
        EXPECT_EQ(ended, 0);
        box->button(QMessageBox::Ok)->click();
    });
    look.start(20);
    // If no box comes up, or the end is never announced, the loop stops after ten seconds. The
    // count of ends is then still 0 and the test fails instead of hanging.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(box.isNull()) << "the box was shown, answered and went";
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(main.isNull());
}

TEST_F(WindowSetTest, MissingFilesCheckWritesTheListAndShowsIt) {
    WriteCollection(Bin, 1, "TestColl", kVolume1, false);
    Main().LoadCollection();
    Messages.clear();
    Main().TestBtnClick();
    EXPECT_TRUE(Messages.isEmpty()) << "nothing missing: nothing shown";
    // With nothing missing no file is made either, so an existing list means that something was
    // found.
    EXPECT_FALSE(QFile::exists(Config + QStringLiteral("/Player_Error.txt")));

    // Tracks 1 and 2, from two different folders. The list names them in catalog order with the
    // catalog's backslashes, each line ending in CR LF, and the message shows the same text as the
    // file.
    ASSERT_TRUE(QFile::remove(TrackFile(Bin, kVolume1[1])));
    ASSERT_TRUE(QFile::remove(TrackFile(Bin, kVolume1[2])));
    QTest::keyClick(&Main(), Qt::Key_D, Qt::ControlModifier);
    QTest::mouseClick(Main().TestBtn, Qt::LeftButton);
    EXPECT_EQ(ReadHostFile(Config + QStringLiteral("/Player_Error.txt")),
              QByteArray("Book1\\02.mp3\r\nBook2\\01.mp3\r\n"));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("Book1\\02.mp3\r\nBook2\\01.mp3\r\n"));
}

TEST_F(WindowSetTest, ReadSettingsRestoresPlacementsAndPreparesThePlayListDialogs) {
    WriteCollection(Disc("disc1"), 1, "TestColl", kVolume1);
    WriteVolumeSettings("TestColl", 1, Work);
    TIniFile ini("TestColl.ini");
    // The plain keys belong to the catalog window and those ending in 2 to the information window,
    // all in one section.
    const std::pair<const char*, int> values[] = {{"left", 120},   {"top", 80},     {"width", 300},
                                                  {"height", 400}, {"left2", 500},  {"top2", 60},
                                                  {"width2", 350}, {"height2", 450}};
    for (const auto& [key, value] : values)
        ini.WriteInteger("Volume1", key, value);
    // The disc goes in after the values are written, because the placement is read during the load
    // and not looked at again.
    InsertDisc(Disc("disc1"));
    ASSERT_TRUE(QTest::qWaitFor([] { return Session().CatalogLoaded; }, 4000));
    EXPECT_TRUE(Session().PlacementRestored);
    EXPECT_EQ(QRect(Windows->CatForm()->pos(), Windows->CatForm()->size()),
              QRect(120, 80, 300, 400));
    EXPECT_EQ(QRect(Windows->InfForm()->pos(), Windows->InfForm()->size()),
              QRect(500, 60, 350, 450));
    // Compared as folders rather than as texts, so a different spelling of the same path does not
    // matter.
    EXPECT_EQ(QDir(Windows->CatForm()->PlayListDialogFolder()), QDir(Work));
    EXPECT_EQ(Windows->CatForm()->PlayListDialogFilter(),
              QStringLiteral("Play_List files (*.lst)"));
}

TEST_F(WindowSetTest, ClosingTheSideWindowsReleasesTheirButtons) {
    LoadVolume1FromDisc();
    ASSERT_TRUE(Main().CatBtn->Down() && Main().TxtBtn->Down());
    // Closed at the window itself and not by its button: the button has to follow, or the next
    // click would not open the window again.
    Windows->CatForm()->close();
    EXPECT_FALSE(Main().CatBtn->Down());
    Windows->InfForm()->close();
    EXPECT_FALSE(Main().TxtBtn->Down());
    QTest::mouseClick(Main().CatBtn, Qt::LeftButton);
    EXPECT_TRUE(Windows->CatForm()->isVisible());
    EXPECT_TRUE(Main().CatBtn->Down());
}

TEST_F(WindowSetTest, AnErrorInsideTheLoadIsReportedAndTheWatchGoesOn) {
    // The handler runs in the middle of the load, so its error cuts the load short after the
    // catalog is read and before the windows are shown.
    CollectionLoaded.Register([](bool) { throw EPlatformError("Bad picture: Pic\\broken.jpg"); });
    WriteCollection(Disc("disc1"), 1, "TestColl", kVolume1);
    InsertDisc(Disc("disc1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Messages.isEmpty(); }, 4000));
    EXPECT_EQ(Messages[0], QStringLiteral("Bad picture: Pic\\broken.jpg"));
    EXPECT_TRUE(Main().Timer2->isActive()) << "the watch runs again after the failed load";
    // The mark that a list is being applied must not stay set after the broken load, although the
    // steps that follow were skipped.
    EXPECT_FALSE(Tree().ApplyingList);
    EXPECT_FALSE(Windows->CatForm()->isVisible()) << "the load stopped at the error";
    // The disc taken out and put back: the load is tried again.
    RemoveDisc();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Main().DiscSeen(); }, 4000));
    InsertDisc(Disc("disc1"));
    // The handler still throws, so a second message proves that the load was really tried again.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Messages.size() == 2; }, 4000));
}

// One damaged picture serves as the first track's cover and as its folder's
// only illustration; a second folder's illustration is damaged in another way.
TEST_F(WindowSetTest, DamagedPicturesAreToldOnceEachAndTheStartGoesOn) {
    WriteCollection(Disc("disc1"), 1, "TestColl", kVolume1);
    WriteVolumeSettings("TestColl", 1, Work);
    // The first file is plain text after a few leading bytes, the second ends right after the
    // signature of a GIF although its name says jpg. Neither can be read, each for its own reason.
    const std::pair<const char*, QByteArray> pictures[] = {
        {"Pic/Book1/01.jpg", QByteArray("\xFF\xD8\xFF\xE0 not really a picture")},
        {"Pic/Book2/Map.jpg", QByteArray("GIF89a")}};
    for (const auto& [name, bytes] : pictures) {
        const QString path = Disc("disc1") + QLatin1Char('/') + QString::fromLatin1(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    InsertDisc(Disc("disc1"));
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return Session().CatalogLoaded && Session().CurrentTrack == 0; }, 3000));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Engine().PlayState() == TMediaEngine::psPlaying; }, 5000));
    // Gives a second message for the same picture time to arrive before the messages are counted.
    QTest::qWait(100);
    EXPECT_TRUE(Windows->CatForm()->isVisible());
    EXPECT_TRUE(Windows->InfForm()->isVisible());
    // The load meets 01.jpg twice, as the cover of track 0 and as the illustration of Book1, and
    // still tells of it once.
    ASSERT_EQ(Messages.size(), 1) << Messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("01.jpg"))) << Messages[0].toStdString();
    // The next folder's damaged illustration is told once as well.
    Main().PlayTrack(2);
    QTest::qWait(100);
    ASSERT_EQ(Messages.size(), 2) << Messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Messages[1].contains(QStringLiteral("Map.jpg"))) << Messages[1].toStdString();
}

// The same with photographs of megabytes, decoded off the UI thread: each
// damaged one is told once, after the track start, which goes on playing.
TEST_F(WindowSetTest, DamagedLargePicturesAreToldOnceEachAfterTheStart) {
    WriteCollection(Disc("disc1"), 1, "TestColl", kVolume1);
    WriteVolumeSettings("TestColl", 1, Work);
    // Noise hardly compresses, so a picture of this size makes a file large enough for the way
    // taken by big photographs.
    const std::string whole = NoisyJpeg(1600, 1200, 200, 40, 40);
    for (const char* name : {"Pic/Book1/01.jpg", "Pic/Book2/Map.jpg"}) {
        const QString path = Disc("disc1") + QLatin1Char('/') + QString::fromLatin1(name);
        QDir().mkpath(QFileInfo(path).path());
        // Half of a good picture: its beginning is in order, and the damage shows when the
        // decoding runs out of data.
        WriteBytes(path.toStdString(), whole.substr(0, whole.size() / 2));
    }
    InsertDisc(Disc("disc1"));
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return Session().CatalogLoaded && Session().CurrentTrack == 0; }, 3000));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Engine().PlayState() == TMediaEngine::psPlaying; }, 5000));
    // The track is already playing by now, and the message follows when the decoding has failed,
    // with a generous limit for slow machines.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Messages.isEmpty(); }, 20000));
    // First the workers finish, then the event loop turns so that what they sent to the UI thread
    // is delivered. In the other order a late second message could be missed by the count.
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(100);
    EXPECT_TRUE(Windows->CatForm()->isVisible());
    EXPECT_TRUE(Windows->InfForm()->isVisible());
    ASSERT_EQ(Messages.size(), 1) << Messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("01.jpg"))) << Messages[0].toStdString();
    EXPECT_EQ(Engine().PlayState(), TMediaEngine::psPlaying);
    // The next folder's damaged illustration is told once as well.
    Main().PlayTrack(2);
    // Waits for two or more and then asks for exactly two, so that a surplus message shows as a
    // wrong number and not as a timeout.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Messages.size() >= 2; }, 20000));
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(100);
    ASSERT_EQ(Messages.size(), 2) << Messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Messages[1].contains(QStringLiteral("Map.jpg"))) << Messages[1].toStdString();
}

TEST_F(WindowSetTest, AVolumeNumberOfZeroIsNeverLoadedByTheWatch) {
    WriteCollection(Disc("disc0"), 0, "TestColl", kVolume1);
    InsertDisc(Disc("disc0"));
    // The disc is seen, and then some ticks are allowed to pass: seeing a disc and loading it are
    // separate steps, and just the second must stay out.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Main().DiscSeen(); }, 3000));
    QTest::qWait(600);
    EXPECT_FALSE(Session().CatalogLoaded) << "volume 0 equals the volume loaded at start";
    QTest::keyClick(&Main(), Qt::Key_D, Qt::ControlModifier);
    // No collection lies beside the executable in this test, so what the button loads is the one
    // on the disc.
    QTest::mouseClick(Main().CustLoadBtn, Qt::LeftButton);
    EXPECT_TRUE(Session().CatalogLoaded) << "only the hidden button loads it";
}

TEST_F(WindowSetTest, ExtraPagesAndAFirstTrackOnAnotherDisc) {
    std::vector<bool> extraPages;
    // Keeps the flag of each load, so the two loads below can be compared at the end: without the
    // pages first, with them second.
    CollectionLoaded.Register([&](bool extra) { extraPages.push_back(extra); });
    WriteCollection(Bin, 1, "TestColl", kVolume1, false);
    ASSERT_TRUE(QFile::remove(TrackFile(Bin, kVolume1[0])));
    Main().LoadCollection();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("Данное произведение находится на другом диске. Файл:"
                                          "Book1\\01.mp3"));
    EXPECT_TRUE(Windows->CatForm()->isVisible()) << "the windows show after the message";
    EXPECT_TRUE(Windows->InfForm()->isVisible());
    EXPECT_TRUE(Main().CatBtn->Down());
    // Unlike a failed start later on, which leaves the track before as the current one, a failure
    // during the load leaves the value the load set.
    EXPECT_EQ(Session().CurrentTrack, 0) << "the load's own value stays";

    QDir().mkpath(Bin + QStringLiteral("/HTML"));
    QFile start(Bin + QStringLiteral("/HTML/start.HTM")); // found whatever its case
    ASSERT_TRUE(start.open(QIODevice::WriteOnly));
    // The file stays empty: it is enough for the flag that a start page exists.
    start.close();
    Main().LoadCollection();
    EXPECT_EQ(extraPages, std::vector<bool>({false, true}));
}

TEST_F(WindowSetTest, TheMainWindowsTransportButtonsDriveTheEngine) {
    LoadVolume1FromDisc();
    // The engine changes state some time after a button is pressed, so each step waits for the
    // state it asked for before the next button is pressed.
    auto waitState = [this](int32_t state) {
        return QTest::qWaitFor([&] { return Engine().PlayState() == state; }, 4000);
    };
    QTest::mouseClick(Main().PauseBtn, Qt::LeftButton);
    EXPECT_TRUE(waitState(TMediaEngine::psPaused));
    QTest::mouseClick(Main().PlayBtn, Qt::LeftButton);
    EXPECT_TRUE(waitState(TMediaEngine::psPlaying));
    QTest::mouseClick(Main().StopBtn, Qt::LeftButton);
    EXPECT_TRUE(waitState(TMediaEngine::psStopped));
    QTest::mouseClick(Main().VolNoBtn, Qt::LeftButton);
    EXPECT_TRUE(Engine().Mute());
    // The label follows the engine's state with a delay, so it is waited for, while the mute can
    // be read at once.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return Main().Label1->text() == QStringLiteral("Stopped"); }, 2000));
}

TEST_F(WindowSetTest, AMissingFilesListThatCannotBeWrittenIsReportedNotShown) {
    WriteCollection(Bin, 1, "TestColl", kVolume1, false);
    Main().LoadCollection();
    Messages.clear();
    ASSERT_TRUE(QFile::remove(TrackFile(Bin, kVolume1[3])));
    // A folder takes the list's name, so the list cannot be written. The message then has to speak
    // of Player_Error.txt and not of the missing recording.
    ASSERT_TRUE(QDir().mkpath(Config + QStringLiteral("/Player_Error.txt")));
    QTest::keyClick(&Main(), Qt::Key_D, Qt::ControlModifier);
    QTest::mouseClick(Main().TestBtn, Qt::LeftButton); // through the default error report
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("Player_Error.txt")))
        << Messages[0].toStdString();
    EXPECT_FALSE(Messages[0].contains(QStringLiteral("Book2\\02.mp3"))) << "the list is not shown";
}

// A folder handed to the running player that holds no collection is told in
// the listener's language, and the player stays as it was.
TEST_F(WindowSetTest, AFolderWithoutACollectionIsToldInTheListenersLanguage) {
    InitPlayerResources();
    const QString folder = Root.filePath(QStringLiteral("no collection"));
    ASSERT_TRUE(QDir().mkpath(folder));
    struct TCase {
        const char* Locale;
        const char* Text;
    };
    // The whole text is compared, not a part of it, with %1 standing for the folder; a changed
    // wording has to be changed here in both languages.
    for (const TCase& c :
         {TCase{"ru_RU", "В папке %1 нет коллекции: ни файла Data/All.dat, ни записей (MP3, "
                         "FLAC, Ogg, Opus, M4A, M4B, AAC, WAV, …)."},
          TCase{"en_US", "The folder %1 holds no collection: neither Data/All.dat nor recordings "
                         "(MP3, FLAC, Ogg, Opus, M4A, M4B, AAC, WAV, …)."}}) {
        SCOPED_TRACE(c.Locale);
        // Lives for one pass of the loop, so each language is set up anew for its own case.
        const TPlayerLanguage language{QLocale(QString::fromLatin1(c.Locale))};
        ASSERT_TRUE(language.PlayerTextsLoaded());
        // The message of the first language must not satisfy the wait of the second.
        Messages.clear();
        Windows->LoadCopiedCollection(folder);
        // Told once the folder's names are read, on a worker.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Messages.isEmpty(); }, 5000));
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_EQ(Messages[0].toStdString(), QString::fromUtf8(c.Text).arg(folder).toStdString());
        EXPECT_FALSE(Session().CatalogLoaded);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Qt needs an application object before the first window is made, so it is set up ahead of the
    // tests and lives until they are done.
    TPlayerApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
