#pragma once
// The playback rates offered to the listener; the pitch stays that of the
// recording at every rate.
inline constexpr double kPlaybackRates[] = {0.75, 1.0, 1.25, 1.5, 1.75, 2.0};
inline constexpr double kNormalRate = 1.0;
