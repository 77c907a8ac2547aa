#pragma once
// The shape the skin is drawn for: the main window is the union of six
// rectangles that cut the strip's corners. The artwork generator clips to it,
// the main window masks itself with it.
#include <QPoint>
#include <QRect>
#include <QRegion>

namespace PlayerArt {
inline QRegion SkinRegion() {
    // left, top, right, bottom; right and bottom exclusive.
    static constexpr int kRects[6][4] = {{2, 1, 265, 2},   {494, 1, 623, 2}, {1, 2, 275, 3},
                                         {491, 2, 624, 3}, {1, 3, 624, 4},   {0, 4, 625, 91}};
    QRegion region;
    for (const auto& r : kRects)
        region += QRect(QPoint(r[0], r[1]), QPoint(r[2] - 1, r[3] - 1));
    return region;
}
} // namespace PlayerArt
