#pragma once
// The time left to listen: in the playing track, in its group and in the
// whole checked selection, at the playback rate; the order in which the
// background measuring takes the tracks; the hint's wording. No widgets, no
// files: the lengths come in, the figures and texts go out.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TCatalogTree;
struct TTrackRecord;

// One track of the catalog as the time left sees it, in catalog order.
struct TTimedTrack {
    int32_t Group = 0; // tracks of one group node share it
    bool Checked = false;
    // The track's own length in recording seconds (its stretch of the file);
    // none while its file is not measured yet.
    std::optional<double> Seconds;
};

// Listening seconds (recording seconds over the rate); Complete is false
// while a track it counts is not measured yet, so the figure is a floor.
struct TLeftFigure {
    double Seconds = 0;
    bool Complete = true;
};

struct TTimeLeft {
    TLeftFigure Track, Group, Selection;
    double Rate = 1;
};

// The time left from `played` recording seconds into the current track:
// the rest of it, then the checked tracks after it in catalog order (within
// its group for the group's figure). The current track counts checked or
// not, since it plays. Nothing while current is no track.
TTimeLeft TimeLeftAt(const std::vector<TTimedTrack>& tracks, int32_t current, double played,
                     double rate);

// The tracks to measure (checked, or the current one, and not measured), in
// the order they are to play from the current track: the current one first;
// in repeat group the rest of its group next, round from the current one;
// then the checked tracks in catalog order from the current one round. That
// is repeat all's order; random has none known beforehand and takes it too.
std::vector<int32_t> MeasureOrder(const std::vector<TTimedTrack>& tracks, int32_t current,
                                  uint8_t mode);

// A track's own length from its file's length: its stretch of the file
// (EndPos − StartPos where it has an end; the file's rest otherwise).
std::optional<double> TrackSeconds(const TTrackRecord& record, std::optional<double> fileSeconds);

// The catalog's tracks with their groups and checks from the tree; a track's
// length from fileSeconds(index), none while unknown.
std::vector<TTimedTrack>
TimedTracks(const TCatalogTree& tree, const std::vector<TTrackRecord>& records,
            const std::function<std::optional<double>(size_t index)>& fileSeconds);

// "3 h 12 min", "12 min", "45 s" (the nearest minute from a minute on).
QString DurationWords(double seconds);
// "3 h 12 min left at 1.5×", "at least 12 min left" (at 1× the rate is not
// named).
QString LeftWords(const TLeftFigure& figure, double rate);
// The position label's hint: the three figures, a line each.
QString TimeLeftHint(const TTimeLeft& left);

// The switch of the strip's read-out, "TimeLeft" in mp3.conf: the time
// played unless the listener chose the time left.
bool TimeLeftShownSwitchOn();
// Writes only that key; every other line of mp3.conf stays as it was.
void SetTimeLeftShownSwitch(bool on);
