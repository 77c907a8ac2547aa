#include "catalog/PlayOrder.h"

#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "catalog/DynArray.h"

#include <algorithm>

namespace {

uint32_t RandomState = 0;

// The checked track nodes' absolute indexes in pre-order, which is ascending
// record order.
void CollectChecked(const TCatalogTree& tree, TrsDynLongint& list) {
    for (TTreeNode* node = tree.Nodes().First(); node; node = node->GetNext()) {
        if (node->Level() == 1 && node->Checked())
            list.Add(node->AbsoluteIndex());
    }
}

int32_t DataAt(const TCatalogTree& tree, int32_t absoluteIndex) {
    return tree.Nodes().NodeAt(absoluteIndex)->Data();
}

// `current` is not among the checked tracks: the nearest one after (before)
// it in record order, wrapping.
int32_t NearestPosition(const TCatalogTree& tree, const TrsDynLongint& list, int32_t current,
                        int direction) {
    // The list holds node indexes, so each is turned into its record index before comparing. With
    // records 2, 5 and 9 checked and `current` 6, forward gives 9 and backward 5; from 10, forward
    // wraps to 2. The list must not be empty.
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

// The checked track nodes, from the groups' own counts: no pass over the
// tracks. Track nodes are the groups' children.
int32_t CheckedTrackCount(const TCatalogTree& tree) {
    int32_t count = 0;
    for (int i = 0; i < tree.Nodes().RootCount(); ++i)
        count += tree.Nodes().Root(i)->CheckedChildren();
    return count;
}

// The `k`th checked track node in pre-order (0-based, below the count).
const TTreeNode* CheckedTrackAt(const TCatalogTree& tree, int32_t k) {
    for (int i = 0; i < tree.Nodes().RootCount(); ++i) {
        const TTreeNode* group = tree.Nodes().Root(i);
        if (k >= group->CheckedChildren()) {
            k -= group->CheckedChildren();
            continue;
        }
        for (int j = 0; j < group->Count(); ++j)
            if (group->Item(j)->Checked() && k-- == 0)
                return group->Item(j);
    }
    return nullptr;
}

// The checked track node after (before) the checked `node` in pre-order,
// wrapping; groups without a checked track are passed over whole, so a step
// costs the tracks between the two, not the catalog.
const TTreeNode* CheckedNeighbour(const TCatalogTree& tree, const TTreeNode* node, int direction) {
    const TCheckTree& nodes = tree.Nodes();
    const int step = direction == kForward ? 1 : -1;
    const TTreeNode* group = node->Parent();
    const int groups = nodes.RootCount();
    // The rest of the node's own group, then every group round to it again.
    for (int j = node->IndexInParent() + step; j >= 0 && j < group->Count(); j += step)
        if (group->Item(j)->Checked())
            return group->Item(j);
    for (int g = 1; g <= groups; ++g) {
        const TTreeNode* other =
            nodes.Root(((group->IndexInParent() + step * g) % groups + groups) % groups);
        if (other->CheckedChildren() == 0)
            continue;
        const int count = other->Count();
        for (int j = 0; j < count; ++j) {
            const TTreeNode* track = other->Item(direction == kForward ? j : count - 1 - j);
            if (track->Checked())
                return track;
        }
    }
    return node;
}

} // namespace

uint32_t RandomDraw(uint32_t n) {
    // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. From state 0 the first
    // step gives 1, so the first draw is 0 for any n.
    RandomState = RandomState * 134775813u + 1u;
    // Widened to 64 bits first, because the upper half of the product is the result.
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
    const int32_t checked = CheckedTrackCount(tree);
    if (checked == 0)
        return -1;
    if (checked == 1)
        return current;
    if (current == -1)
        return -1;
    const TTreeNode* node = tree.FindTrackNode(current);
    if (node && node->Checked() && node->Parent())
        return CheckedNeighbour(tree, node, direction)->Data();
    // The current track is not among the checked ones: the nearest one.
    TrsDynLongint list;
    CollectChecked(tree, list);
    return DataAt(tree, list.Get(NearestPosition(tree, list, current, direction)));
}

int32_t RandomChecked(const TCatalogTree& tree) {
    if (!Session().CatalogLoaded)
        return -1;
    const int32_t checked = CheckedTrackCount(tree);
    if (checked == 0)
        return -1;
    const auto k = static_cast<int32_t>(RandomDraw(static_cast<uint32_t>(checked)));
    const TTreeNode* drawn = CheckedTrackAt(tree, k);
    return drawn ? drawn->Data() : -1;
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
