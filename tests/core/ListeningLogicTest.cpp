// The player's decisions for the listener's comforts, without a display: the
// key table, wheel notches, the sleep timer on a short time base, and windows
// brought back onto the screens.
#include "core/KeyActions.h"
#include "core/ScreenPlacement.h"
#include "core/SleepTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;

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
        // Keys the player leaves alone: its own accelerators and other chords.
        {Qt::Key_D, ctrl, M, std::nullopt, 0},
        {Qt::Key_Space, ctrl, M, std::nullopt, 0},
        {Qt::Key_M, ctrl | shift, M, std::nullopt, 0},
        {Qt::Key_F4, Qt::AltModifier, M, std::nullopt, 0},
    };
    for (const TCase& c : cases) {
        const std::optional<TKeyCommand> got = KeyCommandFor(c.Key, c.Modifiers, c.Window);
        const std::string what = "key 0x" + QByteArray::number(c.Key, 16).toStdString() +
                                 " modifiers 0x" +
                                 QByteArray::number(c.Modifiers.toInt(), 16).toStdString() +
                                 (c.Window == C ? " in the catalog" : " in the main window");
        ASSERT_EQ(got.has_value(), c.Action.has_value()) << what;
        if (got) {
            EXPECT_EQ(got->Action, *c.Action) << what;
            EXPECT_EQ(got->Seconds, c.Seconds) << what;
        }
    }
}

TEST(WheelNotches, WholeNotchesKeepTheRestAndATurnBackStartsAfresh) {
    struct TCase {
        std::vector<int> Deltas;
        std::vector<int> Notches;
    };
    const TCase cases[] = {
        {{120, 120, -120}, {1, 1, -1}},
        {{240}, {2}},
        {{40, 40, 40, 40}, {0, 0, 1, 0}}, // a touchpad's small pieces add up
        {{100, -30, -100}, {0, 0, -1}},   // the way back does not pay off 100 first
        {{-60, -60}, {0, -1}},
    };
    for (const TCase& c : cases) {
        TWheelNotches wheel;
        for (size_t i = 0; i < c.Deltas.size(); ++i)
            EXPECT_EQ(wheel.Add(c.Deltas[i]), c.Notches[i]) << "event " << i;
    }
}

TEST(SleepTimer, FadesOutOverTheLastStretchThenPausesOnceAndRestoresTheSound) {
    // One "minute" of 4 ms: 15 minutes are 60 ms, the fade the last 30 ms.
    TSleepTimer timer({4ms, 30ms, 2ms});
    std::vector<double> gains;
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
    clock.start();
    timer.Set(TSleepChoice::Minutes15);
    ASSERT_TRUE(timer.Left().has_value());
    EXPECT_LE(timer.Left()->count(), 60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pauses > 0; }, 2000));
    QTest::qWait(30);
    EXPECT_EQ(pauses, 1);
    EXPECT_GE(pausedAt, 60) << "not before the chosen time";
    ASSERT_GE(gainsAtPause.size(), 2u);
    EXPECT_LT(gainsAtPause.front(), 1.0);
    EXPECT_EQ(gainsAtPause.back(), 0.0) << "silent at the pause";
    for (size_t i = 1; i < gainsAtPause.size(); ++i)
        EXPECT_LE(gainsAtPause[i], gainsAtPause[i - 1]) << "the sound only goes down";
    EXPECT_EQ(gains.back(), 1.0) << "the volume is back for the next play";
    EXPECT_EQ(timer.Choice(), TSleepChoice::Off);
    EXPECT_FALSE(timer.Left().has_value());
}

TEST(SleepTimer, AtTheTrackEndPausesBeforeTheTrackRunsOutAndOffCancelsAFade) {
    TSleepTimer timer({4ms, 30ms, 2ms});
    QElapsedTimer clock;
    clock.start();
    timer.TrackLeft = [&]() -> std::optional<std::chrono::milliseconds> {
        return std::chrono::milliseconds(std::max<qint64>(0, 50 - clock.elapsed()));
    };
    std::vector<double> gains;
    int pauses = 0;
    timer.Fade = [&](double g) { gains.push_back(g); };
    timer.Pause = [&] { ++pauses; };
    timer.Set(TSleepChoice::EndOfTrack);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pauses > 0; }, 2000));
    EXPECT_EQ(gains.back(), 1.0);

    // Off in the middle of a fade: no pause, the sound back at once.
    timer.Set(TSleepChoice::Minutes15);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gains.empty() && gains.back() < 0.9; }, 2000));
    timer.Set(TSleepChoice::Off);
    EXPECT_EQ(gains.back(), 1.0);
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
        std::chrono::milliseconds track = 125ms;
        timer.TrackLeft = [&]() -> std::optional<std::chrono::milliseconds> {
            track = std::max(0ms, track - 25ms);
            return track;
        };
        QElapsedTimer clock;
        std::optional<qint64> leftAtPause;
        timer.Pause = [&] {
            leftAtPause =
                c.Choice == TSleepChoice::EndOfTrack ? track.count() : 60 - clock.elapsed();
        };
        clock.start();
        timer.Set(c.Choice);
        ASSERT_TRUE(QTest::qWaitFor([&] { return leftAtPause.has_value(); }, 2000));
        EXPECT_EQ(*leftAtPause > 0, c.BeforeTheEnd) << *leftAtPause << " ms left";
    }
}

TEST(SleepLeftText, RoundsUpToTheSecond) {
    EXPECT_EQ(SleepLeftText(0ms), "0:00");
    EXPECT_EQ(SleepLeftText(1ms), "0:01");
    EXPECT_EQ(SleepLeftText(59001ms), "1:00");
    EXPECT_EQ(SleepLeftText(3600000ms), "60:00");
}

TEST(ScreenPlacement, OffScreenPlacementsAreBroughtBack) {
    const QRect left(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    struct TCase {
        const char* What;
        QRect Window;
        std::vector<QRect> Screens;
        QRect Expected;
    };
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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // the sleep timer's ticks
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
