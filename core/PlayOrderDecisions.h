#pragma once
// Which track plays next, decided without starting anything: the choice at
// the natural end of a track in each play mode, and the Next and Prev
// buttons. Answers are record indexes, -1 when nothing plays. The caller
// starts the answer (PlayTrack) or queues it (gapless playback).
#include "catalog/CatalogTree.h"

#include <cstdint>

// The track that follows CurrentTrack when it ends by itself in the play
// mode PlayMode: repeat all steps to the next checked track (wrapping),
// repeat group to the next checked track of the same group, repeat current
// gives CurrentTrack again, random draws a checked track. An unknown mode
// answers -1.
// Random mode takes one draw of the process-wide generator per call: ask once
// per end of track and play what it answered.
int32_t TrackAfterEnd(const TCatalogTree& tree);
// The same choice for an explicit mode and current track (the group of
// repeat group is the group of `current`).
int32_t TrackAfterEnd(const TCatalogTree& tree, uint8_t mode, int32_t current);

// The checked track after (NextTrack) or before (PreviousTrack) `current`,
// wrapping; these ignore the play mode.
int32_t NextTrack(const TCatalogTree& tree, int32_t current);
int32_t PreviousTrack(const TCatalogTree& tree, int32_t current);
