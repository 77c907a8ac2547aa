/*
 * Holds the built-in equalizer presets and keeps the listener's own ones, which travel as a single
 * text through the listener's stored choices. In that text presets are separated by semicolons, a
 * colon ends each name, and the gains follow with the preamp first. Names are escaped on the way
 * out and decoded only after the text is split. Gains are brought into range both when written and
 * when read. Changes to a TOwnPresets stay in memory until SaveOwnPresets writes the whole list.
 */
#include "core/EqualizerPresets.h"

#include "base/DecimalText.h"
#include "platform/Registry.h"

#include <QByteArray>
#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {
using TBands = std::array<double, kEqualizerBands>;

// Gains of the bands 29 Hz .. 15 kHz; the preamp takes back what the
// highest lift adds, so a preset does not clip.
const std::vector<TEqualizerPreset> kBuiltIn = {
    {QString::fromLatin1(QT_TRANSLATE_NOOP("TEqualizerPresets", "Flat")),
     {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
    // A narrator: rumble and boom cut, the consonants lifted.
    {QString::fromLatin1(QT_TRANSLATE_NOOP("TEqualizerPresets", "Speech")),
     {-3, {-12, -9, -5, -1, 1, 3, 4, 4, 2, -2}}},
    // A singing voice brought forward, the band behind it kept.
    {QString::fromLatin1(QT_TRANSLATE_NOOP("TEqualizerPresets", "Voice")),
     {-3, {-3, -2, -1, 1, 3, 4, 3, 2, 0, -1}}},
    {QString::fromLatin1(QT_TRANSLATE_NOOP("TEqualizerPresets", "Bass")),
     {-5, {7, 6, 5, 3, 1, 0, 0, 0, 0, 0}}},
    {QString::fromLatin1(QT_TRANSLATE_NOOP("TEqualizerPresets", "Treble")),
     {-5, {0, 0, 0, 0, 0, 1, 3, 5, 6, 7}}},
    // The ends lifted, as the ear hears less of them at a low volume.
    {QString::fromLatin1(QT_TRANSLATE_NOOP("TEqualizerPresets", "Loudness")),
     {-4, {6, 5, 2, 0, -1, -1, 0, 2, 4, 5}}},
    {QString::fromLatin1(QT_TRANSLATE_NOOP("TEqualizerPresets", "Rock")),
     {-4, {5, 4, 2, -1, -2, -1, 2, 4, 5, 5}}},
    {QString::fromLatin1(QT_TRANSLATE_NOOP("TEqualizerPresets", "Pop")),
     {-3, {-1, 1, 3, 4, 3, 1, -1, -1, -1, -1}}},
    {QString::fromLatin1(QT_TRANSLATE_NOOP("TEqualizerPresets", "Classical")),
     {0, {0, 0, 0, 0, 0, 0, -2, -3, -3, -5}}},
    {QString::fromLatin1(QT_TRANSLATE_NOOP("TEqualizerPresets", "Jazz")),
     {-2, {3, 2, 1, 2, -1, -1, 0, 1, 2, 3}}},
};

// Text that is no number counts as 0 dB, so one damaged word does not spoil the gains beside it.
double ParsedDb(std::string_view text) {
    const std::optional<double> value = DecimalNumber(text);
    return value ? EqualizerDb(*value) : 0.0;
}

// The words are views into the given text and hold only as long as it does. Runs of white space
// count as one gap, and the check on the end keeps trailing blanks from adding an empty word.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// The percent sign is escaped too, or a name that already holds "%3A" would come back with a
// colon. "A:B;50%" becomes "A%3AB%3B50%25". Going byte by byte is sound, as UTF-8 uses none of
// these three bytes inside a longer character.
std::string EscapedName(const QString& name) {
    std::string out;
    for (const char c : name.toUtf8().toStdString()) {
        if (c == '%')
            out += "%25";
        else if (c == ':')
            out += "%3A";
        else if (c == ';')
            out += "%3B";
        else
            out += c;
    }
    return out;
}

std::string SettingsText(const TEqualizerSettings& settings) {
    return DecimalText(EqualizerDb(settings.PreampDb), 1) + ' ' + BandsText(settings.BandsDb);
}

// Word 0 is the preamp and word i + 1 is band i, the order SettingsText writes. Bands without a
// word keep the default of TEqualizerSettings, and surplus words are ignored.
TEqualizerSettings ParseSettings(std::string_view text) {
    const std::vector<std::string_view> words = Words(text);
    TEqualizerSettings settings;
    if (!words.empty())
        settings.PreampDb = ParsedDb(words[0]);
    for (size_t i = 0; i < kEqualizerBands && i + 1 < words.size(); ++i)
        settings.BandsDb[i] = ParsedDb(words[i + 1]);
    return settings;
}
} // namespace

const std::vector<TEqualizerPreset>& BuiltInEqualizerPresets() {
    return kBuiltIn;
}

// Built-in presets keep their untranslated name as the key and are translated only for display; an
// own preset shows its name as stored.
QString ShownPresetName(const TEqualizerPreset& preset, bool builtIn) {
    return builtIn ? QCoreApplication::translate("TEqualizerPresets", preset.Name.toUtf8())
                   : preset.Name;
}

// The finite test comes first because clamping does not remove a NaN: its comparisons are all
// false, so it would pass through.
double EqualizerDb(double db) {
    return std::isfinite(db) ? std::clamp(db, kEqualizerMinDb, kEqualizerMaxDb) : 0.0;
}

TEqualizerSettings SettingsOf(const TSoundEffects& effects) {
    return {effects.PreampDb, effects.BandsDb};
}

void ApplySettings(TSoundEffects& effects, const TEqualizerSettings& settings) {
    effects.PreampDb = EqualizerDb(settings.PreampDb);
    for (int i = 0; i < kEqualizerBands; ++i)
        effects.BandsDb[size_t(i)] = EqualizerDb(settings.BandsDb[size_t(i)]);
}

bool SameSettings(const TEqualizerSettings& a, const TEqualizerSettings& b) {
    const auto near = [](double x, double y) { return std::abs(x - y) < 0.05; };
    if (!near(a.PreampDb, b.PreampDb))
        return false;
    for (size_t i = 0; i < kEqualizerBands; ++i)
        if (!near(a.BandsDb[i], b.BandsDb[i]))
            return false;
    return true;
}

std::string BandsText(const TBands& bands) {
    std::string text;
    for (const double db : bands) {
        if (!text.empty())
            text += ' ';
        text += DecimalText(EqualizerDb(db), 1);
    }
    return text;
}

// The bands start at zero, so a text with fewer words leaves the remaining ones flat.
TBands ParseBands(std::string_view text) {
    const std::vector<std::string_view> words = Words(text);
    TBands bands{};
    for (size_t i = 0; i < kEqualizerBands && i < words.size(); ++i)
        bands[i] = ParsedDb(words[i]);
    return bands;
}

std::string OwnPresetsText(const std::vector<TEqualizerPreset>& presets) {
    std::string text;
    for (const TEqualizerPreset& preset : presets) {
        if (!text.empty())
            text += ';';
        text += EscapedName(preset.Name) + ':' + SettingsText(preset.Settings);
    }
    return text;
}

// Reads what OwnPresetsText writes and skips entries it cannot use. In "A:0 1;B:2" the first entry
// ends at 5 and the next starts at 6; the last ends at the size, 9, which moves the start to 10
// and ends the loop. An empty text gives one empty entry, dropped for want of a colon.
std::vector<TEqualizerPreset> ParseOwnPresets(std::string_view text) {
    std::vector<TEqualizerPreset> presets;
    size_t at = 0;
    while (at <= text.size() && presets.size() < kMaxOwnPresets) {
        size_t end = text.find(';', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view entry = text.substr(at, end - at);
        at = end + 1;
        const size_t colon = entry.find(':');
        if (colon == std::string_view::npos)
            continue;
        // The first colon is the separator, since those within a name are escaped; decoding before
        // the split would lose that distinction.
        const QByteArray escaped(entry.data(), qsizetype(colon));
        const QString name =
            TOwnPresets::CleanName(QString::fromUtf8(QByteArray::fromPercentEncoding(escaped)));
        // Names are compared after cleaning, so two entries that differ only in spacing are
        // duplicates, and the first one wins.
        const bool taken = std::any_of(presets.begin(), presets.end(),
                                       [&](const TEqualizerPreset& p) { return p.Name == name; });
        if (name.isEmpty() || taken)
            continue;
        presets.push_back({name, ParseSettings(entry.substr(colon + 1))});
    }
    return presets;
}

// Unprintable characters become spaces first, so that simplified() can merge them with their
// neighbours. The last trim is needed because the cut to the maximum length may fall just after a
// space.
QString TOwnPresets::CleanName(const QString& typed) {
    QString name;
    for (const QChar c : typed)
        name += c.isPrint() ? c : QChar(u' ');
    return name.simplified().left(kMaxPresetNameLength).trimmed();
}

// An empty result means the name is accepted; otherwise it is the text for the listener. Both the
// stored and the translated built-in names are barred, whatever their case, while the name of an
// own preset passes, as saving replaces it.
QString TOwnPresets::Refusal(const QString& typed) {
    const QString name = CleanName(typed);
    if (name.isEmpty())
        return QCoreApplication::translate("TEqualizerPresets", "Type a name for the preset");
    for (const TEqualizerPreset& preset : kBuiltIn)
        if (name.compare(preset.Name, Qt::CaseInsensitive) == 0 ||
            name.compare(ShownPresetName(preset, true), Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("TEqualizerPresets",
                                               "The player has a preset of that name");
    return {};
}

bool TOwnPresets::Save(const QString& typed, const TEqualizerSettings& settings) {
    if (!Refusal(typed).isEmpty())
        return false;
    const QString name = CleanName(typed);
    TEqualizerSettings kept;
    kept.PreampDb = EqualizerDb(settings.PreampDb);
    for (size_t i = 0; i < kEqualizerBands; ++i)
        kept.BandsDb[i] = EqualizerDb(settings.BandsDb[i]);
    // The search comes before the limit, so an existing preset can be changed even when the list
    // is full. The match is exact: "Car" and "car" are two presets.
    for (TEqualizerPreset& preset : List_)
        if (preset.Name == name) {
            preset.Settings = kept;
            return true;
        }
    if (List_.size() >= kMaxOwnPresets)
        return false;
    List_.push_back({name, kept});
    return true;
}

bool TOwnPresets::Remove(const QString& name) {
    const auto it = std::find_if(List_.begin(), List_.end(),
                                 [&](const TEqualizerPreset& p) { return p.Name == name; });
    if (it == List_.end())
        return false;
    List_.erase(it);
    return true;
}

// The pointer leads into the list itself, so a later Save or Remove may leave it dangling.
const TEqualizerPreset* TOwnPresets::Find(const QString& name) const {
    for (const TEqualizerPreset& preset : List_)
        if (preset.Name == name)
            return &preset;
    return nullptr;
}

TOwnPresets SavedOwnPresets() {
    return TOwnPresets(ParseOwnPresets(ReadListenerChoice(TListenerChoice::EqualizerPresets, "")));
}

void SaveOwnPresets(const TOwnPresets& presets) {
    WriteListenerChoice(TListenerChoice::EqualizerPresets, OwnPresetsText(presets.List()));
}
