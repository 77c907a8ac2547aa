#pragma once
// The jump to a time of the group: the time counts over the group's tracks
// in catalog order, each with its length (a segment of a file its own
// stretch), and the answer is a track and the place in its file. Unchecked
// tracks do not count: they do not play, so the group's time is the time
// the listener hears. No widgets.
#include <cstdint>
#include <optional>
#include <vector>

struct TGroupSpan {
    int32_t Track = -1;
    bool Checked = true;
    double Start = 0; // the track's StartPos in its file
    // Seconds the track plays (its segment's length); none while not known.
    std::optional<double> Length;
};

struct TGroupPlace {
    int32_t Track = -1;
    double Position = 0; // the file's time: Start + the time into the track
};

struct TGroupJump {
    enum TOutcome { Found, PastEnd, LengthUnknown, NoTracks };
    TOutcome Outcome = NoTracks;
    TGroupPlace Place;         // Found
    double Total = 0;          // PastEnd: the group's time
    int32_t UnknownTrack = -1; // LengthUnknown: the first track whose length is needed
};

// Where `seconds` into the group's checked tracks lies. A time on the border
// of two tracks is the later one's start; the very end of the group is its
// last track's end, as the jump within a track takes its end. A track of
// unknown length stops the count only when the time lies at or beyond its
// start.
TGroupJump GroupJumpPlace(double seconds, const std::vector<TGroupSpan>& spans);

// The segment length of a track from its StartPos and EndPos when EndPos is
// set (it needs no file); none otherwise.
std::optional<double> SegmentLength(double startPos, double endPos);
