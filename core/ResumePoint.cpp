#include "core/ResumePoint.h"

#include "base/Catalog.h"
#include "base/Pathes.h"
#include "base/Settings.h"
#include "core/Log.h"
#include "platform/FileChecks.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {
// Two decimals with a point, whatever the locale.
std::string Decimal(double value) {
    char text[64];
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return r.ec == std::errc() ? std::string(text, r.ptr) : std::string("0.00");
}

// A number written by this player, with a point or (as an older release
// wrote it under some locales) a comma; anything else is none.
std::optional<double> Number(std::string text) {
    if (text.empty())
        return std::nullopt;
    std::replace(text.begin(), text.end(), ',', '.');
    const char* begin = text.c_str() + (text[0] == '+' ? 1 : 0);
    const char* end = text.c_str() + text.size();
    double value = 0;
    const std::from_chars_result r = std::from_chars(begin, end, value);
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool RecordingFound(int32_t index) {
    const std::string path = LocateInFolder(MediaFolder, Tracks[size_t(index)].MediaPath + ".mp3");
    return !path.empty() && FileFound(path);
}
} // namespace

std::optional<TResumePlace> LoadedVolumeResumePlace() {
    if (VolumeSection.empty())
        return std::nullopt;
    if (SettingsValid)
        return TResumePlace{VolumeIniFile(), VolumeSection};
    if (IniFileName.empty() || IniFileName == kErrorText)
        return std::nullopt;
    // A bracket would end the section's name early.
    std::string section = IniFileName + ' ' + VolumeSection;
    std::replace(section.begin(), section.end(), '[', '(');
    std::replace(section.begin(), section.end(), ']', ')');
    return TResumePlace{kOwnResumeFile, section};
}

std::vector<TIniValue> ResumeValues(const TResumePoint& point) {
    return {{kResumeTrackKey, std::to_string(point.Track)},
            {kResumePositionKey, Decimal(std::max(0.0, point.Position))},
            {kResumeVolumeKey, Decimal(point.Volume)},
            {kResumeModeKey, std::to_string(point.PlayMode)}};
}

TResumePoint ReadResumePoint(const std::string& iniFile, const std::string& section) {
    const TIniFile ini(iniFile);
    TResumePoint point;
    const std::optional<double> track = Number(ini.ReadString(section, kResumeTrackKey, ""));
    const std::optional<double> position = Number(ini.ReadString(section, kResumePositionKey, ""));
    if (!track || !position || *track < 0 || *track != std::floor(*track) || *track > 65535 ||
        *position < 0)
        return point;
    point.Track = int32_t(*track);
    point.Position = *position;
    if (const auto volume = Number(ini.ReadString(section, kResumeVolumeKey, ""));
        volume && *volume >= 0 && *volume <= 4)
        point.Volume = *volume;
    if (const auto mode = Number(ini.ReadString(section, kResumeModeKey, ""));
        mode && (*mode == 0 || *mode == 1 || *mode == 2 || *mode == 3))
        point.PlayMode = int32_t(*mode);
    return point;
}

void WriteResumePoint(const std::string& iniFile, const std::string& section,
                      const TResumePoint& point) {
    TIniFile(iniFile).WriteStrings(section, ResumeValues(point));
}

std::optional<TResumeStart> ResumeStartFor(const TResumePoint& saved, const TCatalogTree& tree,
                                           bool resumeOn) {
    if (!resumeOn || !CatalogLoaded || saved.Track < 0 || saved.Track >= int32_t(Tracks.size())) {
        if (resumeOn && saved.Track >= 0)
            qCDebug(CoreLog, "resume: saved track %d is not in the catalog", int(saved.Track));
        return std::nullopt;
    }
    const TTreeNode* node = tree.FindTrackNode(saved.Track);
    if (!node || !node->Checked() || !RecordingFound(saved.Track)) {
        qCDebug(CoreLog, "resume: saved track %d is %s, the disc's own start plays",
                int(saved.Track), node && node->Checked() ? "without its recording" : "unchecked");
        return std::nullopt;
    }
    qCDebug(CoreLog, "resume: track %d at %.2f s", int(saved.Track), saved.Position);
    return TResumeStart{saved.Track, std::max(0.0, saved.Position - kResumeRewindSeconds)};
}

bool ResumeSwitchOn() {
    return ReadListenerChoice(TListenerChoice::Resume, "1") != "0";
}

void SetResumeSwitch(bool on) {
    WriteListenerChoice(TListenerChoice::Resume, on ? "1" : "0");
}
