/*
 * Translates the sound effects and the output choice to and from the text values of the listener's
 * settings. Loading fills one TSoundEffects key by key, and saving writes the same keys from it,
 * so a new effect needs a line in both. Switches are "1" or "0", the loudness mode is a word.
 */
#include "core/SoundChoices.h"

#include "base/DecimalText.h"
#include "core/EqualizerPresets.h"
#include "platform/Registry.h"

#include <QByteArray>
#include <optional>
#include <string>

namespace {
bool SwitchOn(TListenerChoice choice) {
    // Just the exact text "1" is on; "true" or "yes" reads as off, like a missing key.
    return ReadListenerChoice(choice, "0") == "1";
}

const char* SwitchText(bool on) {
    return on ? "1" : "0";
}
} // namespace

const char* ReplayGainWord(TReplayGain mode) {
    switch (mode) {
    case TReplayGain::Track:
        return "track";
    case TReplayGain::Album:
        return "album";
    case TReplayGain::Off:
        break;
    }
    return "off";
}

TReplayGain ReplayGainOfWord(const std::string& word) {
    // Trimmed and in lower case before the comparison, so " Album " typed by hand still means
    // album.
    const QByteArray lower = QByteArray::fromStdString(word).trimmed().toLower();
    if (lower == "track")
        return TReplayGain::Track;
    if (lower == "album")
        return TReplayGain::Album;
    return TReplayGain::Off;
}

TSoundEffects SavedSoundEffects() {
    TSoundEffects effects;
    effects.EqualizerOn = SwitchOn(TListenerChoice::Equalizer);
    const std::optional<double> preamp =
        DecimalNumber(ReadListenerChoice(TListenerChoice::EqualizerPreamp, ""));
    // A preamp that is no number becomes 0 dB.
    effects.PreampDb = preamp ? EqualizerDb(*preamp) : 0.0;
    effects.BandsDb = ParseBands(ReadListenerChoice(TListenerChoice::EqualizerBands, ""));
    effects.ReplayGain = ReplayGainOfWord(ReadListenerChoice(TListenerChoice::ReplayGain, ""));
    effects.AutoLevel = SwitchOn(TListenerChoice::AutoLevel);
    effects.VoiceBoost = SwitchOn(TListenerChoice::VoiceBoost);
    effects.SkipSilence = SwitchOn(TListenerChoice::SkipSilence);
    return effects;
}

void SaveSoundEffects(const TSoundEffects& effects) {
    WriteListenerChoices({
        {TListenerChoice::Equalizer, SwitchText(effects.EqualizerOn)},
        {TListenerChoice::EqualizerPreamp, DecimalText(EqualizerDb(effects.PreampDb), 1)},
        {TListenerChoice::EqualizerBands, BandsText(effects.BandsDb)},
        {TListenerChoice::ReplayGain, ReplayGainWord(effects.ReplayGain)},
        {TListenerChoice::AutoLevel, SwitchText(effects.AutoLevel)},
        {TListenerChoice::VoiceBoost, SwitchText(effects.VoiceBoost)},
        {TListenerChoice::SkipSilence, SwitchText(effects.SkipSilence)},
    });
}

TOutputChoice SavedOutputChoice() {
    // Trimming turns an id of blanks into the empty id, which stands for the default output; the
    // name is kept as written.
    return {QString::fromStdString(ReadListenerChoice(TListenerChoice::OutputDevice, "")).trimmed(),
            QString::fromStdString(ReadListenerChoice(TListenerChoice::OutputDeviceName, ""))};
}

void SaveOutputChoice(const TOutputChoice& choice) {
    // The id and the name go in one call, so the stored name belongs to the stored id.
    WriteListenerChoices({{TListenerChoice::OutputDevice, choice.Id.toStdString()},
                          {TListenerChoice::OutputDeviceName, choice.Name.toStdString()}});
}
