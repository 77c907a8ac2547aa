#pragma once
// The listener's sound choice kept in mp3.conf (group "Player"): the
// equalizer ("Equalizer", "EqualizerPreamp", "EqualizerBands"), the even
// loudness ("ReplayGain": "track" or "album"), "AutoLevel", "VoiceBoost",
// "SkipSilence", and the output device by its id ("OutputDevice", with the
// name it had, "OutputDeviceName"). What does not read back as a valid
// value reads as off, 0 dB or the default output.
#include "playback/SoundEffects.h"

#include <QString>
#include <string>

TSoundEffects SavedSoundEffects();
// Writes every key of the choice in one replacement of mp3.conf.
void SaveSoundEffects(const TSoundEffects& effects);

// The words of "ReplayGain", and back ("" is off).
const char* ReplayGainWord(TReplayGain mode);
TReplayGain ReplayGainOfWord(const std::string& word);

struct TOutputChoice {
    QString Id; // "" for the sound server's default
    QString Name;
    bool operator==(const TOutputChoice&) const = default;
};
TOutputChoice SavedOutputChoice();
void SaveOutputChoice(const TOutputChoice& choice);
