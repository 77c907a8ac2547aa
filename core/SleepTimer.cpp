/*
 * Counts down to a pause of playback. Set stores the choice and starts the clock and the ticker;
 * each tick asks Left for the remaining time, then reports it, lowers the gain on the way, or
 * hands over to End. The minute choices are measured against Clock_, while the end of the track is
 * asked for anew through TrackLeft.
 */
#include "core/SleepTimer.h"

#include <algorithm>
#include <cstdio>

using std::chrono::milliseconds;

std::string SleepLeftText(milliseconds left) {
    // Adding 999 before dividing rounds up: 1 ms left shows 0:01, and 60001 ms shows 1:01.
    const long long seconds = std::max<long long>(0, (left.count() + 999) / 1000);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

TSleepTimer::TSleepTimer(TTimeBase timeBase, QObject* parent) : QObject(parent), Base_(timeBase) {
    Ticker_.setInterval(int(Base_.Tick.count()));
    connect(&Ticker_, &QTimer::timeout, this, [this] { Tick(); });
}

void TSleepTimer::Set(TSleepChoice choice) {
    // A choice made during a fade would otherwise leave the sound at the lowered gain.
    if (Fading_ && Fade)
        Fade(1.0);
    Fading_ = false;
    Choice_ = choice;
    switch (choice) {
    case TSleepChoice::Minutes15:
        Span_ = 15 * Base_.Minute;
        break;
    case TSleepChoice::Minutes30:
        Span_ = 30 * Base_.Minute;
        break;
    case TSleepChoice::Minutes45:
        Span_ = 45 * Base_.Minute;
        break;
    case TSleepChoice::Minutes60:
        Span_ = 60 * Base_.Minute;
        break;
    default:
        Span_ = milliseconds(0);
        break;
    }
    Clock_.start();
    if (choice == TSleepChoice::Off)
        Ticker_.stop();
    else
        Ticker_.start();
    if (Changed)
        Changed();
}

std::optional<milliseconds> TSleepTimer::Left() const {
    switch (Choice_) {
    case TSleepChoice::Off:
        return std::nullopt;
    case TSleepChoice::EndOfTrack:
        return TrackLeft ? TrackLeft() : std::nullopt;
    default:
        return std::max(milliseconds(0), Span_ - milliseconds(Clock_.elapsed()));
    }
}

void TSleepTimer::Tick() {
    const std::optional<milliseconds> left = Left();
    // No track length known: the ticker runs on and asks again at the next tick.
    if (!left) {
        if (Changed)
            Changed();
        return;
    }
    // Pausing a tick early at a track's end keeps the next track from
    // starting before the pause; the sound is faded out by then anyway.
    const milliseconds due = Choice_ == TSleepChoice::EndOfTrack ? Base_.Tick : milliseconds(0);
    if (*left <= due) {
        End(true);
        return;
    }
    if (*left < Base_.Fade) {
        Fading_ = true;
        // With the default 10000 ms fade, 2500 ms left gives a gain of 0.25.
        if (Fade)
            Fade(double(left->count()) / double(Base_.Fade.count()));
    }
    if (Changed)
        Changed();
}

void TSleepTimer::End(bool pause) {
    // Switched off before the callbacks run, so one that reads Choice or Left finds the timer
    // ended.
    Ticker_.stop();
    Choice_ = TSleepChoice::Off;
    if (Fade)
        Fade(0.0);
    if (pause && Pause)
        Pause();
    // Back at the listener's volume for the next play, while paused.
    if (Fade)
        Fade(1.0);
    Fading_ = false;
    if (Changed)
        Changed();
}
