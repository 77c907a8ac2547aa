#pragma once
// What the listener chose of the sound: the equalizer, even loudness, the
// voice boost and the silence skip. The engine builds into its audio chain
// only what is switched on, and a change applies while playing. The menu and
// the equalizer window own the choice and keep it in mp3.conf; the engine
// only follows it.
#include <array>

inline constexpr int kEqualizerBands = 10;
// The bands' centre frequencies in Hz (those of GStreamer's ten-band equalizer).
inline constexpr std::array<int, kEqualizerBands> kEqualizerFrequencies = {
    29, 59, 119, 237, 474, 947, 1889, 3770, 7523, 15011};
// Each band's and the preamp's range in dB.
inline constexpr double kEqualizerMinDb = -24, kEqualizerMaxDb = 12;

enum class TReplayGain { Off, Track, Album };

struct TSoundEffects {
    bool EqualizerOn = false;
    double PreampDb = 0;
    std::array<double, kEqualizerBands> BandsDb{};
    // Gain from the files' ReplayGain tags, with a limiter so nothing clips.
    TReplayGain ReplayGain = TReplayGain::Off;
    // A gentle level for files without the tags.
    bool AutoLevel = false;
    // Compression with make-up gain and a presence lift, for speech.
    bool VoiceBoost = false;
    // Silences longer than about half a second shortened to a short pause.
    bool SkipSilence = false;

    bool operator==(const TSoundEffects&) const = default;
    // Nothing switched on: the chain holds no element for these.
    bool AllOff() const {
        return !EqualizerOn && ReplayGain == TReplayGain::Off && !AutoLevel && !VoiceBoost &&
               !SkipSilence;
    }
};
