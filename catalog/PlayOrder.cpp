#include "catalog/PlayOrder.h"

#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "catalog/DynArray.h"

#include <algorithm>

namespace {

uint32_t RandomState = 0;

enum class TCandidate { AbsoluteIndex, RecordIndex };

// The checked track nodes in pre-order, which is ascending record order.
void CollectChecked(const TCatalogTree& tree, TCandidate what, TrsDynLongint& list) {
    for (TTreeNode* node = tree.Nodes().First(); node; node = node->GetNext()) {
        if (node->Level() == 1 && node->Checked())
            list.Add(what == TCandidate::AbsoluteIndex ? node->AbsoluteIndex() : node->Data());
    }
}

int32_t DataAt(const TCatalogTree& tree, int32_t absoluteIndex) {
    return tree.Nodes().NodeAt(absoluteIndex)->Data();
}

// Position in the ascending list, or -1.
int32_t PositionOf(const TrsDynLongint& list, int32_t value) {
    int32_t lo = 0, hi = list.Count() - 1;
    while (lo <= hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const int32_t v = list.Get(mid);
        if (v == value)
            return mid;
        if (v < value)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

// `current` is not among the checked tracks: the nearest one after (before)
// it in record order, wrapping.
int32_t NearestPosition(const TCatalogTree& tree, const TrsDynLongint& list, int32_t current,
                        int direction) {
    const int32_t last = list.Count() - 1;
    if (direction == kForward) {
        for (int32_t p = 0; p <= last; ++p)
            if (DataAt(tree, list.Get(p)) > current)
                return p;
        return 0;
    }
    for (int32_t p = last; p >= 0; --p)
        if (DataAt(tree, list.Get(p)) < current)
            return p;
    return last;
}

} // namespace

uint32_t RandomDraw(uint32_t n) {
    RandomState = RandomState * 134775813u + 1u;
    return static_cast<uint32_t>((uint64_t{n} * RandomState) >> 32);
}

uint32_t RandomGeneratorState() {
    return RandomState;
}

void ResetRandomGenerator() {
    RandomState = 0;
}

void SetRandomGeneratorState(uint32_t state) {
    RandomState = state;
}

int32_t NextChecked(const TCatalogTree& tree, int32_t current, int direction) {
    if (!Session().CatalogLoaded)
        return -1;
    TrsDynLongint list;
    CollectChecked(tree, TCandidate::AbsoluteIndex, list);
    if (list.Count() == 0)
        return -1;
    if (list.Count() == 1)
        return current;
    if (current == -1)
        return -1;
    const TTreeNode* node = tree.FindTrackNode(current);
    int32_t p = node ? PositionOf(list, node->AbsoluteIndex()) : -1;
    if (p == -1)
        return DataAt(tree, list.Get(NearestPosition(tree, list, current, direction)));
    const int32_t last = list.Count() - 1;
    if (direction == kForward)
        p = p + 1 > last ? 0 : p + 1;
    else
        p = p - 1 < 0 ? last : p - 1;
    return DataAt(tree, list.Get(p));
}

int32_t RandomChecked(const TCatalogTree& tree) {
    if (!Session().CatalogLoaded)
        return -1;
    TrsDynLongint list;
    CollectChecked(tree, TCandidate::RecordIndex, list);
    if (list.Count() == 0)
        return -1;
    return list.Get(static_cast<int32_t>(RandomDraw(static_cast<uint32_t>(list.Count()))));
}

int32_t NextInGroup(const TCatalogTree& tree, int32_t current) {
    const TTreeNode* node = tree.FindTrackNode(current);
    if (!node || node->Level() == 0)
        return -1;
    const auto count = static_cast<int64_t>(Session().Tracks.size());
    if (current < 0 || current >= count)
        return -1;
    const uint8_t group = Session().Tracks[static_cast<size_t>(current)].GroupNo;
    // One pass from the record after the current one round to itself; each
    // record's node comes from the tree's index, so the pass stays linear.
    for (int64_t step = 1; step <= count; ++step) {
        const auto j = static_cast<int32_t>((current + step) % count);
        if (Session().Tracks[static_cast<size_t>(j)].GroupNo != group)
            continue;
        const TTreeNode* candidate = tree.FindTrackNode(j);
        if (candidate && candidate->Checked())
            return j;
    }
    return -1;
}

int32_t NextInGroup(const TCatalogTree& tree) {
    return NextInGroup(tree, Session().CurrentTrack);
}
