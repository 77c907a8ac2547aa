#pragma once
// Where the listener left off, per volume: the track's record index, the
// position in seconds (the recording's own time), the volume slider's value
// and the play mode, kept in the volume's section of its settings file beside
// the close's other keys (or, for a volume whose settings file the player
// does not write, in a file of the player's own). Written at close, when a
// track changes and when playback pauses, so a crash loses at most the
// current track's progress.
// The switch that turns resuming off, and the playback rate, are the
// listener's own and live in mp3.conf (group "Player").
#include "catalog/CatalogTree.h"
#include "core/CloseWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kResumeTrackKey = "ResumeTrack";
inline constexpr const char* kResumePositionKey = "ResumePosition";
inline constexpr const char* kResumeVolumeKey = "ResumeVolume";
inline constexpr const char* kResumeModeKey = "ResumeMode";

// A resumed track starts this far before the saved position: the words cut
// off by the pause are heard again, with the sentence's lead-in, without
// replaying what the listener remembers. Three seconds sits in the middle of
// what audio-book players use (2 to 5 s).
inline constexpr double kResumeRewindSeconds = 3;

struct TResumePoint {
    int32_t Track = -1;    // record index; -1: nothing saved
    double Position = 0;   // seconds into the recording
    double Volume = -1;    // the volume slider's value (0 ... 4); < 0: not saved
    int32_t PlayMode = -1; // TPlayMode; -1: not saved
    // The track's recording (its MediaPath) when the point was taken, so the
    // point still names it once another catalog is loaded; not saved.
    std::string MediaPath = {};
};

// The keys and values of a point, in write order, as the close writes them.
std::vector<TIniValue> ResumeValues(const TResumePoint& point);
// The point saved in a section of a settings file (a path text); Track -1
// when none is saved or the values do not make sense.
TResumePoint ReadResumePoint(const std::string& iniFile, const std::string& section);
// Writes the point in one replacement of the file; raises EPlatformError
// naming the file when it cannot be written.
void WriteResumePoint(const std::string& iniFile, const std::string& section,
                      const TResumePoint& point);

// The player's own file of resume points, in the settings directory, for
// the volumes whose settings are not valid (a copied collection whose INI
// file is not in the settings directory): the player never makes a volume's
// INI file, so their points are kept here, one section per volume.
inline constexpr const char* kOwnResumeFile = "mp3resume.conf";

// Where the loaded volume's point is read and written: the volume's section
// of its INI file while its settings are valid; else the section of
// kOwnResumeFile named by the INI file's name and the volume's section
// ("Books Volume1"). None before a volume's settings are read, and when
// setup.inf names no INI file (the volume has no name to keep a point by).
struct TResumePlace {
    std::string File; // a path text; a bare name lies in the settings directory
    std::string Section;
};
std::optional<TResumePlace> LoadedVolumeResumePlace();

// Where the load starts instead of the disc's own start: the saved track,
// when resuming is on, the track is in the catalog, still checked and its
// recording is found, a few seconds before the saved position (never before
// the recording's start). None otherwise.
struct TResumeStart {
    int32_t Track;
    double Position;
};
std::optional<TResumeStart> ResumeStartFor(const TResumePoint& saved, const TCatalogTree& tree,
                                           bool resumeOn);

// The switch, "Resume" in mp3.conf: on unless the listener turned it off.
bool ResumeSwitchOn();
// Writes only that key; every other line of mp3.conf stays as it was.
void SetResumeSwitch(bool on);
