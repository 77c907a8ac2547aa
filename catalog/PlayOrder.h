#pragma once
// Which checked track plays next. Every call reads the tree's check states as
// they are (the groups keep their counts of checked tracks, so a step costs
// the tracks passed, not the catalog), so a change of a box counts at the
// next choice.
// Answers are record indexes, -1 when there is nothing to play.
#include "catalog/CatalogTree.h"

#include <cstdint>

inline constexpr int kForward = 0;
inline constexpr int kBackward = 1;

// The checked track after (direction 0) or before (1) `current`, wrapping.
// With one checked track the answer is `current` itself. When `current` is
// not checked, the nearest checked track after (before) it in record order.
int32_t NextChecked(const TCatalogTree& tree, int32_t current, int direction);
// A checked track drawn from the process-wide generator.
int32_t RandomChecked(const TCatalogTree& tree);
// The next checked track of the current track's group number, wrapping; may
// be the current track itself.
int32_t NextInGroup(const TCatalogTree& tree);
// The same for the track `current` instead of CurrentTrack.
int32_t NextInGroup(const TCatalogTree& tree, int32_t current);

// The process-wide generator: state 0 at start, never seeded. A draw in
// 0 .. n - 1 steps the state and takes the upper half of n * state.
uint32_t RandomDraw(uint32_t n);
uint32_t RandomGeneratorState();
// Back to the start state, as in a new run (tests).
void ResetRandomGenerator();
// Back to a state it had: a draw made ahead of time and thrown away is made
// again, so the order of the draws that count stays the generator's.
void SetRandomGeneratorState(uint32_t state);
