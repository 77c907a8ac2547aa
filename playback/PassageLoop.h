#pragma once
// A passage of the current track on repeat: a first press marks its start
// (A), a second its end (B), and playback goes back from B to A until a
// third press, or another track, clears it. A second press before A makes
// the two swap, so the passage is always the stretch between the two
// presses; one too close to A to make a passage is ignored.
//
// The loop follows the segment end's road (SegmentEnd.h): a precise single
// shot set from the position and the rate for the moment the position
// reaches B, set again on every seek, rate change, play, pause and tick.
#include <optional>

inline constexpr double kShortestPassage = 0.5; // seconds between A and B at least

class TPassageLoop {
  public:
    enum class TStep { MarkedA, MarkedB, Cleared, Ignored };

    // A press at this place of the track.
    TStep Press(double position);
    void Clear() { A_.reset(), B_.reset(); }

    // Both ends marked: playback loops.
    bool Looping() const { return A_ && B_; }
    std::optional<double> A() const { return A_; }
    std::optional<double> B() const { return B_; }

  private:
    std::optional<double> A_, B_;
};

// Milliseconds of playing at the rate from position until it reaches b; 0
// when it is there or past it (up to a breath past, the shot's own lateness;
// a position far past B, after a seek forward, never loops back).
int MillisecondsToPassageEnd(double b, double position, double rate);
// Whether the loop goes back now: the position reached B and is not far
// past it (a seek past B leaves the loop until playback comes round again).
bool PassageEndReached(double b, double position);
