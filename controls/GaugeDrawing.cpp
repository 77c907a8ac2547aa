/*
 * Paints rectangles, lines, ellipses and pies into a 32-bit QImage and merges two images by XOR.
 * Fills, lines and XOR write pixels directly and clip themselves to the image, while ellipses and
 * pies go through a QPainter without antialiasing, so the edges stay hard. All bounds follow the
 * exclusive right and bottom rule, which ToQRect converts for the painter.
 */
#include "controls/GaugeDrawing.h"

#include "controls/LinePixels.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
// Left 0 and Right 10 give a QRect 9 wide, whose outline fills columns 0 to 9.
QRect ToQRect(const TGdiRect& r) {
    // An outline of a one-pixel pen covers left ... right - 1.
    return QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1);
}

// The visual angle, in degrees counter-clockwise from three o'clock, of the
// radial from the centre of `bounds` through `p`.
double RadialAngle(const TGdiRect& bounds, QPoint p) {
    const double cx = (bounds.Left + bounds.Right) / 2.0;
    const double cy = (bounds.Top + bounds.Bottom) / 2.0;
    // Image rows grow downwards, so the y difference is negated: a point straight above the centre
    // gives 90 degrees, one straight below gives -90.
    return std::atan2(-(p.y() - cy), p.x() - cx) * 180.0 / M_PI;
}

void SetupPainter(QPainter& painter, const QColor& pen, const QColor& brush) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(pen, 0));
    painter.setBrush(brush);
}
} // namespace

void FillGdiRect(QImage& image, const TGdiRect& rect, const QColor& color) {
    const int left = std::max(rect.Left, 0);
    const int top = std::max(rect.Top, 0);
    const int right = std::min(rect.Right, image.width());
    const int bottom = std::min(rect.Bottom, image.height());
    const QRgb value = color.rgb();
    for (int y = top; y < bottom; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // An inverted or fully clipped rectangle leaves right below left; the max then makes the
        // span empty.
        std::fill(line + left, line + std::max(left, right), value);
    }
}

void GdiLine(QImage& image, QPoint from, QPoint to, const QColor& color) {
    const QRgb value = color.rgb();
    ForEachLinePixel(from, to, [&](int x, int y) {
        if (image.rect().contains(x, y))
            image.setPixel(x, y, value);
    });
}

void GdiEllipse(QImage& image, const TGdiRect& bounds, const QColor& pen, const QColor& brush) {
    if (bounds.Right - bounds.Left < 1 || bounds.Bottom - bounds.Top < 1)
        return;
    QPainter painter(&image);
    SetupPainter(painter, pen, brush);
    painter.drawEllipse(ToQRect(bounds));
}

void GdiPie(QImage& image, const TGdiRect& bounds, QPoint start, QPoint end, const QColor& pen,
            const QColor& brush) {
    if (bounds.Right - bounds.Left < 1 || bounds.Bottom - bounds.Top < 1)
        return;
    const double startAngle = RadialAngle(bounds, start);
    double span = RadialAngle(bounds, end) - startAngle;
    // A start at 90 and an end at 0 give -90, which becomes 270; equal radials give 0, which
    // becomes the full 360.
    while (span <= 0)
        span += 360.0;
    QPainter painter(&image);
    SetupPainter(painter, pen, brush);
    // QPainter counts angles in sixteenths of a degree, so 90 degrees is passed as 1440.
    painter.drawPie(ToQRect(bounds), static_cast<int>(std::lround(startAngle * 16)),
                    static_cast<int>(std::lround(span * 16)));
}

void XorImage(QImage& target, const QImage& source) {
    const int h = std::min(target.height(), source.height());
    const int w = std::min(target.width(), source.width());
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(target.scanLine(y));
        const QRgb* other = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        // XOR of two opaque alpha bytes would be 0, so alpha is masked out and set back to 255.
        for (int x = 0; x < w; ++x)
            line[x] = ((line[x] ^ other[x]) & 0x00FFFFFFu) | 0xFF000000u;
    }
}
