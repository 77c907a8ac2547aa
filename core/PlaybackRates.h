#pragma once
// The playback rates offered to the listener (the pitch stays that of the
// recording at every rate), and the listener's choice, kept in mp3.conf
// (group "Player", key "Rate") across restarts.
inline constexpr double kPlaybackRates[] = {0.75, 1.0, 1.25, 1.5, 1.75, 2.0};
inline constexpr double kNormalRate = 1.0;

// The rate kept in mp3.conf; the normal rate when none is kept or the value
// is not one of the offered rates.
double SavedRate();
// Writes only that key; every other line of mp3.conf stays as it was.
void SaveRate(double rate);
