#pragma once
// Where the listener left off, per volume: the track's record index, the
// position in seconds (the recording's own time), the volume slider's value
// and the play mode, kept in the volume's section of its settings file beside
// the close's other keys. Written at close, when a track changes and when
// playback pauses, so a crash loses at most the current track's progress.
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
