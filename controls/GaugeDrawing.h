#pragma once
// Drawing primitives of the gauge on a 32-bit image, with the rules of the
// platform the gauge was first drawn on: rectangles exclude their right and
// bottom edges, a line leaves out its end point, arcs run counter-clockwise.
#include <QColor>
#include <QImage>
#include <QPoint>

struct TGdiRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

void FillGdiRect(QImage& image, const TGdiRect& rect, const QColor& color);
// A one-pixel line from `from` towards `to`, the end point itself not drawn.
void GdiLine(QImage& image, QPoint from, QPoint to, const QColor& color);
// An ellipse filled with `brush` and outlined with `pen`, inside `bounds`.
void GdiEllipse(QImage& image, const TGdiRect& bounds, const QColor& pen, const QColor& brush);
// The pie of the ellipse in `bounds` from the radial through `start`
// counter-clockwise to the radial through `end`; equal radials give the
// whole ellipse.
void GdiPie(QImage& image, const TGdiRect& bounds, QPoint start, QPoint end, const QColor& pen,
            const QColor& brush);
// target = target XOR source, pixel by pixel (both RGB32, same size).
void XorImage(QImage& target, const QImage& source);
