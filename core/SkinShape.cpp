/*
 * Supplies the window's region and decides when a press has turned into a drag.
 */
#include "core/SkinShape.h"

#include "resources/SkinRegion.h"

#include <cstdlib>

QRegion MainWindowRegion() {
    return PlayerArt::SkinRegion();
}

void TSkinDrag::Press(QPoint globalPos) {
    Pressed_ = true;
    Dragging_ = false;
    PressPoint_ = globalPos;
}

bool TSkinDrag::Move(QPoint globalPos) {
    if (!Pressed_)
        return false;
    // Once begun, the drag holds until Release or a new Press, even if the pointer comes back.
    if (!Dragging_) {
        const QPoint d = globalPos - PressPoint_;
        Dragging_ = std::abs(d.x()) > kThreshold || std::abs(d.y()) > kThreshold;
    }
    return Dragging_;
}
