#include "info/InfoWindow.h"
#include "CollectionFixture.h"
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "base/Reports.h"
#include "controls/MessageBox.h"
#include "info/BooksWindow.h"
#include "info/FlatControls.h"
#include "info/HtmlViewer.h"
#include "info/Illustrations.h"
#include "info/NotesWindow.h"
#include "info/PictureView.h"
#include "platform/Errors.h"
#include "platform/JpegImage.h"
#include "tests/common/NoisyJpeg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

// The notes viewer's selection: the mark found, at its position in the text.
int MarkPosition(const THtmlViewer& v) {
    return v.textCursor().hasSelection() ? v.textCursor().selectionStart() : -1;
}

class InfoWindowTest : public ::testing::Test {
  protected:
    TSessionScope FreshSession; // first made, last gone
    void SetUp() override {
        SetMessageHandler([this](const QString& text) { Messages.push_back(text); });
        Info.SetNotesWindow(&Notes);
        Info.SetBooksWindow(&Books);
        Info.SetOnClosed([this] { ++Closed; });
    }
    void TearDown() override {
        SetMessageHandler({});
        FolderChanged.Clear();
        TrackOpened.Clear();
        CollectionLoaded.Clear();
    }
    QString Caption() const { return Info.Label1->text(); }

    TCollectionFixture Fx;
    TInfForm2 Info;
    TForm2 Notes;
    TCommonForm Books;
    std::vector<QString> Messages;
    int Closed = 0;
};

TEST_F(InfoWindowTest, FormCreatePutsTheFrame5PixelsFromTheTopRightCorner) {
    // Once the window exists its frame is known (the offscreen platform gives
    // it a thin one); the frame, not the client area, keeps the 5 px.
    Info.show();
    Info.FormCreate();
    const QRect screen = Info.screen()->geometry();
    EXPECT_EQ(Info.frameGeometry().right(), screen.width() - 1 - 5);
    EXPECT_EQ(Info.frameGeometry().top(), 5);
}

TEST(PictureView, IllustrationsAreScaledSmoothlyOnADenseScreen) {
    // A checkerboard drawn at twice its pixels, as on a screen of scale 2:
    // smooth scaling blends the squares' edges, a jagged one keeps only
    // black and white.
    QImage board(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            board.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    TPictureView view;
    view.resize(8, 8);
    view.SetPicture(board);
    QImage screen(16, 16, QImage::Format_RGB32);
    screen.setDevicePixelRatio(2);
    screen.fill(Qt::red);
    view.render(&screen);
    int blended = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int grey = qGray(screen.pixel(x, y));
            blended += grey > 20 && grey < 235;
        }
    EXPECT_GT(blended, 16);
}

TEST_F(InfoWindowTest, TheFirstShowKeepsTheFrame5PixelsFromTheRightEdge) {
    // Placed at creation, before the window system knows its frame; shown
    // the first time, the frame it then has keeps the 5 px.
    const QRect screen = Info.screen()->geometry();
    Info.show();
    QTest::qWait(20);
    EXPECT_EQ(Info.frameGeometry().right(), screen.width() - 1 - 5);
    EXPECT_EQ(Info.frameGeometry().top(), 5);
    // A window moved from its default place is left where it was put.
    Info.hide();
    Info.move(100, 120);
    Info.show();
    QTest::qWait(20);
    EXPECT_EQ(Info.pos(), QPoint(100, 120));
}

TEST_F(InfoWindowTest, FormCreateShowsTheIllustrationsButtonDown) {
    EXPECT_EQ(Info.windowTitle(), QStringLiteral("Information"));
    EXPECT_EQ(Info.y(), 5);
    EXPECT_TRUE(Info.Image1->isVisibleTo(&Info));
    EXPECT_FALSE(Info.HTMLViewer->isVisibleTo(&Info));
    EXPECT_FALSE(Info.Label1->isVisibleTo(&Info));
    EXPECT_TRUE(Info.PicBtn->Down());
    EXPECT_FALSE(Info.TextBtn->Down());
    // Group 1: a click on the up one moves the down state; on the down one keeps it.
    Info.PicBtn->click();
    EXPECT_TRUE(Info.PicBtn->Down());
    EXPECT_TRUE(Info.Label1->isVisibleTo(&Info)); // the handler ran all the same
    Fx.Write(QStringLiteral("MP3/Book/Comment.htm"), "<p>#1</p>");
    SetTracks({{1, "Book\\Part01"}});
    Session().SetCurrentTrack(0);
    Info.TextBtn->click();
    EXPECT_TRUE(Info.TextBtn->Down());
    EXPECT_FALSE(Info.PicBtn->Down());
    Session().SetCurrentTrack(
        -1); // no track: the notes go and the illustrations button is down again
    Info.TextBtn->click();
    EXPECT_TRUE(Info.PicBtn->Down());
    EXPECT_FALSE(Info.TextBtn->Down());
    // Group 10 alone: down after the first click, and it stays down.
    Info.CommonBtn->click();
    Info.CommonBtn->click();
    EXPECT_TRUE(Info.CommonBtn->Down());
}

TEST_F(InfoWindowTest, TheMarkIsTheTracksOrdinalInItsGroup) {
    const std::string notes = "<p>Start #1 one #2 two #3 three #44 far</p>";
    Fx.Write(QStringLiteral("MP3/Book/Comment.htm"), notes);
    const QString text = QStringLiteral("Start #1 one #2 two #3 three #44 far");
    struct TCase {
        std::vector<uint8_t> Groups;
        int32_t Index;
        const char* Mark;
    } cases[] = {
        {{5, 5, 5, 7, 7}, 4, "#2"},
        {{5, 5, 5, 7, 7}, 2, "#3"},
        {{5, 7, 5}, 2, "#3"}, // counted from the group's first record anywhere before
        {std::vector<uint8_t>(300, 9), 299, "#44"}, // 300 modulo 256
    };
    for (const TCase& c : cases) {
        std::vector<std::pair<uint8_t, std::string>> tracks;
        for (uint8_t g : c.Groups)
            tracks.push_back({g, "Book\\Part"});
        SetTracks(tracks);
        Info.LoadTrackNotes(c.Index);
        EXPECT_EQ(MarkPosition(*Info.HTMLViewer), text.indexOf(QString::fromUtf8(c.Mark)))
            << c.Mark;
        EXPECT_EQ(Info.HTMLViewer->textCursor().selectedText(), QString::fromUtf8(c.Mark));
        EXPECT_TRUE(Info.TextBtn->isEnabled());
    }
}

TEST_F(InfoWindowTest, MarkOneStopsAtTwelveWhenThatComesFirst) {
    Fx.Write(QStringLiteral("MP3/Book/Comment.htm"), "<p>see #12 first, then #1 itself</p>");
    SetTracks({{1, "Book\\Part01"}});
    Info.LoadTrackNotes(0);
    EXPECT_EQ(MarkPosition(*Info.HTMLViewer), 4);
}

TEST_F(InfoWindowTest, NotesFolderHtmlBeforeTextAndTextAsText) {
    Fx.Write(QStringLiteral("MP3/Book/Comment.htm"), "<p>html #1</p>");
    Fx.Write(QStringLiteral("MP3/Book/Comment.txt"), "text #1");
    Fx.Write(QStringLiteral("MP3/Part01/Comment.txt"), Cp1251(QStringLiteral("<b>Заметки</b> #1")));
    SetTracks({{1, "Book\\Part01"}, {2, "Part01"}});
    Info.LoadTrackNotes(0);
    EXPECT_EQ(Info.HTMLViewer->CurrentFile(), Fx.PathText(QStringLiteral("MP3/Book/Comment.htm")));
    EXPECT_EQ(Info.HTMLViewer->toPlainText(), QStringLiteral("html #1"));
    Info.LoadTrackNotes(1); // a path without a folder looks in a folder of that name
    EXPECT_EQ(Info.HTMLViewer->CurrentFile(),
              Fx.PathText(QStringLiteral("MP3/Part01/Comment.txt")));
    EXPECT_EQ(Info.HTMLViewer->toPlainText(), QStringLiteral("<b>Заметки</b> #1"));
    EXPECT_EQ(MarkPosition(*Info.HTMLViewer), 15);
}

TEST_F(InfoWindowTest, NoNotesSwitchToTheIllustrationsWithoutAMessage) {
    Fx.Write(QStringLiteral("MP3/Book/Comment.htm"), "<p>#1</p>");
    SetTracks({{1, "Book\\Part01"}, {2, "Other\\Part01"}});
    Info.TextBtn->click();
    Info.LoadTrackNotes(0);
    ASSERT_TRUE(Info.TextBtn->isEnabled());
    Info.LoadTrackNotes(1);
    EXPECT_FALSE(Info.TextBtn->isEnabled());
    EXPECT_TRUE(Info.PicBtn->Down());
    EXPECT_FALSE(Info.TextBtn->Down());
    EXPECT_TRUE(Info.IllustrationsShown());
    EXPECT_TRUE(Info.Label1->isVisibleTo(&Info));
    EXPECT_FALSE(Info.HTMLViewer->isVisibleTo(&Info));
    EXPECT_TRUE(Info.HTMLViewer->toPlainText().isEmpty());
    EXPECT_TRUE(Messages.empty());
}

TEST_F(InfoWindowTest, NoCurrentTrackReadsNoRecordAndClearsTheNotes) {
    Fx.Write(QStringLiteral("MP3/Book/Comment.htm"), "<p>#1</p>");
    SetTracks({{1, "Book\\Part01"}});
    Session().SetCurrentTrack(0);
    Info.TextBtnClick();
    ASSERT_FALSE(Notes.EmbeddedWB1->toPlainText().isEmpty());
    Session().Tracks.clear(); // a disc change found no catalog
    Session().SetCurrentTrack(-1);
    Info.TextBtnClick();
    EXPECT_TRUE(Notes.EmbeddedWB1->toPlainText().isEmpty());
    EXPECT_TRUE(Info.HTMLViewer->toPlainText().isEmpty());
    EXPECT_FALSE(Info.TextBtn->isEnabled());
    Info.LoadTrackNotes(5); // beyond the catalog: the same
    EXPECT_FALSE(Info.TextBtn->isEnabled());
}

TEST_F(InfoWindowTest, TheNotesBrowserShowsTheNotesAtTheMarkAndFollowsTheTrack) {
    Fx.Write(QStringLiteral("MP3/Book/Comment.htm"), "<p>intro #1 first #2 second</p>");
    Fx.Write(QStringLiteral("MP3/Poems/Comment.htm"), "<p>poems #1 verse</p>");
    SetTracks({{1, "Book\\Part01"}, {1, "Book\\Part02"}, {2, "Poems\\P1"}});
    Info.ConnectReports();
    Session().SetCurrentTrack(1);
    EXPECT_FALSE(Notes.isVisible());
    Info.TextBtnClick();
    EXPECT_TRUE(Notes.isVisible());
    EXPECT_EQ(Notes.EmbeddedWB1->CurrentFile(),
              Fx.PathText(QStringLiteral("MP3/Book/Comment.htm")));
    EXPECT_EQ(Notes.EmbeddedWB1->textCursor().selectedText(), QStringLiteral("#2"));
    EXPECT_EQ(MarkPosition(*Notes.EmbeddedWB1), 15);

    TrackOpened(2); // the next track starts while the window is open
    EXPECT_EQ(Notes.EmbeddedWB1->CurrentFile(),
              Fx.PathText(QStringLiteral("MP3/Poems/Comment.htm")));
    EXPECT_EQ(MarkPosition(*Notes.EmbeddedWB1), 6);

    Notes.close();
    EXPECT_FALSE(Notes.isVisible());
    TrackOpened(0); // closed: no longer followed
    EXPECT_EQ(Notes.EmbeddedWB1->CurrentFile(),
              Fx.PathText(QStringLiteral("MP3/Poems/Comment.htm")));
    EXPECT_EQ(Info.HTMLViewer->CurrentFile(), Fx.PathText(QStringLiteral("MP3/Book/Comment.htm")));
}

TEST_F(InfoWindowTest, IllustrationsRotateFromTheSecondAfterACollectionLoad) {
    Fx.WriteJpeg(QStringLiteral("Pic/Book/c.jpg"), 30, 10, Qt::blue);
    Fx.WriteJpeg(QStringLiteral("Pic/Book/a.jpg"), 10, 10, Qt::red);
    Fx.WriteJpeg(QStringLiteral("Pic/Book/B.jpg"), 20, 10, Qt::green);
    SetTracks({{1, "Book\\Part01"}});
    Info.ConnectReports();
    Session().IllustrationIndex = 2;
    CollectionLoaded(true);
    EXPECT_EQ(Session().IllustrationIndex, 0);
    FolderChanged("Book");
    std::vector<QString> captions;
    std::vector<int> widths;
    for (int i = 0; i < 4; ++i) {
        TrackOpened(0);
        captions.push_back(Caption());
        widths.push_back(Info.Image1->Picture().width());
    }
    EXPECT_EQ(captions, (std::vector<QString>{QStringLiteral("B"), QStringLiteral("c"),
                                              QStringLiteral("a"), QStringLiteral("B")}));
    EXPECT_EQ(widths, (std::vector<int>{20, 30, 10, 20}));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(InfoWindowTest, OnePictureIsShownEveryTimeAndTheIndexWrapsAfterAFolderChange) {
    Fx.WriteJpeg(QStringLiteral("Pic/One/Sea view.jpg"), 12, 12, Qt::cyan);
    Fx.WriteJpeg(QStringLiteral("Pic/Two/x.jpg"), 8, 8, Qt::gray);
    Fx.WriteJpeg(QStringLiteral("Pic/Two/y.jpg"), 9, 9, Qt::gray);
    Info.CollectIllustrations("One");
    Info.ShowNextIllustration();
    EXPECT_EQ(Caption(), QStringLiteral("Sea view"));
    Info.Label1->clear();
    Info.ShowNextIllustration();
    EXPECT_EQ(Caption(), QStringLiteral("Sea view"));

    Session().IllustrationIndex = 2;
    Info.CollectIllustrations("Two"); // leaves the index alone
    EXPECT_EQ(Session().IllustrationIndex, 2);
    Info.ShowNextIllustration();
    EXPECT_EQ(Session().IllustrationIndex, 0);
    EXPECT_EQ(Caption(), QStringLiteral("x"));
}

TEST_F(InfoWindowTest, AFolderWithoutPicturesFallsBackToThoseDirectlyInPic) {
    Fx.WriteJpeg(QStringLiteral("Pic/Cover.jpg"), 8, 8, Qt::yellow);
    Fx.WriteJpeg(QStringLiteral("Pic/Author.jpg"), 9, 9, Qt::yellow);
    Fx.MakeFolder(QStringLiteral("Pic/Book"));
    Info.CollectIllustrations("Book");
    EXPECT_EQ(Session().IllustrationList, (std::vector<std::string>{"Author.jpg", "Cover.jpg"}));
    Info.ShowNextIllustration();
    EXPECT_EQ(Caption(), QStringLiteral("Cover"));
    EXPECT_EQ(Info.Image1->Picture().width(), 8);
}

TEST_F(InfoWindowTest, MissingPicturesAndAnEmptyListChangeNothing) {
    Info.ShowNextIllustration(); // empty list
    EXPECT_EQ(Session().IllustrationIndex, 0);
    Fx.WriteJpeg(QStringLiteral("Pic/Book/a.jpg"), 8, 8, Qt::red);
    Fx.WriteJpeg(QStringLiteral("Pic/Book/b.jpg"), 9, 9, Qt::red);
    Info.CollectIllustrations("Book");
    Info.ShowNextIllustration();
    ASSERT_EQ(Caption(), QStringLiteral("b"));
    QFile::remove(Fx.HostPath(QStringLiteral("Pic/Book/a.jpg")));
    Info.ShowNextIllustration(); // a is gone: picture and caption stay
    EXPECT_EQ(Caption(), QStringLiteral("b"));
    EXPECT_EQ(Info.Image1->Picture().width(), 9);
}

TEST_F(InfoWindowTest, ABrokenPictureIsReportedOnceAndTheTrackStartGoesOn) {
    Fx.Write(QStringLiteral("MP3/Book/Comment.htm"), "<p>#1 notes</p>");
    Fx.WriteJpeg(QStringLiteral("Pic/Book/a.jpg"), 8, 8, Qt::red);
    Fx.Write(QStringLiteral("Pic/Book/b.jpg"), "this is no JPEG at all");
    std::string truncated;
    {
        Fx.WriteJpeg(QStringLiteral("Pic/Book/tmp.jpg"), 64, 64, Qt::red);
        QFile f(Fx.HostPath(QStringLiteral("Pic/Book/tmp.jpg")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        truncated = f.read(120).toStdString(); // cut inside the header
        f.close();
        f.remove();
    }
    Fx.Write(QStringLiteral("Pic/Book/c.jpg"), truncated);
    SetTracks({{1, "Book\\Part01"}});
    Info.ConnectReports();
    int laterSteps = 0;
    TrackOpened.Register([&](int32_t) { ++laterSteps; }); // what PlayTrack does next
    CollectionLoaded(false);
    FolderChanged("Book");
    Info.Image1->SetPicture(QImage(5, 5, QImage::Format_RGB32));
    Info.Label1->setText(QStringLiteral("before"));

    TrackOpened(0);                // b: not a JPEG
    EXPECT_TRUE(Messages.empty()); // not inside the track start
    QCoreApplication::processEvents();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("JPEG error"))) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains(Fx.HostPath(QStringLiteral("Pic/Book/b.jpg"))))
        << Messages[0].toStdString();
    EXPECT_EQ(laterSteps, 1);
    EXPECT_EQ(Info.HTMLViewer->toPlainText(), QStringLiteral("#1 notes")); // notes came first
    EXPECT_EQ(Caption(), QStringLiteral("before"));
    EXPECT_EQ(Info.Image1->Picture().width(), 5);

    TrackOpened(0); // c: truncated
    QCoreApplication::processEvents();
    EXPECT_EQ(Messages.size(), 2u);
    EXPECT_EQ(laterSteps, 2);
    TrackOpened(0); // a: fine again
    QCoreApplication::processEvents();
    EXPECT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Caption(), QStringLiteral("a"));
    EXPECT_THROW(Info.ShowNextIllustration(), EPlatformError); // the operation itself raises
    Info.Image1Click(); // c again, from a click: shown at once
    EXPECT_EQ(Messages.size(), 3u);
}

TEST_F(InfoWindowTest, CollectionLoadedEnablesTheExtraPagesAndTheirButtonOpensThem) {
    Fx.Write(QStringLiteral("HTML/Start.htm"), "<title>Contents</title><p>start</p>");
    Info.ConnectReports();
    CollectionLoaded(false);
    EXPECT_FALSE(Info.CommonBtn->isEnabled());
    CollectionLoaded(true);
    EXPECT_TRUE(Info.CommonBtn->isEnabled());
    Info.CommonBtn->click();
    EXPECT_TRUE(Books.isVisible());
    EXPECT_EQ(Books.Viewer->DocumentTitle(), QStringLiteral("Contents"));
    EXPECT_EQ(Books.Viewer->CurrentFile(), Fx.PathText(QStringLiteral("HTML/Start.htm")));
}

TEST_F(InfoWindowTest, ClosingHidesAndReleasesTheMainWindowsButton) {
    Info.show();
    Books.show();
    Info.close();
    EXPECT_FALSE(Info.isVisible());
    EXPECT_EQ(Closed, 1);
    EXPECT_TRUE(Books.isVisible()); // the books window is not affected
}

} // namespace

namespace {

// A photograph of megabytes, decoded off the UI thread; `cut` keeps only its
// first half, as a damaged copy would.
void WriteLargeJpeg(const TCollectionFixture& fx, const QString& relative, int red, int blue,
                    bool cut = false) {
    const std::string whole = NoisyJpeg(1600, 1200, red, 30, blue);
    fx.Write(relative, cut ? whole.substr(0, whole.size() / 2) : whole);
}

void WaitForWorkers() {
    QThreadPool::globalInstance()->waitForDone();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// Two track starts in quick succession in folders with large illustrations:
// picture and caption stay until the second's comes, the first's never shows,
// and the one shown has the pixels a direct decode gives.
TEST_F(InfoWindowTest, ALargeIllustrationComesLaterAndAnOlderTracksNeverShows) {
    WriteLargeJpeg(Fx, QStringLiteral("Pic/One/Red.jpg"), 220, 30);
    WriteLargeJpeg(Fx, QStringLiteral("Pic/Two/Blue.jpg"), 30, 220);
    SetTracks({{1, "One\\01"}, {2, "Two\\02"}});
    Info.ConnectReports();
    CollectionLoaded(false);
    Info.Image1->SetPicture(QImage(5, 5, QImage::Format_RGB32));
    Info.Label1->setText(QStringLiteral("before"));

    FolderChanged("One");
    TrackOpened(0);
    EXPECT_TRUE(Info.IllustrationLoading());
    EXPECT_EQ(Caption(), QStringLiteral("before"));
    EXPECT_EQ(Info.Image1->Picture().width(), 5);
    FolderChanged("Two");
    TrackOpened(1);
    ASSERT_TRUE(Info.IllustrationLoading());
    std::vector<QString> captions;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (captions.empty() || captions.back() != Caption())
                captions.push_back(Caption());
            return !Info.IllustrationLoading();
        },
        20000));
    WaitForWorkers();
    captions.push_back(Caption());
    EXPECT_EQ(std::count(captions.begin(), captions.end(), QStringLiteral("Red")), 0)
        << "the first track's illustration was shown";
    EXPECT_EQ(Caption(), QStringLiteral("Blue"));

    QSize full;
    const QImage direct =
        LoadJpeg(Fx.PathText(QStringLiteral("Pic/Two/Blue.jpg")), Info.size(), &full);
    EXPECT_EQ(Info.Image1->Picture().size(), direct.size());
    EXPECT_TRUE(Info.Image1->Picture() == direct) << "the pixels differ from a direct decode";
    EXPECT_TRUE(Messages.empty());
}

// A damaged large illustration is found after the track start: the notes
// show, the error is told once however often the track starts, and picture
// and caption stay.
TEST_F(InfoWindowTest, ADamagedLargeIllustrationIsToldOnceAfterTheTrackStart) {
    Fx.Write(QStringLiteral("MP3/Bad/Comment.htm"), "<p>#1 notes</p>");
    WriteLargeJpeg(Fx, QStringLiteral("Pic/Bad/Cut.jpg"), 220, 30, true);
    SetTracks({{1, "Bad\\01"}});
    Info.ConnectReports();
    CollectionLoaded(false);
    FolderChanged("Bad");
    Info.Label1->setText(QStringLiteral("before"));
    for (int start = 0; start < 2; ++start) {
        TrackOpened(0);
        EXPECT_EQ(Info.HTMLViewer->toPlainText(), QStringLiteral("#1 notes"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Info.IllustrationLoading(); }, 20000));
        WaitForWorkers();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_TRUE(Messages[0].contains(QStringLiteral("Cut.jpg"))) << Messages[0].toStdString();
        EXPECT_EQ(Caption(), QStringLiteral("before"));
    }
}

// The window ends while its illustration is decoded: nothing runs on the
// gone window (its damaged picture is never told), and nothing crashes.
TEST_F(InfoWindowTest, AWindowEndingDuringAnIllustrationDecodeIsLeftInPeace) {
    WriteLargeJpeg(Fx, QStringLiteral("Pic/Bad/Cut.jpg"), 220, 30, true);
    auto window = std::make_unique<TInfForm2>();
    window->CollectIllustrations("Bad");
    window->ShowNextIllustration();
    ASSERT_TRUE(window->IllustrationLoading());
    window.reset();
    WaitForWorkers();
    EXPECT_TRUE(Messages.empty());
}
