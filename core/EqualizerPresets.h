#pragma once
// The equalizer's presets: the player's own (flat, speech, bass, treble and
// the usual ones) and the listener's, saved under a name of their choosing
// and kept in mp3.conf as one text. No widgets: the equalizer window shows
// them, this decides what they hold and how they read back. A value read
// back out of the equalizer's range is brought into it, a word where a
// number belongs reads as 0 dB, an entry without a name is left out.
#include "playback/SoundEffects.h"

#include <QString>
#include <array>
#include <string>
#include <string_view>
#include <vector>

// The part of the sound choice a preset holds.
struct TEqualizerSettings {
    double PreampDb = 0;
    std::array<double, kEqualizerBands> BandsDb{};
    bool operator==(const TEqualizerSettings&) const = default;
};

struct TEqualizerPreset {
    // The player's presets: the English caption, shown translated (context
    // "TEqualizerPresets"); the listener's: the name as typed.
    QString Name;
    TEqualizerSettings Settings;
};

// Flat first, as the menu and the window list them.
const std::vector<TEqualizerPreset>& BuiltInEqualizerPresets();
// A preset's name as shown: the player's translated, the listener's as is.
QString ShownPresetName(const TEqualizerPreset& preset, bool builtIn);

// A gain in the equalizer's range (kEqualizerMinDb..kEqualizerMaxDb); 0 for
// what is not a number.
double EqualizerDb(double db);
TEqualizerSettings SettingsOf(const TSoundEffects& effects);
void ApplySettings(TSoundEffects& effects, const TEqualizerSettings& settings);
// The two settings sound the same (within a tenth of a dB, what is kept).
bool SameSettings(const TEqualizerSettings& a, const TEqualizerSettings& b);

// Ten gains with a point, lowest band first ("0.0 3.5 -2.0 ..."), and back:
// missing bands and words read as 0, extra values are left out.
std::string BandsText(const std::array<double, kEqualizerBands>& bands);
std::array<double, kEqualizerBands> ParseBands(std::string_view text);

// The listener's presets as kept: "name:preamp b1 ... b10" entries joined by
// ";", the name's own "%", ":" and ";" written as %25, %3A and %3B.
std::string OwnPresetsText(const std::vector<TEqualizerPreset>& presets);
// Entries without a name or a ":" are left out, and a name given twice
// keeps its first; at most kMaxOwnPresets are read.
std::vector<TEqualizerPreset> ParseOwnPresets(std::string_view text);
inline constexpr size_t kMaxOwnPresets = 100;
inline constexpr int kMaxPresetNameLength = 40;

// The listener's presets, in the order they were first saved.
class TOwnPresets {
  public:
    TOwnPresets() = default;
    explicit TOwnPresets(std::vector<TEqualizerPreset> presets) : List_(std::move(presets)) {}
    const std::vector<TEqualizerPreset>& List() const { return List_; }
    // The name as it is kept: trimmed, without control characters, at most
    // kMaxPresetNameLength characters.
    static QString CleanName(const QString& typed);
    // Why a name cannot be saved ("" when it can): empty, or a name of the
    // player's presets (in English or as shown).
    static QString Refusal(const QString& typed);
    // Saves the settings under the name (replacing the listener's preset of
    // that name); false when the name is refused or the list is full.
    bool Save(const QString& typed, const TEqualizerSettings& settings);
    bool Remove(const QString& name);
    const TEqualizerPreset* Find(const QString& name) const;

  private:
    std::vector<TEqualizerPreset> List_;
};

// The kept presets (mp3.conf, "EqualizerPresets"), and a write of them.
TOwnPresets SavedOwnPresets();
void SaveOwnPresets(const TOwnPresets& presets);
