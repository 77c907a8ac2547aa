#pragma once
// The rewind after a pause: playing on after a pause goes back a little, the
// longer the pause the more, so the listener hears again the words before
// the pause. A resume after a restart keeps its own rewind
// (kResumeRewindSeconds). No widgets; the clock can be replaced, so a test
// pauses for an hour in no time. The switch is the listener's own, kept in
// mp3.conf (group "Player", key "SmartRewind").
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

// The seconds to go back after a pause this long, in whole seconds:
// nothing under 5 s (a breath, a word to someone in the room), 5 s after a
// minute, 15 s after an hour and no more after that. Between those points
// it grows with the logarithm of the pause, as what is still remembered
// fades: each tenfold longer pause takes a few seconds more, so a short
// pause costs almost nothing and a night's pause is not a chapter.
double SmartRewindSeconds(std::chrono::milliseconds pause);

class TSmartRewind {
  public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;
    TSmartRewind();

    // The time source; the steady clock unless a test sets another.
    void SetClock(TClock now) { Now_ = std::move(now); }
    // Playback paused at this place of this file.
    void Paused(const QString& file, double position);
    // Playback is about to go on at this place of this file: the seconds to
    // go back, 0 when it did not pause there (a seek or a track change while
    // paused, a stop), or the switch is off. Forgets the pause.
    double Resuming(const QString& file, double position);
    void Forget() { Pause_.reset(); }

  private:
    struct TPause {
        QString File;
        double Position;
        std::chrono::steady_clock::time_point At;
    };
    TClock Now_;
    std::optional<TPause> Pause_;
};

// The switch, "SmartRewind" in mp3.conf: on unless the listener turned it off.
bool SmartRewindSwitchOn();
// Writes only that key; every other line of mp3.conf stays as it was.
void SetSmartRewindSwitch(bool on);
