#pragma once
// mp3.conf in the settings directory plays the part of the publisher's
// registry key on Windows: group "Player" holds the update address the
// publisher sets ("UpDateURL", only read) and the listener's own choices,
// which the player writes with every other line of the file left as it was.
// The file's name, its group and its keys are known here and nowhere else.
#include <string>

// "UpDateURL"; empty when the file or the key is missing.
std::string ReadUpdateUrlValue();

enum class TListenerChoice {
    Resume,      // "Resume": "0" turns resuming off
    Rate,        // "Rate": the playback speed
    ShortSkip,   // "ShortSkip": seconds of the keys' short skip
    LongSkip,    // "LongSkip": seconds of the keys' long skip (with Shift)
    SmartRewind, // "SmartRewind": "0" turns the rewind after a pause off
    TimeLeft,    // "TimeLeft": "1" shows the time left in place of the time played
};
// The value kept for a choice; def when none is kept.
std::string ReadListenerChoice(TListenerChoice choice, const std::string& def);
// Writes only that key; raises EInOutError naming the file when it cannot be
// written.
void WriteListenerChoice(TListenerChoice choice, const std::string& value);
