#pragma once
// The pixels of a one-pixel line, stepped the way the platform the skin and
// the gauge were first drawn on steps them: from `from` towards `to`, the end
// point itself left out.
#include <QPoint>
#include <cstdlib>

template <typename Plot> void ForEachLinePixel(QPoint from, QPoint to, Plot&& plot) {
    int x = from.x();
    int y = from.y();
    const int dx = std::abs(to.x() - x);
    const int dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1;
    const int sy = y < to.y() ? 1 : -1;
    int error = dx + dy;
    while (x != to.x() || y != to.y()) {
        plot(x, y);
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += sx;
        }
        if (doubled <= dx) {
            error += dx;
            y += sy;
        }
    }
}
