#include "core/ResumePoint.h"

#include "base/Catalog.h"
#include "base/Pathes.h"
#include "base/PlayerSession.h"
#include "base/Settings.h"
#include "platform/FileChecks.h"
#include "platform/IniFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr const char* kListenerFile = "mp3.conf"; // in the settings directory
constexpr const char* kListenerGroup = "Player";
constexpr const char* kResumeSwitchKey = "Resume";

std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A number written by this player; anything else is none.
std::optional<double> Number(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool RecordingFound(int32_t index) {
    const std::string path =
        LocateInFolder(Session().MediaFolder, Session().Tracks[size_t(index)].MediaPath + ".mp3");
    return !path.empty() && FileFound(path);
}
} // namespace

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
    if (!resumeOn || !Session().CatalogLoaded || saved.Track < 0 ||
        saved.Track >= int32_t(Session().Tracks.size()))
        return std::nullopt;
    const TTreeNode* node = tree.FindTrackNode(saved.Track);
    if (!node || !node->Checked() || !RecordingFound(saved.Track))
        return std::nullopt;
    return TResumeStart{saved.Track, std::max(0.0, saved.Position - kResumeRewindSeconds)};
}

bool ResumeSwitchOn() {
    return TIniFile(kListenerFile).ReadString(kListenerGroup, kResumeSwitchKey, "1") != "0";
}

void SetResumeSwitch(bool on) {
    TIniFile(kListenerFile).WriteString(kListenerGroup, kResumeSwitchKey, on ? "1" : "0");
}
