/*
 * Decides where the loaded volume's listening position is stored, turns it into settings keys and
 * back, and works out where playback starts from a saved point. LoadedVolumeResumePlace gives the
 * file and section that ReadResumePoint and WriteResumePoint take, and ResumeStartFor checks a
 * point against the loaded catalog. The place and that check rest on the shared Session, so their
 * answers hold only for the volume loaded at the time of the call.
 */
#include "core/ResumePoint.h"

#include "base/Catalog.h"
#include "base/DecimalText.h"
#include "base/Pathes.h"
#include "base/PlayerSession.h"
#include "base/Settings.h"
#include "core/Log.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"

#include <algorithm>
#include <cmath>

namespace {

bool RecordingFound(int32_t index) {
    // LocateInFolder answers only a file that is there.
    return !LocateInFolder(Session().MediaFolder, TrackFileName(index)).empty();
}
} // namespace

std::optional<TResumePlace> LoadedVolumeResumePlace() {
    if (Session().VolumeSection.empty())
        return std::nullopt;
    if (Session().SettingsValid)
        return TResumePlace{VolumeIniFile(), Session().VolumeSection};
    // kErrorText counts as no name; used as one, it could bring different volumes together in one
    // section.
    if (Session().IniFileName.empty() || Session().IniFileName == kErrorText)
        return std::nullopt;
    // A bracket would end the section's name early.
    std::string section = Session().IniFileName + ' ' + Session().VolumeSection;
    std::replace(section.begin(), section.end(), '[', '(');
    std::replace(section.begin(), section.end(), ']', ')');
    return TResumePlace{kOwnResumeFile, section};
}

// The position is raised to 0 because ReadResumePoint refuses the whole point when it is negative.
// An unset volume or mode goes out as -1 and reads back as not saved.
std::vector<TIniValue> ResumeValues(const TResumePoint& point) {
    return {{kResumeTrackKey, std::to_string(point.Track)},
            {kResumePositionKey, DecimalText(std::max(0.0, point.Position), 2)},
            {kResumeVolumeKey, DecimalText(point.Volume, 2)},
            {kResumeModeKey, std::to_string(point.PlayMode)}};
}

TResumePoint ReadResumePoint(const std::string& iniFile, const std::string& section) {
    const TIniFile ini(iniFile);
    TResumePoint point;
    const std::optional<double> track = DecimalNumber(ini.ReadString(section, kResumeTrackKey, ""));
    const std::optional<double> position =
        DecimalNumber(ini.ReadString(section, kResumePositionKey, ""));
    // Track and position stand or fall together: when either is bad, the untouched point with
    // Track -1 is returned. A track of "3.5" or "70000" is refused, which also keeps the cast
    // below in range.
    if (!track || !position || *track < 0 || *track != std::floor(*track) || *track > 65535 ||
        *position < 0)
        return point;
    point.Track = int32_t(*track);
    point.Position = *position;
    // Volume and mode are judged one by one; a bad one stays -1 and does not cost the listener the
    // place.
    if (const auto volume = DecimalNumber(ini.ReadString(section, kResumeVolumeKey, ""));
        volume && *volume >= 0 && *volume <= 4)
        point.Volume = *volume;
    if (const auto mode = DecimalNumber(ini.ReadString(section, kResumeModeKey, ""));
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
        saved.Track >= int32_t(Session().Tracks.size())) {
        // Logged only when a point was there to lose, not when nothing was saved.
        if (resumeOn && saved.Track >= 0)
            qCDebug(CoreLog, "resume: saved track %d is not in the catalog", int(saved.Track));
        return std::nullopt;
    }
    const TTreeNode* node = tree.FindTrackNode(saved.Track);
    // The range was checked above, before the index is used for the lookups here.
    if (!node || !node->Checked() || !RecordingFound(saved.Track)) {
        // A track with no node in the tree is logged as unchecked too.
        qCDebug(CoreLog, "resume: saved track %d is %s, the disc's own start plays",
                int(saved.Track), node && node->Checked() ? "without its recording" : "unchecked");
        return std::nullopt;
    }
    qCDebug(CoreLog, "resume: track %d at %.2f s", int(saved.Track), saved.Position);
    // A point at 42.5 s starts at 39.5 s, one at 2 s starts at 0.
    return TResumeStart{saved.Track, std::max(0.0, saved.Position - kResumeRewindSeconds)};
}

bool ResumeSwitchOn() {
    return ReadListenerChoice(TListenerChoice::Resume, "1") != "0";
}

void SetResumeSwitch(bool on) {
    WriteListenerChoice(TListenerChoice::Resume, on ? "1" : "0");
}
