#pragma once
// The pixel a mouse event points at, in the receiving widget's coordinates.
#include <QMouseEvent>
#include <QPoint>
#include <QtMath>

inline QPoint MousePoint(const QMouseEvent* event) {
    // Floor, not round: x 24.6 lies in column 24, inside a 25-wide button.
    return QPoint(qFloor(event->position().x()), qFloor(event->position().y()));
}
