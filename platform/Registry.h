#pragma once
// mp3.conf in the settings directory plays the part of the publisher's
// registry key on Windows: group "Player" holds the update address the
// publisher sets ("UpDateURL", only read) and the listener's own choices,
// which the player writes with every other line of the file left as it was.
// The file's name, its group and its keys are known here and nowhere else.
#include <string>
#include <utility>
#include <vector>

// "UpDateURL"; empty when the file or the key is missing.
std::string ReadUpdateUrlValue();

enum class TListenerChoice {
    Resume,      // "Resume": "0" turns resuming off
    Rate,        // "Rate": the playback speed
    ShortSkip,   // "ShortSkip": seconds of the keys' short skip
    LongSkip,    // "LongSkip": seconds of the keys' long skip (with Shift)
    SmartRewind, // "SmartRewind": "0" turns the rewind after a pause off
    // The sound: the equalizer, its bands and the listener's own presets, the
    // even loudness, the voice boost, the silence skip and the output.
    Equalizer,        // "Equalizer": "1" turns the equalizer on
    EqualizerPreamp,  // "EqualizerPreamp": dB
    EqualizerBands,   // "EqualizerBands": ten dB values, lowest band first
    EqualizerPresets, // "EqualizerPresets": the listener's own presets
    ReplayGain,       // "ReplayGain": "track", "album" or off
    AutoLevel,        // "AutoLevel": "1" turns the automatic level on
    VoiceBoost,       // "VoiceBoost": "1" turns the voice boost on
    SkipSilence,      // "SkipSilence": "1" shortens long silences
    OutputDevice,     // "OutputDevice": the sound server's output by its id
    OutputDeviceName, // "OutputDeviceName": what that output was called
    TimeLeft,         // "TimeLeft": "1" shows the time left in place of the time played
};
// The value kept for a choice; def when none is kept.
std::string ReadListenerChoice(TListenerChoice choice, const std::string& def);
// Writes only that key; raises EInOutError naming the file when it cannot be
// written.
void WriteListenerChoice(TListenerChoice choice, const std::string& value);
// Writes these keys in one replacement of the file, every other line kept.
void WriteListenerChoices(const std::vector<std::pair<TListenerChoice, std::string>>& values);
