#pragma once
// The jump to a time of the current track: what the listener types, read as
// a time, and whether the track has that time. No widgets.
#include <optional>
#include <string_view>

// Seconds of "h:mm:ss", "mm:ss" (minutes without a bound, "75:30") or whole
// or decimal minutes ("90", "2.5", "2,5"), spaces around ignored. None for
// an empty text, letters, a sign, a field of seconds (or of minutes after
// hours) of 60 or more, an empty field, more than three fields or more than
// six digits in one.
std::optional<double> ParseJumpTime(std::string_view text);

// The time as the position read-out shows it (the recording's own time, the
// track's stretch of the file where it has one, from `first` to `last`):
// the place to go to, or none when the track does not reach it (a time past
// the end is refused rather than cut to the end, which would end the track
// and play the next one). An unknown end (last <= first) takes any time from
// the start on.
std::optional<double> JumpPlace(double seconds, double first, double last);
