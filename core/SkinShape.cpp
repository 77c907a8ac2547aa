#include "core/SkinShape.h"

#include <QRect>

#include <cstdlib>

QRegion MainWindowRegion() {
    // left, top, right, bottom; right and bottom exclusive.
    static constexpr int kRects[6][4] = {{2, 1, 265, 2},   {494, 1, 623, 2}, {1, 2, 275, 3},
                                         {491, 2, 624, 3}, {1, 3, 624, 4},   {0, 4, 625, 91}};
    QRegion region;
    for (const auto& r : kRects)
        region += QRect(QPoint(r[0], r[1]), QPoint(r[2] - 1, r[3] - 1));
    return region;
}

void TSkinDrag::Press(QPoint globalPos) {
    Pressed_ = true;
    Dragging_ = false;
    PressPoint_ = globalPos;
}

bool TSkinDrag::Move(QPoint globalPos) {
    if (!Pressed_)
        return false;
    if (!Dragging_) {
        const QPoint d = globalPos - PressPoint_;
        Dragging_ = std::abs(d.x()) > kThreshold || std::abs(d.y()) > kThreshold;
    }
    return Dragging_;
}
