/*
 * Keeps the player's settings in one INI group, reached by two routes. The update address is read
 * through QSettings and turned from Unicode into Windows-1251 bytes, while the listener's choices
 * go through TIniFile as the bytes the caller gives. Both routes meet in the same file and group,
 * and nothing is cached between calls here.
 */
#include "platform/Registry.h"

#include "platform/Drives.h"
#include "platform/FileChecks.h"
#include "platform/IniFile.h"
#include "platform/Text1251.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace {
// A bare file name: TIniFile finds it in the settings directory.
constexpr const char* kFileName = "mp3.conf";
constexpr const char* kGroup = "Player";
constexpr const char* kUpdateUrlKey = "UpDateURL";

// These strings are the names on disk: after a rename, a value stored under the old key is no
// longer found and the reader gets its default. The switch has no default label, so a compiler
// with switch warnings on can point out a new choice without a key.
const char* KeyOf(TListenerChoice choice) {
    switch (choice) {
    case TListenerChoice::Resume:
        return "Resume";
    case TListenerChoice::Rate:
        return "Rate";
    case TListenerChoice::ShortSkip:
        return "ShortSkip";
    case TListenerChoice::LongSkip:
        return "LongSkip";
    case TListenerChoice::SmartRewind:
        return "SmartRewind";
    case TListenerChoice::Equalizer:
        return "Equalizer";
    case TListenerChoice::EqualizerPreamp:
        return "EqualizerPreamp";
    case TListenerChoice::EqualizerBands:
        return "EqualizerBands";
    case TListenerChoice::EqualizerPresets:
        return "EqualizerPresets";
    case TListenerChoice::ReplayGain:
        return "ReplayGain";
    case TListenerChoice::AutoLevel:
        return "AutoLevel";
    case TListenerChoice::VoiceBoost:
        return "VoiceBoost";
    case TListenerChoice::SkipSilence:
        return "SkipSilence";
    case TListenerChoice::OutputDevice:
        return "OutputDevice";
    case TListenerChoice::OutputDeviceName:
        return "OutputDeviceName";
    case TListenerChoice::TimeLeft:
        return "TimeLeft";
    }
    // Reached only by a value that is none of the enumerators, such as a cast integer.
    return "";
}
} // namespace

std::string ReadUpdateUrlValue() {
    const QString file = SettingsDir() + QLatin1Char('/') + QLatin1String(kFileName);
    // QSettings would wait for ever on a pipe of that name.
    if (!IsRegularHostFile(file))
        return {};
    const QSettings store(file, QSettings::IniFormat);
    // The slash joins group and key into "Player/UpDateURL"; a missing key gives an invalid
    // QVariant, which ends as an empty text below.
    const QVariant value =
        store.value(QLatin1String(kGroup) + QLatin1Char('/') + QLatin1String(kUpdateUrlKey));
    // An unquoted value with commas comes back as a list; it is still one text.
    if (value.typeId() == QMetaType::QStringList)
        return FromUnicode(value.toStringList().join(QStringLiteral(", ")));
    return FromUnicode(value.toString());
}

// The text is not parsed or range-checked here, so the caller must do that.
std::string ReadListenerChoice(TListenerChoice choice, const std::string& def) {
    return TIniFile(kFileName).ReadString(kGroup, KeyOf(choice), def);
}

void WriteListenerChoice(TListenerChoice choice, const std::string& value) {
    TIniFile(kFileName).WriteString(kGroup, KeyOf(choice), value);
}

void WriteListenerChoices(const std::vector<std::pair<TListenerChoice, std::string>>& values) {
    std::vector<TIniValue> entries;
    entries.reserve(values.size());
    for (const auto& [choice, value] : values)
        entries.push_back({KeyOf(choice), value});
    // One call carries all the pairs, so choices that belong together, such as an output's id and
    // its name, reach the file together.
    TIniFile(kFileName).WriteStrings(kGroup, entries);
}
