/*
 * Works out window positions from rectangles alone: how much of a window is visible, where one
 * that shows too little goes, and where the strip stands by default. PlacementOnScreens measures
 * with ShareOnScreens, picks one screen by overlap or else by distance, and fits the window into
 * it. QRect's right and bottom are the last pixels inside, hence the + 1 where a far edge is
 * computed.
 */
#include "core/ScreenPlacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {
// The cast comes before the product, so it is done in 64 bits. An empty rectangle counts 0, even
// when both its sides are negative.
int64_t Area(const QRect& r) {
    return r.isEmpty() ? 0 : int64_t(r.width()) * r.height();
}

// Squared distance from a point to the nearest point of the rectangle.
int64_t DistanceSquared(const QPoint& p, const QRect& r) {
    const int64_t dx = p.x() < r.left()    ? r.left() - p.x()
                       : p.x() > r.right() ? p.x() - r.right()
                                           : 0;
    const int64_t dy = p.y() < r.top()      ? r.top() - p.y()
                       : p.y() > r.bottom() ? p.y() - r.bottom()
                                            : 0;
    return dx * dx + dy * dy;
}
} // namespace

double ShareOnScreens(const QRect& window, const std::vector<QRect>& screens) {
    const int64_t total = Area(window);
    if (total == 0)
        return 0;
    int64_t covered = 0;
    for (const QRect& s : screens)
        covered += Area(window.intersected(s));
    // Screens that overlap count their common area twice, so the sum can pass the total; the cap
    // keeps the share at 1.
    return std::min(1.0, double(covered) / double(total));
}

QRect PlacementOnScreens(const QRect& window, const std::vector<QRect>& screens) {
    if (screens.empty() || ShareOnScreens(window, screens) >= kOnScreenShare)
        return window;
    const QRect* nearest = nullptr; // the screen the window overlaps most
    int64_t bestOverlap = 0;
    for (const QRect& s : screens) {
        const int64_t overlap = Area(window.intersected(s));
        // Strictly more, so a screen without overlap is not picked and the earlier one wins a tie.
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            nearest = &s;
        }
    }
    if (!nearest) {
        // Else the closest screen; the first when no distance can be told.
        nearest = &screens.front();
        int64_t bestDistance = std::numeric_limits<int64_t>::max();
        for (const QRect& s : screens) {
            const int64_t d = DistanceSquared(window.center(), s);
            if (d < bestDistance) {
                bestDistance = d;
                nearest = &s;
            }
        }
    }
    const QRect& screen = *nearest;
    const int width = std::min(window.width(), screen.width());
    const int height = std::min(window.height(), screen.height());
    // The size was cut first, so the upper bound cannot fall below the lower one. On a screen from
    // 0 to 1919, a window 800 wide at 1500 moves to 1120.
    const int left = std::clamp(window.left(), screen.left(), screen.right() + 1 - width);
    const int top = std::clamp(window.top(), screen.top(), screen.bottom() + 1 - height);
    return QRect(left, top, width, height);
}

QPoint DefaultStripPlace(const QSize& strip, const QRect& screen, const QRect& workArea) {
    const int bottom = workArea.isEmpty() ? screen.bottom() : workArea.bottom();
    // On a 1920 by 1080 screen at 0, 0 without panels, a strip of 400 by 100 lands at 760, 950.
    return QPoint(screen.left() + (screen.width() - strip.width()) / 2,
                  bottom + 1 - strip.height() - kStripRoomBelow);
}
