// The player's decisions for the listener's comforts, without a display: the
// key table, wheel notches, the sleep timer on a short time base, and windows
// brought back onto the screens.
#include "core/KeyActions.h"
#include "core/KeyPlace.h"
#include "core/ScreenPlacement.h"
#include "core/SleepTimer.h"
#include "tests/common/RussianLayoutKeys.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Feeds literal tables of inputs to the key, wheel, sleep text and window placement functions and
// compares the answers, so a changed rule shows up as one named row. The sleep timer is tested in
// real time instead: its callbacks record gains and pauses in local variables while the test
// waits. Those waits run the event loop, which is why main makes an application object first.
// Expected skips of 10 and 60 seconds in the tables are the amounts used when the caller passes
// none.
TEST(KeyCommand, EachKeyInEachWindow) {
    constexpr auto M = TKeyWindow::Main;
    constexpr auto C = TKeyWindow::Catalog;
    constexpr auto none = Qt::NoModifier;
    constexpr auto ctrl = Qt::ControlModifier;
    constexpr auto shift = Qt::ShiftModifier;
    struct TCase {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        TKeyWindow Window;
        // Empty when the window must keep the key for itself; Seconds is then not compared.
        std::optional<TPlayerAction> Action;
        double Seconds;
    };
    using A = TPlayerAction;
    const TCase cases[] = {
        {Qt::Key_Space, none, M, A::PlayPause, 0},
        {Qt::Key_Left, none, M, A::SeekBy, -10},
        {Qt::Key_Right, none, M, A::SeekBy, 10},
        {Qt::Key_Left, shift, M, A::SeekBy, -60},
        {Qt::Key_Right, shift, M, A::SeekBy, 60},
        {Qt::Key_Up, none, M, A::VolumeUp, 0},
        {Qt::Key_Down, none, M, A::VolumeDown, 0},
        {Qt::Key_Plus, Qt::KeypadModifier, M, A::VolumeUp, 0},
        {Qt::Key_Minus, Qt::KeypadModifier, M, A::VolumeDown, 0},
        {Qt::Key_M, none, M, A::Mute, 0},
        {Qt::Key_N, none, M, A::NextTrack, 0},
        {Qt::Key_P, none, M, A::PreviousTrack, 0},
        {Qt::Key_Right, ctrl, M, A::NextTrack, 0},
        {Qt::Key_Left, ctrl, M, A::PreviousTrack, 0},
        {Qt::Key_L, ctrl, M, A::ToggleCatalog, 0},
        {Qt::Key_I, ctrl, M, A::ToggleInformation, 0},
        {Qt::Key_J, none, M, A::JumpToTime, 0},
        {Qt::Key_R, none, M, A::MarkPassage, 0},
        // The catalog's tree keeps its navigation keys and type-ahead letters.
        {Qt::Key_Right, ctrl, C, A::NextTrack, 0},
        {Qt::Key_Left, ctrl, C, A::PreviousTrack, 0},
        {Qt::Key_L, ctrl, C, A::ToggleCatalog, 0},
        {Qt::Key_I, ctrl, C, A::ToggleInformation, 0},
        {Qt::Key_Space, none, C, std::nullopt, 0},
        {Qt::Key_Left, none, C, std::nullopt, 0},
        {Qt::Key_Up, none, C, std::nullopt, 0},
        {Qt::Key_Plus, none, C, std::nullopt, 0},
        {Qt::Key_N, none, C, std::nullopt, 0},
        {Qt::Key_M, none, C, std::nullopt, 0},
        {Qt::Key_J, none, C, std::nullopt, 0},
        {Qt::Key_R, none, C, std::nullopt, 0},
        // Keys the player leaves alone: its own accelerators and other chords.
        {Qt::Key_D, ctrl, M, std::nullopt, 0},
        {Qt::Key_Space, ctrl, M, std::nullopt, 0},
        {Qt::Key_M, ctrl | shift, M, std::nullopt, 0},
        {Qt::Key_F4, Qt::AltModifier, M, std::nullopt, 0},
    };
    for (const TCase& c : cases) {
        const std::optional<TKeyCommand> got = KeyCommandFor(c.Key, c.Modifiers, c.Window);
        // Names the failing row, since the rows have no text of their own: the left arrow in the
        // catalog reads "key 0x1000012 modifiers 0x0 in the catalog".
        const std::string what = "key 0x" + QByteArray::number(c.Key, 16).toStdString() +
                                 " modifiers 0x" +
                                 QByteArray::number(c.Modifiers.toInt(), 16).toStdString() +
                                 (c.Window == C ? " in the catalog" : " in the main window");
        // Fatal on purpose: once both sides agree on having a command, testing got alone is enough
        // to make *c.Action below valid.
        ASSERT_EQ(got.has_value(), c.Action.has_value()) << what;
        if (got) {
            EXPECT_EQ(got->Action, *c.Action) << what;
            // Exact comparison of doubles is fine here because the amounts are whole numbers. The
            // sign carries the direction, back being negative.
            EXPECT_EQ(got->Seconds, c.Seconds) << what;
        }
    }
}

// The skips follow the listener's amounts, the other keys stay as they are.
TEST(KeyCommand, TheSkipsTakeTheListenersAmounts) {
    // The first amount belongs to the plain arrows, the second to the arrows with Shift. Both
    // differ from 10 and 60, so a table that ignored the argument would fail.
    const TSkipAmounts skips{30, 600};
    struct TCase {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        TPlayerAction Action;
        double Seconds;
    };
    const TCase cases[] = {
        {Qt::Key_Left, Qt::NoModifier, TPlayerAction::SeekBy, -30},
        {Qt::Key_Right, Qt::NoModifier, TPlayerAction::SeekBy, 30},
        {Qt::Key_Left, Qt::ShiftModifier, TPlayerAction::SeekBy, -600},
        {Qt::Key_Right, Qt::ShiftModifier, TPlayerAction::SeekBy, 600},
        {Qt::Key_Right, Qt::ControlModifier, TPlayerAction::NextTrack, 0},
    };
    for (const TCase& c : cases) {
        // The 0 fills the scan code's place in the argument list, so that the skips can follow it.
        // The arrows and their chords need no scan code to be recognised.
        const std::optional<TKeyCommand> got =
            KeyCommandFor(c.Key, c.Modifiers, TKeyWindow::Main, 0, skips);
        ASSERT_TRUE(got.has_value()) << c.Key;
        EXPECT_EQ(got->Action, c.Action) << c.Key;
        EXPECT_EQ(got->Seconds, c.Seconds) << c.Key;
    }
}

// Each key of the table as the Russian layout delivers it: the letters by
// their place, the rest as they are.
TEST(KeyCommand, EachKeyActsByItsPlaceUnderTheRussianLayout) {
    using A = TPlayerAction;
    // Name ties the row to the row of kRussianLayoutKeys with the same index; InCatalog says
    // whether the key acts in the catalog as well as in the main window.
    struct TExpected {
        const char* Name;
        TPlayerAction Action;
        double Seconds;
        bool InCatalog;
    };
    const TExpected expected[] = {
        {"Space", A::PlayPause, 0, false},     {"Left", A::SeekBy, -10, false},
        {"Right", A::SeekBy, 10, false},       {"Shift+Left", A::SeekBy, -60, false},
        {"Shift+Right", A::SeekBy, 60, false}, {"Up", A::VolumeUp, 0, false},
        {"Down", A::VolumeDown, 0, false},     {"Keypad +", A::VolumeUp, 0, false},
        {"Shift+=", A::VolumeUp, 0, false},    {"=", A::VolumeUp, 0, false},
        {"-", A::VolumeDown, 0, false},        {"M", A::Mute, 0, false},
        {"N", A::NextTrack, 0, false},         {"P", A::PreviousTrack, 0, false},
        {"Ctrl+Right", A::NextTrack, 0, true}, {"Ctrl+Left", A::PreviousTrack, 0, true},
        {"Ctrl+L", A::ToggleCatalog, 0, true}, {"Ctrl+I", A::ToggleInformation, 0, true},
        {"Ctrl+E", A::Eject, 0, true},         {"J", A::JumpToTime, 0, false},
        {"R", A::MarkPassage, 0, false},
    };
    // The two tables are walked with one index, so a difference in length has to stop the test
    // before it reads past the shorter one.
    ASSERT_EQ(std::size(expected), std::size(kRussianLayoutKeys));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const TLayoutKey& k = kRussianLayoutKeys[i];
        const TExpected& e = expected[i];
        // Compares the text, not the pointers. A key inserted or moved in just one of the tables
        // stops here instead of being checked against its neighbour's action.
        ASSERT_STREQ(k.Name, e.Name);
        for (const TKeyWindow window : {TKeyWindow::Main, TKeyWindow::Catalog}) {
            const bool catalog = window == TKeyWindow::Catalog;
            const std::string what = std::string(k.Name) + (catalog ? " in the catalog" : "");
            const std::optional<TKeyCommand> got =
                KeyCommandFor(k.Key, k.Modifiers, window, k.ScanCode);
            // The main window expects a command from each row, the catalog just from the marked
            // ones: for "Space" in the catalog this is false || false, so no command; for "Ctrl+L"
            // it is false || true.
            ASSERT_EQ(got.has_value(), !catalog || e.InCatalog) << what;
            if (got) {
                EXPECT_EQ(got->Action, e.Action) << what;
                EXPECT_EQ(got->Seconds, e.Seconds) << what;
            }
        }
    }
    // A platform that gives the Cyrillic letter with Ctrl as well.
    const TPlayerAction chords[] = {A::ToggleCatalog, A::ToggleInformation, A::Eject};
    // The chords are matched by position, so the rows of kRussianCtrlWithoutLatinLookup must stay
    // in this order: catalog, information, eject.
    for (size_t i = 0; i < std::size(chords); ++i) {
        const TLayoutKey& k = kRussianCtrlWithoutLatinLookup[i];
        const std::optional<TKeyCommand> got =
            KeyCommandFor(k.Key, k.Modifiers, TKeyWindow::Catalog, k.ScanCode);
        ASSERT_TRUE(got.has_value()) << k.Name;
        EXPECT_EQ(got->Action, chords[i]) << k.Name;
    }
}

TEST(KeyPlace, ALetterOfAnotherScriptIsTheLatinLetterAtItsPlace) {
    struct TCase {
        const char* What;
        int Key;
        quint32 ScanCode;
        // Equal to Key where the key must come back unchanged.
        int Expected;
    };
    // A letter is replaced when it is not Latin and its place holds a Latin letter: 0x0419 at 24
    // becomes Q. Places 59 and 34 hold punctuation, so those letters stay. A key that is already
    // Latin wins over its place: N at 46 stays N, although 0x0414 at the same place becomes L.
    const TCase cases[] = {
        {"Russian Q place", 0x0419, 24, Qt::Key_Q},
        {"Russian A place", 0x0424, 38, Qt::Key_A},
        {"Russian L place", 0x0414, 46, Qt::Key_L},
        {"Russian Z place", 0x042F, 52, Qt::Key_Z},
        {"Greek N place", 0x039D, 57, Qt::Key_N},
        {"Russian letter on the comma's place", 0x0411, 59, 0x0411},
        {"Russian letter on the bracket's place", 0x0425, 34, 0x0425},
        {"no scan code (a platform without one)", 0x0422, 0, 0x0422},
        // A Latin layout keeps its letters where its keys say (AZERTY's M).
        {"AZERTY M on the semicolon's place", Qt::Key_M, 47, Qt::Key_M},
        {"Dvorak N on the L place", Qt::Key_N, 46, Qt::Key_N},
        {"a key without a character", Qt::Key_F4, 70, Qt::Key_F4},
        {"a digit", Qt::Key_5, 14, Qt::Key_5},
    };
    // A non-fatal check, so one run reports each wrong row.
    for (const TCase& c : cases)
        EXPECT_EQ(LayoutIndependentKey(c.Key, c.ScanCode), c.Expected) << c.What;
}

// One notch is 120 units. Add returns the whole notches reached by this event and carries the
// remainder to the next one, unless the direction changes.
TEST(WheelNotches, WholeNotchesKeepTheRestAndATurnBackStartsAfresh) {
    struct TCase {
        std::vector<int> Deltas;
        std::vector<int> Notches;
    };
    // Traced by hand: four events of 40 give sums of 40, 80 and 120, which pays out one notch,
    // then 40 again. After 100, the -30 drops the old remainder and starts at -30; the next -100
    // makes -130, one notch back.
    const TCase cases[] = {
        {{120, 120, -120}, {1, 1, -1}},
        {{240}, {2}},
        {{40, 40, 40, 40}, {0, 0, 1, 0}}, // a touchpad's small pieces add up
        {{100, -30, -100}, {0, 0, -1}},   // the way back does not pay off 100 first
        {{-60, -60}, {0, -1}},
    };
    for (const TCase& c : cases) {
        // A new object for each row, because a remainder left by one row would shift the notches
        // of the next.
        TWheelNotches wheel;
        for (size_t i = 0; i < c.Deltas.size(); ++i)
            EXPECT_EQ(wheel.Add(c.Deltas[i]), c.Notches[i]) << "event " << i;
    }
}

TEST(SleepTimer, FadesOutOverTheLastStretchThenPausesOnceAndRestoresTheSound) {
    // One "minute" of 4 ms: 15 minutes are 60 ms, the fade the last 30 ms.
    TSleepTimer timer({4ms, 30ms, 2ms});
    std::vector<double> gains;
    // A copy taken inside Pause. The gain of 1.0 that restores the sound arrives after it, and
    // would break the check below that the gains only fall.
    std::vector<double> gainsAtPause;
    int pauses = 0;
    QElapsedTimer clock;
    qint64 pausedAt = -1;
    timer.Fade = [&](double g) { gains.push_back(g); };
    timer.Pause = [&] {
        ++pauses;
        pausedAt = clock.elapsed();
        gainsAtPause = gains;
    };
    // Started before the timer is set, so the measured time covers the timer's whole run and the
    // lower bound of 60 ms below is a fair one.
    clock.start();
    timer.Set(TSleepChoice::Minutes15);
    ASSERT_TRUE(timer.Left().has_value());
    // An upper bound instead of equality, as a millisecond may already have passed since Set.
    EXPECT_LE(timer.Left()->count(), 60);
    // Runs the event loop, without which no tick would arrive, and returns soon after the pause;
    // 2000 ms is just the limit for a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pauses > 0; }, 2000));
    // Fifteen more tick periods of 2 ms, enough for a second pause to show itself if the timer
    // went on.
    QTest::qWait(30);
    EXPECT_EQ(pauses, 1);
    EXPECT_GE(pausedAt, 60) << "not before the chosen time";
    // Guards front() and back() against an empty list, and asks for a real fade of at least two
    // steps instead of one jump to silence.
    ASSERT_GE(gainsAtPause.size(), 2u);
    EXPECT_LT(gainsAtPause.front(), 1.0);
    EXPECT_EQ(gainsAtPause.back(), 0.0) << "silent at the pause";
    for (size_t i = 1; i < gainsAtPause.size(); ++i)
        EXPECT_LE(gainsAtPause[i], gainsAtPause[i - 1]) << "the sound only goes down";
    EXPECT_EQ(gains.back(), 1.0) << "the volume is back for the next play";
    // The timer returns to Off by itself after the pause, and then has no time left to report,
    // which is different from reporting zero.
    EXPECT_EQ(timer.Choice(), TSleepChoice::Off);
    EXPECT_FALSE(timer.Left().has_value());
}

TEST(SleepTimer, AtTheTrackEndPausesBeforeTheTrackRunsOutAndOffCancelsAFade) {
    TSleepTimer timer({4ms, 30ms, 2ms});
    QElapsedTimer clock;
    clock.start();
    // A pretended track of 50 ms that runs down with the real clock and stays at zero afterwards.
    // The template argument is needed because the literal 0 and the qint64 difference are
    // different types.
    timer.TrackLeft = [&]() -> std::optional<std::chrono::milliseconds> {
        return std::chrono::milliseconds(std::max<qint64>(0, 50 - clock.elapsed()));
    };
    std::vector<double> gains;
    int pauses = 0;
    timer.Fade = [&](double g) { gains.push_back(g); };
    timer.Pause = [&] { ++pauses; };
    timer.Set(TSleepChoice::EndOfTrack);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pauses > 0; }, 2000));
    // Checked with no further wait: by the time the waiting loop sees the pause, the full gain
    // must already have been sent.
    EXPECT_EQ(gains.back(), 1.0);

    // Off in the middle of a fade: no pause, the sound back at once.
    timer.Set(TSleepChoice::Minutes15);
    // The list still ends with the 1.0 of the first pause, so a last gain under 0.9 can come just
    // from the new fade.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gains.empty() && gains.back() < 0.9; }, 2000));
    timer.Set(TSleepChoice::Off);
    // No events run between Set and this line, so Off has to restore the sound within the call
    // itself.
    EXPECT_EQ(gains.back(), 1.0);
    // Longer than the whole 60 ms of the choice, so a timer left running would have paused by now.
    // The expected count of 1 is the pause from the first half.
    QTest::qWait(100);
    EXPECT_EQ(pauses, 1);
}

TEST(SleepTimer, ATimedChoiceEndsWhenItsTimeIsUpTheTrackEndATickBeforeTheTrackRunsOut) {
    // Ticks of 25 ms against 15 "minutes" of 60 ms: a tick early would be at 50 ms.
    // The track's end comes a tick before the track runs out, so the next
    // track never starts; the track loses 25 ms at each look.
    struct TCase {
        TSleepChoice Choice;
        bool BeforeTheEnd; // paused with time left
    };
    const TCase cases[] = {{TSleepChoice::Minutes15, false}, {TSleepChoice::EndOfTrack, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Choice));
        TSleepTimer timer({4ms, 30ms, 25ms});
        // Falls by a fixed 25 ms at each call, through 100, 75, 50, 25 and 0, whatever the
        // machine's speed. The pause has to come while the value is still above zero.
        std::chrono::milliseconds track = 125ms;
        timer.TrackLeft = [&]() -> std::optional<std::chrono::milliseconds> {
            track = std::max(0ms, track - 25ms);
            return track;
        };
        QElapsedTimer clock;
        std::optional<qint64> leftAtPause;
        timer.Pause = [&] {
            // The track case reads the pretended track, the timed case the real clock. A pause at
            // 50 ms would leave 10 and fail; one at 75 ms gives -15 and passes.
            leftAtPause =
                c.Choice == TSleepChoice::EndOfTrack ? track.count() : 60 - clock.elapsed();
        };
        clock.start();
        timer.Set(c.Choice);
        ASSERT_TRUE(QTest::qWaitFor([&] { return leftAtPause.has_value(); }, 2000));
        EXPECT_EQ(*leftAtPause > 0, c.BeforeTheEnd) << *leftAtPause << " ms left";
    }
}

// A started second counts as a whole one: 59001 ms rounds up to 60 seconds and carries into
// "1:00". Minutes do not turn into hours, so 3600000 ms reads "60:00".
TEST(SleepLeftText, RoundsUpToTheSecond) {
    EXPECT_EQ(SleepLeftText(0ms), "0:00");
    EXPECT_EQ(SleepLeftText(1ms), "0:01");
    EXPECT_EQ(SleepLeftText(59001ms), "1:00");
    EXPECT_EQ(SleepLeftText(3600000ms), "60:00");
}

TEST(ScreenPlacement, OffScreenPlacementsAreBroughtBack) {
    const QRect left(0, 0, 1920, 1080);
    // Starts where the left screen ends and is 56 px less high, so its right edge lies at 3200.
    const QRect right(1920, 0, 1280, 1024);
    struct TCase {
        const char* What;
        QRect Window;
        std::vector<QRect> Screens;
        QRect Expected;
    };
    // A window with enough of itself in view stays put; otherwise it moves just far enough to fit.
    // At x 1820 a quarter shows, so it goes to 1920 - 400 = 1520. From x 4000 the nearest screen
    // gives 3200 - 400 = 2800, with y kept. The window across two screens shows 120 px on one and
    // 280 on the other, which together are the whole width. A window too large is also cut to the
    // screen's size.
    const TCase cases[] = {
        {"wholly on a screen", {100, 100, 400, 300}, {left}, {100, 100, 400, 300}},
        {"three quarters on", {1620, 100, 400, 300}, {left}, {1620, 100, 400, 300}},
        {"a quarter on", {1820, 100, 400, 300}, {left}, {1520, 100, 400, 300}},
        {"a corner on a smaller screen", {1900, 1070, 400, 300}, {left}, {1520, 780, 400, 300}},
        {"past the left and top", {-390, -290, 400, 300}, {left}, {0, 0, 400, 300}},
        {"off every screen, nearest to the right one",
         {4000, 200, 400, 300},
         {left, right},
         {2800, 200, 400, 300}},
        {"across two screens", {1800, 100, 400, 300}, {left, right}, {1800, 100, 400, 300}},
        {"larger than the screen", {-50, -50, 2500, 1300}, {left}, {0, 0, 1920, 1080}},
        {"no screens known", {9000, 9000, 10, 10}, {}, {9000, 9000, 10, 10}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PlacementOnScreens(c.Window, c.Screens), c.Expected) << c.What;
}

TEST(ScreenPlacement, TheStripsDefaultPlaceIsAboveTheWorkAreasBottom) {
    const QSize strip(625, 92);
    const QRect screen(0, 0, 1920, 1080);
    const QRect second(1920, 0, 1280, 1024);
    struct TCase {
        const char* What;
        QRect Screen;
        QRect WorkArea;
        QPoint Expected;
    };
    // Across, the strip is centred on the screen, not on the work area: (1920 - 625) / 2 gives
    // 647, even with a dock on the left. Down, it follows the work area: 1080 - 92 - 30 = 958, or
    // 1032 - 92 - 30 = 910 over a 48 px panel. The second screen adds its own offset: 1920 + 327 =
    // 2247.
    const TCase cases[] = {
        // No panel: 30 px above the screen's bottom, as the player always did.
        {"no panel", screen, screen, {647, 958}},
        {"no work area known", screen, {}, {647, 958}},
        {"a panel at the top only", screen, {0, 32, 1920, 1048}, {647, 958}},
        {"a 48 px panel at the bottom", screen, {0, 0, 1920, 1032}, {647, 910}},
        {"a 24 px panel at the bottom", screen, {0, 0, 1920, 1056}, {647, 934}},
        {"a dock on the left and a bottom panel", screen, {70, 0, 1850, 1032}, {647, 910}},
        {"the second screen with a 40 px panel", second, {1920, 0, 1280, 984}, {2247, 862}},
    };
    for (const TCase& c : cases) {
        const QPoint place = DefaultStripPlace(strip, c.Screen, c.WorkArea);
        EXPECT_EQ(place, c.Expected) << c.What;
        const QRect work = c.WorkArea.isEmpty() ? c.Screen : c.WorkArea;
        // QRect::bottom() is the last row inside the rectangle, one less than y plus height. Both
        // sides have that offset, so it cancels: 1079 - 1049 = 30.
        EXPECT_EQ(work.bottom() - QRect(place, strip).bottom(), kStripRoomBelow) << c.What;
    }
}

} // namespace

// The application object has to outlive the test run, since timers and qWaitFor depend on it. The
// core class suffices because no test here opens a window.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // the sleep timer's ticks
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
