/*
 * Chooses the next track by passing the mode and current track to the catalog's play order
 * functions, keeping no state of its own. The short TrackAfterEnd takes both values from the
 * session.
 */
#include "core/PlayOrderDecisions.h"

#include "base/Catalog.h"
#include "base/PlayMode.h"
#include "base/PlayerSession.h"
#include "catalog/PlayOrder.h"

int32_t TrackAfterEnd(const TCatalogTree& tree) {
    return TrackAfterEnd(tree, Session().PlayMode, Session().CurrentTrack);
}

int32_t TrackAfterEnd(const TCatalogTree& tree, uint8_t mode, int32_t current) {
    switch (mode) {
    case pmRepeatAll:
        return NextChecked(tree, current, kForward);
    case pmRepeatGroup:
        return NextInGroup(tree, current);
    case pmRepeatCurrent:
        // The tree is not asked, so a track unchecked meanwhile still repeats.
        return current;
    case pmRandom:
        return RandomChecked(tree);
    default:
        return -1;
    }
}

int32_t NextTrack(const TCatalogTree& tree, int32_t current) {
    return NextChecked(tree, current, kForward);
}

int32_t PreviousTrack(const TCatalogTree& tree, int32_t current) {
    return NextChecked(tree, current, kBackward);
}
