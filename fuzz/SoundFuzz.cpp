// The listener's sound choice read from mp3.conf, from any bytes: the
// equalizer's gains stay in its range, the listener's presets have names and
// read back the same from the text the player writes, ReplayGain is one of
// its three modes.
#include "core/EqualizerPresets.h"
#include "core/SoundChoices.h"
#include "fuzz/FuzzSupport.h"

namespace {
bool InRange(double db) {
    return db >= kEqualizerMinDb && db <= kEqualizerMaxDb;
}

bool SettingsInRange(const TEqualizerSettings& s) {
    bool in = InRange(s.PreampDb);
    for (const double db : s.BandsDb)
        in = in && InRange(db);
    return in;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = FuzzBytes(data, size);
    WriteFuzzFile(FuzzFolders().Config + QStringLiteral("/mp3.conf"), bytes);

    const TSoundEffects effects = SavedSoundEffects();
    FUZZ_CHECK(SettingsInRange(SettingsOf(effects)));
    FUZZ_CHECK(effects.ReplayGain == TReplayGain::Off || effects.ReplayGain == TReplayGain::Track ||
               effects.ReplayGain == TReplayGain::Album);
    SavedOutputChoice();

    const TOwnPresets own = SavedOwnPresets();
    FUZZ_CHECK(own.List().size() <= kMaxOwnPresets);
    for (const TEqualizerPreset& p : own.List()) {
        FUZZ_CHECK(!p.Name.isEmpty() && p.Name.size() <= kMaxPresetNameLength);
        FUZZ_CHECK(SettingsInRange(p.Settings));
    }
    const std::vector<TEqualizerPreset> back = ParseOwnPresets(OwnPresetsText(own.List()));
    FUZZ_CHECK(back.size() == own.List().size());
    for (size_t i = 0; i < back.size(); ++i) {
        FUZZ_CHECK(back[i].Name == own.List()[i].Name);
        FUZZ_CHECK(SameSettings(back[i].Settings, own.List()[i].Settings));
    }
    // The same bytes as a preset text and a band list of their own.
    for (const TEqualizerPreset& p : ParseOwnPresets(bytes))
        FUZZ_CHECK(!p.Name.isEmpty() && SettingsInRange(p.Settings));
    TEqualizerSettings bands;
    bands.BandsDb = ParseBands(bytes);
    FUZZ_CHECK(SettingsInRange(bands));
    return 0;
}
