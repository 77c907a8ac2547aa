// The listener's comforts in the whole window set: keys and the wheel reach
// the player's actions, the actions move real playback, and the player's menu
// acts and follows the skin's buttons.
#include "WindowSetFixture.h"

#include "app/ListeningTime.h"
#include "app/PlayerApplication.h"
#include "app/PlayerComforts.h"
#include "app/PlayerWindows.h"
#include "base/Catalog.h"
#include "base/Pathes.h"
#include "base/PlayMode.h"
#include "base/PlayerSession.h"
#include "base/Settings.h"
#include "catalog/CatalogTreeView.h"
#include "catalog/CatalogWindow.h"
#include "catalog/PlayOrder.h"
#include "controls/FlatButton.h"
#include "controls/Gauge.h"
#include "controls/ImageSlider.h"
#include "controls/MessageBox.h"
#include "controls/SpeedButton.h"
#include "core/JumpDialog.h"
#include "core/LengthCache.h"
#include "core/MainWindow.h"
#include "core/PlayerMenu.h"
#include "core/ResumePoint.h"
#include "core/SkinLabel.h"
#include "core/TimeLeft.h"
#include "core/VolumeFiles.h"
#include "info/InfoWindow.h"
#include "platform/Executable.h"
#include "platform/IniFile.h"
#include "playback/ClockText.h"
#include "playback/MediaOutputWindow.h"
#include "tests/common/EnvGuard.h"
#include "tests/common/FixtureFiles.h"
#include "tests/common/RussianLayoutKeys.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <optional>

#include <iterator>

namespace {

// The lengths matter to the tests: the 30 s track has room for two seeks of 10 s but not for one
// of 60 s, and the 2 s tracks end soon. The first two share a group, so Next stays inside it under
// repeat group.
const std::vector<TTestTrack> kBooks = {
    {1, "Первая книга", "Глава первая", "Book1\\01", 30},
    {1, "Первая книга", "Глава вторая", "Book1\\02", 2},
    {2, "Вторая книга", "Начало", "Book2\\01", 2},
};

class ComfortsTest : public TWindowSetFixture {
  protected:
    void SetUp() override {
        TWindowSetFixture::SetUp();
        if (!HasFatalFailure())
            Start();
    }

    // A copied collection beside the executable, loaded as the hidden load
    // button loads it, its first track playing.
    void LoadBooks() {
        WriteCollection(Bin, 1, "Books", kBooks, false);
        WriteVolumeSettings("Books", 1, Root.path());
        Main().LoadCollection();
        ASSERT_TRUE(Session().CatalogLoaded);
        ASSERT_EQ(Session().CurrentTrack, 0);
        ASSERT_TRUE(WaitState(TMediaEngine::psPlaying));
    }
    bool WaitState(int32_t state) {
        return QTest::qWaitFor([&] { return Engine().PlayState() == state; }, 5000);
    }

    TMainForm& Main() { return *Windows->MainForm(); }
    TMediaEngine& Engine() { return *Windows->VidOutForm()->ActiveMovie1; }
    TPlayerComforts& Comforts() { return *Windows->Comforts(); }
    TPlayerMenu& Menu() { return *Comforts().Menu(); }
    void Trigger(const char* item) {
        QAction* action = Menu().Item(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }

    // Every action the keys and the wheel reach records what it was asked in `done`.
    void RecordKeyActions(QStringList& done) {
        TPlayerActions& a = Comforts().Actions();
        a.PlayPause = [&done] { done << QStringLiteral("play/pause"); };
        a.SeekBy = [&done](double s) { done << QStringLiteral("seek %1").arg(s); };
        a.StepVolume = [&done](int steps) { done << QStringLiteral("volume %1").arg(steps); };
        a.ToggleMute = [&done] { done << QStringLiteral("mute"); };
        a.NextTrack = [&done] { done << QStringLiteral("next"); };
        a.PreviousTrack = [&done] { done << QStringLiteral("previous"); };
        a.ToggleCatalog = [&done] { done << QStringLiteral("catalog"); };
        a.ToggleInformation = [&done] { done << QStringLiteral("information"); };
        a.Eject = [&done] { done << QStringLiteral("eject"); };
        a.AskJumpTime = [&done] { done << QStringLiteral("jump"); };
        a.MarkPassage = [&done] { done << QStringLiteral("passage"); };
    }
};

TEST_F(ComfortsTest, EachKeyAndWheelTurnReachesItsAction) {
    QStringList done;
    RecordKeyActions(done);

    QWidget* main = &Main();
    QWidget* tree = Windows->CatForm()->TreeView();
    constexpr auto none = Qt::NoModifier;
    constexpr auto ctrl = Qt::ControlModifier;
    struct TKeyCase {
        QWidget* Target;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Expected; // "" for none
    };
    const TKeyCase keys[] = {
        {main, Qt::Key_Space, none, "play/pause"},
        {main, Qt::Key_Left, none, "seek -10"},
        {main, Qt::Key_Right, none, "seek 10"},
        {main, Qt::Key_Left, Qt::ShiftModifier, "seek -60"},
        {main, Qt::Key_Right, Qt::ShiftModifier, "seek 60"},
        {main, Qt::Key_Up, none, "volume 1"},
        {main, Qt::Key_Down, none, "volume -1"},
        {main, Qt::Key_Minus, none, "volume -1"},
        {main, Qt::Key_M, none, "mute"},
        {main, Qt::Key_N, none, "next"},
        {main, Qt::Key_P, none, "previous"},
        {main, Qt::Key_Right, ctrl, "next"},
        {main, Qt::Key_Left, ctrl, "previous"},
        {main, Qt::Key_L, ctrl, "catalog"},
        {main, Qt::Key_I, ctrl, "information"},
        {main, Qt::Key_J, none, "jump"},
        {main, Qt::Key_R, none, "passage"},
        {Main().PlayBtn, Qt::Key_Space, none, "play/pause"}, // on a control of the skin too
        {tree, Qt::Key_Right, ctrl, "next"},
        {tree, Qt::Key_L, ctrl, "catalog"},
        {tree, Qt::Key_I, ctrl, "information"},
        {tree, Qt::Key_Space, none, ""}, // the tree's own keys stay the tree's
        {tree, Qt::Key_Down, none, ""},
        {tree, Qt::Key_N, none, ""},
        {tree, Qt::Key_J, none, ""},
        {tree, Qt::Key_R, none, ""},
        {main, Qt::Key_D, ctrl, ""}, // the hidden buttons' accelerator
    };
    for (const TKeyCase& k : keys) {
        done.clear();
        QTest::keyClick(k.Target, k.Key, k.Modifiers);
        EXPECT_EQ(done.join(QLatin1Char(',')), QString::fromLatin1(k.Expected))
            << k.Target->metaObject()->className() << " key " << std::hex << k.Key;
    }
    EXPECT_TRUE(Main().CustLoadBtn->isVisible()) << "Ctrl+D still shows the hidden buttons";

    struct TWheelCase {
        QPoint At; // in the main window
        int Delta;
        const char* Expected;
    };
    const TWheelCase wheels[] = {
        {{300, 50}, 120, "volume 1"},   // on the slider
        {{420, 50}, -240, "volume -2"}, // its track
        {{230, 40}, 120, "volume 1"},   // the meter
        {{100, 76}, 120, "seek 5"},     // the gauge
        {{200, 73}, -360, "seek -15"},  // just above its thin bar
        {{540, 50}, 120, ""},           // the transport buttons: nothing
    };
    for (const TWheelCase& w : wheels) {
        done.clear();
        QWidget* under = Main().childAt(w.At);
        QWidget* receiver = under ? under : &Main();
        const QPointF local = receiver->mapFrom(&Main(), QPointF(w.At));
        QWheelEvent event(local, Main().mapToGlobal(QPointF(w.At)), QPoint(), QPoint(0, w.Delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(receiver, &event);
        EXPECT_EQ(done.join(QLatin1Char(',')), QString::fromLatin1(w.Expected))
            << w.At.x() << "," << w.At.y();
    }
}

// The same keys with the Russian layout first, as X11 delivers them: each
// key of the table acts by its place, in the main window and on a skin
// control; in the catalog the chords act and the letters stay the tree's.
TEST_F(ComfortsTest, EachKeyActsByItsPlaceUnderTheRussianLayout) {
    QStringList done;
    RecordKeyActions(done);
    auto press = [&](QWidget* target, const TLayoutKey& k) {
        done.clear();
        QKeyEvent event(QEvent::KeyPress, k.Key, k.Modifiers, k.ScanCode, k.Keysym, 0,
                        QString::fromUtf16(k.Text));
        QApplication::sendEvent(target, &event);
        return done.join(QLatin1Char(','));
    };
    // In the order of kRussianLayoutKeys; "" where the catalog leaves the key
    // to its tree.
    const struct {
        const char* Main;
        const char* Catalog;
    } expected[] = {
        {"play/pause", ""},     {"seek -10", ""},
        {"seek 10", ""},        {"seek -60", ""},
        {"seek 60", ""},        {"volume 1", ""},
        {"volume -1", ""},      {"volume 1", ""},
        {"volume 1", ""},       {"volume 1", ""},
        {"volume -1", ""},      {"mute", ""},
        {"next", ""},           {"previous", ""},
        {"next", "next"},       {"previous", "previous"},
        {"catalog", "catalog"}, {"information", "information"},
        {"eject", "eject"},     {"jump", ""},
        {"passage", ""},
    };
    ASSERT_EQ(std::size(expected), std::size(kRussianLayoutKeys));
    QWidget* tree = Windows->CatForm()->TreeView();
    for (size_t i = 0; i < std::size(expected); ++i) {
        const TLayoutKey& k = kRussianLayoutKeys[i];
        EXPECT_EQ(press(&Main(), k), QString::fromLatin1(expected[i].Main)) << k.Name;
        EXPECT_EQ(press(Main().PlayBtn, k), QString::fromLatin1(expected[i].Main))
            << k.Name << " on the play button";
        EXPECT_EQ(press(tree, k), QString::fromLatin1(expected[i].Catalog))
            << k.Name << " in the catalog";
    }
    // Where the platform gives the Cyrillic letter with Ctrl too, the chords
    // still act, Ctrl+D (в) included.
    const char* chords[] = {"catalog", "information", "eject"};
    for (size_t i = 0; i < std::size(chords); ++i)
        EXPECT_EQ(press(tree, kRussianCtrlWithoutLatinLookup[i]), QString::fromLatin1(chords[i]))
            << kRussianCtrlWithoutLatinLookup[i].Name;
    ASSERT_FALSE(Main().CustLoadBtn->isVisible());
    press(&Main(), kRussianCtrlWithoutLatinLookup[3]);
    EXPECT_TRUE(Main().CustLoadBtn->isVisible()) << "Ctrl+D by its place shows the hidden buttons";
}

// The empty first start says what the player waits for, in the file label
// and the state label's hint (a sleep timer's time left takes that hint
// while it runs); a loaded collection takes both over.
TEST_F(ComfortsTest, TheEmptyPlayerSaysWhatItWaitsForUntilACollectionLoads) {
    const QString waiting = Main().Label1->toolTip();
    EXPECT_TRUE(waiting.contains(QStringLiteral("insert a collection disc")))
        << waiting.toStdString();
    EXPECT_EQ(Main().Label5->text(), QStringLiteral("Insert a collection disc"));
    Trigger("SleepItem1");
    EXPECT_TRUE(Main().Label1->toolTip().contains(QStringLiteral("15:00")));
    Trigger("SleepItem0");
    EXPECT_EQ(Main().Label1->toolTip(), waiting) << "the timer off gives the waiting hint back";

    LoadBooks();
    EXPECT_TRUE(Main().Label1->toolTip().isEmpty());
    EXPECT_NE(Main().Label5->text(), QStringLiteral("Insert a collection disc"));
    EXPECT_FALSE(Main().Label5->toolTip().contains(QStringLiteral("insert a collection disc")));
}

TEST_F(ComfortsTest, KeysMoveRealPlaybackWithinTheTrack) {
    LoadBooks();
    QTest::keyClick(&Main(), Qt::Key_Right);
    EXPECT_NEAR(Engine().CurrentPosition(), 10, 1.5);
    QTest::keyClick(&Main(), Qt::Key_Right, Qt::ShiftModifier); // past the end: held at the end
    EXPECT_TRUE(QTest::qWaitFor([] { return Session().CurrentTrack == 1; }, 5000))
        << "the end of the track plays the next";
    QTest::keyClick(&Main(), Qt::Key_P);
    ASSERT_EQ(Session().CurrentTrack, 0);
    ASSERT_TRUE(WaitState(TMediaEngine::psPlaying));
    QTest::keyClick(&Main(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_LT(Engine().CurrentPosition(), 1.5) << "held at the start";

    const double before = Main().VolSlider->SliderPosValue();
    QTest::keyClick(&Main(), Qt::Key_Down);
    EXPECT_NEAR(Main().VolSlider->SliderPosValue(), before - 0.1, 1e-6);
    QTest::keyClick(&Main(), Qt::Key_M);
    EXPECT_TRUE(Engine().Mute());
    EXPECT_TRUE(Main().VolNoBtn->Down());

    QTest::keyClick(&Main(), Qt::Key_Space);
    EXPECT_TRUE(WaitState(TMediaEngine::psPaused));
    QTest::keyClick(&Main(), Qt::Key_Space);
    EXPECT_TRUE(WaitState(TMediaEngine::psPlaying));

    const bool shown = Windows->CatForm()->isVisible();
    QTest::keyClick(&Main(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_NE(Windows->CatForm()->isVisible(), shown);
    EXPECT_EQ(Main().CatBtn->Down(), !shown);
}

TEST_F(ComfortsTest, TheMenuActsAndFollowsTheModeButtons) {
    // A right-click on the skin opens it.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(150, 60),
                            Main().mapToGlobal(QPoint(150, 60)));
    QApplication::sendEvent(&Main(), &click);
    ASSERT_TRUE(Menu().Menu()->isVisible());
    EXPECT_TRUE(Menu().Item(QStringLiteral("RepeatAllItem"))->isChecked());
    Menu().Menu()->hide();

    LoadBooks();
    // A mode button clicked on the skin: the menu shows that mode.
    QTest::mouseClick(Main().RndBtn, Qt::LeftButton);
    Menu().Refresh();
    EXPECT_TRUE(Menu().Item(QStringLiteral("RandomItem"))->isChecked());
    EXPECT_FALSE(Menu().Item(QStringLiteral("RepeatAllItem"))->isChecked());
    // A mode chosen in the menu: the button goes down, the others up.
    Trigger("RepeatGroupItem");
    EXPECT_EQ(Session().PlayMode, pmRepeatGroup);
    EXPECT_TRUE(Main().RepDiskBtn->Down());
    EXPECT_FALSE(Main().RndBtn->Down());

    Trigger("NextItem");
    EXPECT_EQ(Session().CurrentTrack, 1);
    Trigger("PreviousItem");
    EXPECT_EQ(Session().CurrentTrack, 0);
    ASSERT_TRUE(WaitState(TMediaEngine::psPlaying));
    Trigger("PlayPauseItem");
    EXPECT_TRUE(WaitState(TMediaEngine::psPaused));
    Trigger("PlayPauseItem");
    EXPECT_TRUE(WaitState(TMediaEngine::psPlaying));
    Trigger("StopItem");
    EXPECT_TRUE(WaitState(TMediaEngine::psStopped));

    const bool info = Windows->InfForm()->isVisible();
    Trigger("InformationItem");
    EXPECT_NE(Windows->InfForm()->isVisible(), info);
    EXPECT_EQ(Main().TxtBtn->Down(), !info);

    // The sleep timer's time left shows in the menu and the state label's hint.
    Trigger("SleepItem2"); // 30 minutes
    Menu().Refresh();
    EXPECT_TRUE(Menu().Item(QStringLiteral("SleepItem2"))->isChecked());
    EXPECT_TRUE(Menu().Item(QStringLiteral("SleepMenu"))->text().contains(QStringLiteral("left")));
    EXPECT_TRUE(Main().Label1->toolTip().contains(QStringLiteral("30:00")))
        << Main().Label1->toolTip().toStdString();
    Trigger("SleepItem0");
    EXPECT_TRUE(Main().Label1->toolTip().isEmpty());

    Trigger("AboutItem");
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("Ctrl+L")));
    EXPECT_TRUE(Messages[0].contains(QString::fromLatin1(kPublisherAddress)));

    Trigger("ExitItem");
    EXPECT_TRUE(QTest::qWaitFor([this] { return Windows->MainForm() == nullptr; }, 2000));
}

TEST_F(ComfortsTest,
       WhereTheListenerLeftOffIsKeptAtPauseTrackChangeAndCloseAndResumedAtTheNextStart) {
    LoadBooks();
    auto saved = [](const char* key) {
        return QString::fromStdString(TIniFile("Books.ini").ReadString("Volume1", key, ""));
    };
    QTest::mouseClick(Main().RepDiskBtn, Qt::LeftButton);
    // Twenty steps down: half the slider, a value the volume sync at each
    // opened file keeps (near the top the attenuation rounds to the top).
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(&Main(), Qt::Key_Down);
    QTest::keyClick(&Main(), Qt::Key_Right);
    QTest::keyClick(&Main(), Qt::Key_Space);
    ASSERT_TRUE(WaitState(TMediaEngine::psPaused));
    EXPECT_EQ(saved("ResumeTrack"), QStringLiteral("0")) << "written at the pause";
    EXPECT_NEAR(saved("ResumePosition").toDouble(), 10, 1.5);
    EXPECT_EQ(saved("ResumeVolume"), QStringLiteral("2.00"));
    EXPECT_EQ(saved("ResumeMode"), QStringLiteral("1"));

    QTest::keyClick(&Main(), Qt::Key_N);
    EXPECT_EQ(saved("ResumeTrack"), QStringLiteral("1")) << "written at the track change";
    EXPECT_EQ(saved("ResumePosition"), QStringLiteral("0.00"));

    QTest::keyClick(&Main(), Qt::Key_P);
    ASSERT_TRUE(WaitState(TMediaEngine::psPlaying));
    QTest::keyClick(&Main(), Qt::Key_Right);
    QTest::keyClick(&Main(), Qt::Key_Right);
    Main().close();
    EXPECT_EQ(saved("ResumeTrack"), QStringLiteral("0")) << "written at the close";
    const double left = saved("ResumePosition").toDouble();
    EXPECT_NEAR(left, 20, 1.5);
    EXPECT_FALSE(saved("FavFileName").isEmpty()) << "beside the close's other keys";

    // The next start: the same track, a little before, the same volume and mode.
    Windows.reset();
    FreshSession.emplace();
    ResetSettings();
    Windows = std::make_unique<TPlayerWindowSet>();
    Windows->ShowAtStart();
    ASSERT_EQ(Session().PlayMode, pmRepeatAll);
    Main().LoadCollection();
    ASSERT_EQ(Session().CurrentTrack, 0);
    ASSERT_TRUE(WaitState(TMediaEngine::psPlaying));
    EXPECT_NEAR(Engine().CurrentPosition(), left - kResumeRewindSeconds, 1.0);
    EXPECT_NEAR(Main().VolSlider->SliderPosValue(), 2.0, 1e-6);
    EXPECT_EQ(Session().PlayMode, pmRepeatGroup);
    EXPECT_TRUE(Main().RepDiskBtn->Down());
    EXPECT_FALSE(Main().RepAllBtn->Down());

    // Switched off in the menu: the next load takes the disc's own start.
    Menu().Refresh();
    ASSERT_TRUE(Menu().Item(QStringLiteral("ResumeItem"))->isChecked());
    Trigger("ResumeItem");
    EXPECT_FALSE(ResumeSwitchOn());
    Main().LoadCollection();
    EXPECT_EQ(Session().CurrentTrack, 0);
    ASSERT_TRUE(WaitState(TMediaEngine::psPlaying));
    EXPECT_LT(Engine().CurrentPosition(), 3);
}

// A copied collection whose INI file is not in the settings directory: the
// player keeps its point in a file of its own and never makes the INI file.
TEST_F(ComfortsTest, AVolumeWithoutItsSettingsFileResumesFromThePlayersOwnFile) {
    WriteCollection(Bin, 1, "Books", kBooks, false);
    const QString volumeIni = Config + QStringLiteral("/Books.ini");
    Main().LoadCollection();
    ASSERT_EQ(Session().CurrentTrack, 0);
    ASSERT_TRUE(WaitState(TMediaEngine::psPlaying));
    ASSERT_FALSE(Session().SettingsValid);
    auto saved = [](const char* key) {
        return QString::fromStdString(
            TIniFile(kOwnResumeFile).ReadString("Books Volume1", key, ""));
    };
    QTest::keyClick(&Main(), Qt::Key_Right);
    QTest::keyClick(&Main(), Qt::Key_Space);
    ASSERT_TRUE(WaitState(TMediaEngine::psPaused));
    EXPECT_EQ(saved("ResumeTrack"), QStringLiteral("0")) << "written at the pause";
    EXPECT_NEAR(saved("ResumePosition").toDouble(), 10, 1.5);
    QTest::keyClick(&Main(), Qt::Key_Space);
    ASSERT_TRUE(WaitState(TMediaEngine::psPlaying));
    QTest::keyClick(&Main(), Qt::Key_Right);
    Main().close();
    const double left = saved("ResumePosition").toDouble();
    EXPECT_NEAR(left, 20, 1.5) << "written at the close";
    EXPECT_TRUE(saved("ResumePosition").contains(QLatin1Char('.')));
    EXPECT_FALSE(QFile::exists(volumeIni));

    // The next start resumes there.
    Windows.reset();
    ResetPlayerState();
    Windows = std::make_unique<TPlayerWindowSet>();
    Windows->ShowAtStart();
    Menu().Refresh();
    EXPECT_TRUE(Menu().Item(QStringLiteral("ResumeItem"))->isChecked());
    Main().LoadCollection();
    ASSERT_EQ(Session().CurrentTrack, 0);
    ASSERT_TRUE(WaitState(TMediaEngine::psPlaying));
    EXPECT_NEAR(Engine().CurrentPosition(), left - kResumeRewindSeconds, 1.0);
    Main().close();
    EXPECT_FALSE(QFile::exists(volumeIni)) << "the volume's settings file is never made";
}

TEST_F(ComfortsTest, TheSpeedChosenInTheMenuHoldsForTheNextTrackAndTheNextStart) {
    // Written after SetUp has built the windows. The rate must be added to the file as it stands
    // on the disk, with its other key and its line ends kept, which the comparison of the whole
    // text checks below.
    WriteHostFile(Config + QStringLiteral("/mp3.conf"),
                  "[Player]\r\nUpDateURL=updates.example\r\n");
    LoadBooks();
    Menu().Refresh();
    EXPECT_TRUE(Menu().Item(QStringLiteral("RateItem1"))->isChecked());
    Trigger("RateItem1.5");
    // 1.5 has an exact binary form, so the rates can be compared without a margin.
    EXPECT_EQ(Engine().Rate(), 1.5);
    Menu().Refresh();
    EXPECT_TRUE(Menu().Item(QStringLiteral("RateItem1.5"))->isChecked());
    EXPECT_FALSE(Menu().Item(QStringLiteral("RateItem1"))->isChecked());
    QTest::keyClick(&Main(), Qt::Key_N);
    EXPECT_EQ(Engine().Rate(), 1.5) << "the next track plays at the same speed";
    // The track lasts 2 s, and at 1.5 times the speed it plays in about 1.3 s; the label must show
    // the 2.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return Main().Label4->text() == QStringLiteral("00:00:02"); }, 3000))
        << "the length shown is the recording's own: " << Main().Label4->text().toStdString();
    EXPECT_EQ(ReadHostFile(Config + QStringLiteral("/mp3.conf")),
              QByteArray("[Player]\r\nUpDateURL=updates.example\r\nRate=1.50\r\n"));

    // Destroyed before the new set is made: a bare assignment would build the second set while the
    // first still exists.
    Windows.reset();
    Windows = std::make_unique<TPlayerWindowSet>();
    // Nothing is loaded in the new set, so the rate is in force before any track is opened.
    EXPECT_EQ(Engine().Rate(), 1.5) << "and after a restart";
}

TEST_F(ComfortsTest, TheSkipAmountsChosenInTheMenuMoveTheKeysAndHoldAfterARestart) {
    WriteHostFile(Config + QStringLiteral("/mp3.conf"),
                  "[Player]\r\nUpDateURL=updates.example\r\n");
    QStringList done;
    const auto record = [&] {
        Comforts().Actions().SeekBy = [&](double s) { done << QStringLiteral("%1").arg(s); };
    };
    const auto skips = [&] {
        done.clear();
        for (const auto modifiers : {Qt::NoModifier, Qt::ShiftModifier})
            for (const auto key : {Qt::Key_Left, Qt::Key_Right})
                QTest::keyClick(&Main(), key, modifiers);
        return done.join(QLatin1Char(' '));
    };
    record();
    Menu().Refresh();
    EXPECT_TRUE(Menu().Item(QStringLiteral("ShortSkipItem10"))->isChecked()) << "the defaults";
    EXPECT_TRUE(Menu().Item(QStringLiteral("LongSkipItem60"))->isChecked());
    EXPECT_EQ(skips(), QStringLiteral("-10 10 -60 60"));

    Trigger("ShortSkipItem30");
    Trigger("LongSkipItem300");
    EXPECT_EQ(skips(), QStringLiteral("-30 30 -300 300"));
    Menu().Refresh();
    EXPECT_TRUE(Menu().Item(QStringLiteral("ShortSkipItem30"))->isChecked());
    EXPECT_FALSE(Menu().Item(QStringLiteral("ShortSkipItem10"))->isChecked());
    EXPECT_TRUE(Menu().Item(QStringLiteral("LongSkipItem300"))->isChecked());
    EXPECT_EQ(ReadHostFile(Config + QStringLiteral("/mp3.conf")),
              QByteArray("[Player]\r\nUpDateURL=updates.example\r\nShortSkip=30\r\n"
                         "LongSkip=300\r\n"));
    Trigger("AboutItem");
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("back / forward 30 s")));
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("back / forward 5 min")));

    Windows.reset();
    Windows = std::make_unique<TPlayerWindowSet>();
    Windows->ShowAtStart();
    record();
    Menu().Refresh();
    EXPECT_TRUE(Menu().Item(QStringLiteral("ShortSkipItem30"))->isChecked()) << "after a restart";
    EXPECT_EQ(skips(), QStringLiteral("-30 30 -300 300"));

    // A value garbled in the file reads as the default.
    WriteHostFile(Config + QStringLiteral("/mp3.conf"),
                  "[Player]\r\nShortSkip=lots\r\nLongSkip=300\r\n");
    Windows.reset();
    Windows = std::make_unique<TPlayerWindowSet>();
    Windows->ShowAtStart();
    record();
    EXPECT_EQ(skips(), QStringLiteral("-10 10 -300 300"));
}

TEST_F(ComfortsTest, JumpToATimeGoesThereOrSaysWhyNot) {
    LoadBooks(); // the first track is 30 s
    ASSERT_TRUE(QTest::qWaitFor([this] { return Engine().Duration() > 29; }, 3000));
    QTest::keyClick(&Main(), Qt::Key_J);
    auto* dialog = Main().findChild<TJumpDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    struct TCase {
        const char* Typed;
        const char* Why; // part of the reason shown; "" when it jumps
    };
    const TCase refused[] = {
        {"", "Type a time"},
        {"half", "Type a time"},
        {"0:61", "Type a time"},
        {"-0:10", "Type a time"},
        {"0:45", "from 00:00:00 to 00:00:30"},
        {"1", "from 00:00:00 to 00:00:30"},
    };
    for (const TCase& c : refused) {
        dialog->TimeEdit->setText(QString::fromLatin1(c.Typed));
        dialog->Jump();
        EXPECT_TRUE(dialog->isVisible()) << c.Typed;
        EXPECT_TRUE(dialog->Why->text().contains(QString::fromLatin1(c.Why)))
            << c.Typed << ": " << dialog->Why->text().toStdString();
    }
    const QPointer<TJumpDialog> gone(dialog);
    dialog->TimeEdit->setText(QStringLiteral("0:20"));
    dialog->Jump();
    EXPECT_NEAR(Engine().CurrentPosition(), 20, 1.5);
    EXPECT_EQ(Main().Label2->text().toStdString(), "00:00:20");
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }, 2000)) << "closed once it jumped";
    EXPECT_TRUE(WaitState(TMediaEngine::psPlaying)) << "playing on from there";

    // From the menu, in minutes.
    Trigger("JumpItem");
    dialog = Main().findChild<TJumpDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->TimeEdit->setText(QStringLiteral("0.1"));
    dialog->Jump();
    EXPECT_NEAR(Engine().CurrentPosition(), 6, 1.5);
}

TEST_F(ComfortsTest, OpenACollectionFolderLoadsACopiedCollectionOrSaysWhyNot) {
    const QString copy = Root.filePath(QStringLiteral("copied collection"));
    const QString empty = Root.filePath(QStringLiteral("nothing here"));
    QDir().mkpath(empty);
    WriteCollection(copy, 1, "Books", kBooks, false);
    WriteVolumeSettings("Books", 1, Root.path());
    QString answer;
    Comforts().AskFolder = [&answer] { return answer; };

    answer.clear(); // the listener cancels
    Trigger("OpenFolderItem");
    EXPECT_FALSE(Session().CatalogLoaded);
    EXPECT_TRUE(Messages.isEmpty());

    answer = empty;
    Trigger("OpenFolderItem");
    // Told once the folder's names are read, on a worker.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Messages.isEmpty(); }, 5000));
    EXPECT_FALSE(Session().CatalogLoaded);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(empty) && Messages[0].contains(QStringLiteral("All.dat")))
        << Messages[0].toStdString();

    answer = copy;
    Trigger("OpenFolderItem");
    ASSERT_TRUE(Session().CatalogLoaded);
    EXPECT_EQ(Session().CurrentTrack, 0);
    EXPECT_TRUE(WaitState(TMediaEngine::psPlaying));
    EXPECT_TRUE(Engine().FileName().startsWith(copy + QStringLiteral("/")))
        << Engine().FileName().toStdString();
}

TEST_F(ComfortsTest, AtDoubleSpeedAStretchStillEndsAtItsEndInTheRecordingsTime) {
    // The first track is the first 4 s of a 12 s file.
    const std::vector<TTestTrack> stretch = {
        {1, "Первая книга", "Начало", "Book1\\long", 12, 4},
        {1, "Первая книга", "Дальше", "Book1\\next", 2},
    };
    WriteCollection(Bin, 1, "Books", stretch, false);
    WriteVolumeSettings("Books", 1, Root.path());
    Main().LoadCollection();
    ASSERT_EQ(Session().CurrentTrack, 0);
    ASSERT_TRUE(WaitState(TMediaEngine::psPlaying));
    // Stop arms the stretch's end; play again from its start, twice as fast.
    QTest::mouseClick(Main().StopBtn, Qt::LeftButton);
    Comforts().Actions().SetRate(2.0);
    QTest::mouseClick(Main().PlayBtn, Qt::LeftButton);
    double furthest = 0;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (Session().CurrentTrack == 0)
                furthest = std::max(furthest, Engine().CurrentPosition());
            return Session().CurrentTrack == 1;
        },
        8000));
    // 4 s of the recording at 2x: about 2 s; the track ended where its
    // position, to the nearest second, reached 4 s (at 3.5 s), not a tick later.
    EXPECT_LT(clock.elapsed(), 3500);
    EXPECT_GT(furthest, 3.0);
    EXPECT_LT(furthest, 3.5 + 0.3) << "a tick at 2x would be a second of the recording";
    EXPECT_EQ(Engine().Rate(), 2.0);
}

TEST_F(ComfortsTest, ASeekPastAStretchsEndIsHeldAtItsEnd) {
    // The first track is the first 4 s of a 12 s file: the rest is not its sound.
    const std::vector<TTestTrack> stretch = {
        {1, "Первая книга", "Начало", "Book1\\long", 12, 4},
        {1, "Первая книга", "Дальше", "Book1\\next", 2},
    };
    WriteCollection(Bin, 1, "Books", stretch, false);
    WriteVolumeSettings("Books", 1, Root.path());
    Main().LoadCollection();
    ASSERT_EQ(Session().CurrentTrack, 0);
    ASSERT_TRUE(WaitState(TMediaEngine::psPlaying));
    QTest::keyClick(&Main(), Qt::Key_Right, Qt::ShiftModifier); // a minute on
    EXPECT_EQ(Main().Label2->text().toStdString(), "00:00:04");
    // A moment on from its end, while it is current, nothing past it plays.
    double furthest = 0;
    for (int waited = 0; waited < 300 && Session().CurrentTrack == 0; waited += 20) {
        furthest = std::max(furthest, Engine().CurrentPosition());
        QTest::qWait(20);
    }
    EXPECT_LT(furthest, 4.5) << "the file played on past the stretch";
}

TEST_F(ComfortsTest, HintsShowWhileAnotherOfThePlayersWindowsIsActive) {
    Windows->CatForm()->show();
    // Activation comes through the event loop. Without the wait the main window could still be the
    // active one, and the hint would prove nothing: Qt by default shows tool tips just in the
    // active window.
    Windows->CatForm()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return QApplication::activeWindow() == Windows->CatForm(); }, 2000));
    QTest::mouseMove(Main().PauseBtn, QPoint(10, 5));
    // Qt shows the tip after a delay, not at the move itself.
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Pause"));
}

TEST_F(ComfortsTest, PlacementsOffTheScreensAreBroughtBackAndWrittenAsTheWindowsStand) {
    WriteCollection(Bin, 1, "Books", kBooks, false);
    WriteVolumeSettings("Books", 1, Root.path());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        TIniFile ini("Books.ini");
        // The catalog saved on a far larger screen: a corner would show.
        ini.WriteInteger("Volume1", "left", screen.right() - 24);
        ini.WriteInteger("Volume1", "top", screen.bottom() - 9);
        ini.WriteInteger("Volume1", "width", 300);
        ini.WriteInteger("Volume1", "height", 300);
        // The information window wholly on the screen stays where it was.
        ini.WriteInteger("Volume1", "left2", screen.left() + 20);
        ini.WriteInteger("Volume1", "top2", screen.top() + 30);
        ini.WriteInteger("Volume1", "width2", 200);
        ini.WriteInteger("Volume1", "height2", 150);
    }
    Main().LoadCollection();
    ASSERT_TRUE(Session().CatalogLoaded);
    QWidget* catalog = Windows->CatForm();
    const QRect placed(catalog->pos(), catalog->size());
    EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y();
    EXPECT_EQ(catalog->size(), QSize(300, 300)) << "the size kept, as it fits";
    EXPECT_EQ(Windows->InfForm()->pos(), QPoint(screen.left() + 20, screen.top() + 30));

    Main().close();
    TIniFile ini("Books.ini");
    EXPECT_EQ(ini.ReadInteger("Volume1", "left", 0), placed.x()) << "written as it stands";
    EXPECT_EQ(ini.ReadInteger("Volume1", "top", 0), placed.y());
}

// The lengths of the loaded collection are measured in the background once
// the start is over: until then the hint counts what it knows as a floor,
// afterwards it gives the time left in the track, its group and the whole
// selection at the rate; the lengths are kept in the volume's own file, and
// the menu's switch shows the time left on the strip, kept in mp3.conf.
TEST_F(ComfortsTest, TimeLeftIsMeasuredInTheBackgroundKeptPerVolumeAndShownOnTheStrip) {
    LoadBooks();
    TListeningTime& time = *Comforts().ListeningTime();
    EXPECT_TRUE(time.Measurer().Held()) << "quiet while the track starts";
    Engine().Pause();
    ASSERT_TRUE(WaitState(TMediaEngine::psPaused));
    Engine().SetCurrentPosition(10);
    Comforts().Actions().SetRate(1.5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Session().LengthKnown; }, 5000));
    const QString early = time.Hint();
    EXPECT_TRUE(early.contains(QStringLiteral("Selection: at least"))) << early.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return time.KnownFiles() == 3; }, 20000));

    double lengths[3];
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(time.FileSeconds(i)) << i;
        lengths[i] = *time.FileSeconds(i);
        EXPECT_NEAR(lengths[i], kBooks[i].Seconds, 0.2) << i;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return Engine().CurrentPosition() == 10; }, 5000));
    TTimeLeft expected;
    expected.Rate = 1.5;
    expected.Track = {(lengths[0] - 10) / 1.5, true};
    expected.Group = {(lengths[0] - 10 + lengths[1]) / 1.5, true};
    expected.Selection = {(lengths[0] - 10 + lengths[1] + lengths[2]) / 1.5, true};
    EXPECT_EQ(time.Hint(), TimeLeftHint(expected));
    EXPECT_TRUE(time.Hint().contains(QStringLiteral("Track: 13 s left at 1.5×")))
        << time.Hint().toStdString();
    // The hint is the label's own when it is about to show.
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), Main().Label2->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(Main().Label2, &tip);
    EXPECT_EQ(Main().Label2->toolTip(), time.Hint());

    // Kept in the volume's file, so the next load knows them at once.
    time.LetGo();
    const std::optional<QString> file = LoadedVolumeFile("lengths");
    ASSERT_TRUE(file);
    const TLengthCache kept = TLengthCache::Read(*file);
    EXPECT_EQ(kept.Size(), 3u);
    const QFileInfo first(TrackFile(Bin, kBooks[0]));
    const std::optional<double> keptFirst =
        kept.Find("Book1\\01.mp3", first.size(), first.lastModified().toMSecsSinceEpoch());
    ASSERT_TRUE(keptFirst);
    EXPECT_NEAR(*keptFirst, lengths[0], 1e-6);

    Trigger("TimeLeftItem");
    EXPECT_EQ(Main().Label2->text(), LeftClockText(RoundHalfEven((lengths[0] - 10) / 1.5)));
    EXPECT_TRUE(ReadHostFile(Config + QStringLiteral("/mp3.conf")).contains("TimeLeft=1"));
    Trigger("TimeLeftItem");
    EXPECT_EQ(Main().Label2->text(), QStringLiteral("00:00:10"));

    // The volume loaded again takes them from there, reading no recording.
    Main().LoadCollection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return time.KnownFiles() == 3; }, 20000));
    EXPECT_EQ(time.KeptFiles(), 3u);
    ASSERT_TRUE(time.FileSeconds(1));
    EXPECT_NEAR(*time.FileSeconds(1), lengths[1], 1e-6);
}

// Letting go of the disc's files (an eject's release) stops the measuring:
// nothing of the disc is read until playback goes on.
TEST_F(ComfortsTest, TheMeasuringStopsWhenTheFilesAreLetGoAndGoesOnWithPlayback) {
    LoadBooks();
    TListeningTime& time = *Comforts().ListeningTime();
    Windows->VidOutForm()->ReleaseMedia();
    EXPECT_FALSE(time.Measurer().Measuring());
    EXPECT_FALSE(time.Measurer().Held());
    QTest::qWait(TListeningTime::kQuietMs + 500);
    EXPECT_EQ(time.KnownFiles(), 0u);
    EXPECT_EQ(time.Measurer().ScansBegun(), 0);
    Windows->VidOutForm()->PlayMedia();
    ASSERT_TRUE(WaitState(TMediaEngine::psPlaying));
    EXPECT_TRUE(QTest::qWaitFor([&] { return time.KnownFiles() == 3; }, 20000));
}

// The menu's passage items mark A and B and clear, and say what comes next.
TEST_F(ComfortsTest, ThePassageItemsMarkAThenBAndClear) {
    LoadBooks();
    TVidOutForm& media = *Windows->VidOutForm();
    const auto caption = [this] {
        Menu().Refresh();
        return Menu().Item(QStringLiteral("PassageItem"))->text();
    };
    EXPECT_TRUE(caption().startsWith(QStringLiteral("Repeat a passage: mark its start (A)")));
    EXPECT_FALSE(Menu().Item(QStringLiteral("ClearPassageItem"))->isEnabled());
    Engine().SetCurrentPosition(5);
    Trigger("PassageItem");
    EXPECT_EQ(media.Passage().A(), 5.0);
    EXPECT_TRUE(caption().startsWith(QStringLiteral("Repeat a passage: mark its end (B)")));
    EXPECT_TRUE(Menu().Item(QStringLiteral("ClearPassageItem"))->isEnabled());
    Engine().SetCurrentPosition(9);
    Trigger("PassageItem");
    EXPECT_TRUE(media.Passage().Looping());
    EXPECT_EQ(Main().Gauge1->MarkA(), 5);
    EXPECT_EQ(Main().Gauge1->MarkB(), 9);
    EXPECT_TRUE(caption().startsWith(QStringLiteral("Repeat a passage: clear it")));
    Trigger("ClearPassageItem");
    EXPECT_FALSE(media.Passage().A());
    EXPECT_EQ(Main().Gauge1->MarkA(), -1);
}

} // namespace

int main(int argc, char** argv) {
    // One application serves all the tests; the window sets are made and destroyed within it.
    TPlayerApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
