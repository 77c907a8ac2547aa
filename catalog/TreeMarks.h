#pragma once
// What the catalog tree draws after a title besides the title's own colours:
// a mark on a track the listener has heard out, and on a group how many of
// its tracks are heard out of how many. The player fills these in; unset,
// nothing is drawn.
#include "catalog/CheckTree.h"

#include <QString>
#include <functional>

struct TTreeMarks {
    std::function<bool(const TTreeNode& track)> TrackListened;
    // "3/10" for a group; empty for none.
    std::function<QString(const TTreeNode& group)> GroupCount;
};
