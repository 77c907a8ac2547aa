#pragma once
#include "base/Catalog.h"

#include <cstdint>
#include <vector>

// Session().SegmentEndArmed: set by a Stop that acted; while it is set the
// position tick ends the track at its end position. A press on the seek gauge
// clears it.

// Whether a track with the end position endPos (seconds, 0 for none) ends at
// this position: the position to the nearest second, ties to even, has
// reached the end position, and the end is armed.
bool SegmentEndReached(double endPos, double position, bool armed);

// Milliseconds of playing at the given rate (recording seconds per second)
// from position until SegmentEndReached first holds; 0 when it holds already.
// A hair late rather than early: an early look only finds it not yet due.
int MillisecondsToSegmentEnd(double endPos, double position, double rate);

// A folder's chapter ends where its end position says, to the millisecond,
// armed or not: the chapters of one file follow one another as a disc's
// tracks do, not as a segment a Stop marked.
bool ExactSegmentEndReached(double endPos, double position);
// Milliseconds of playing at the given rate until ExactSegmentEndReached
// first holds; 0 when it holds already.
int MillisecondsToExactSegmentEnd(double endPos, double position, double rate);

// The chapter of the same file as tracks[current] that holds the position
// (seconds): its index, or -1 when the position lies in no other chapter of
// that file. The chapters of one file stand together in the catalog.
int32_t OtherChapterAt(const std::vector<TTrackRecord>& tracks, int32_t current, double position);
