/*
 * Keeps a value within a range and paints it as a bar, pie, needle or text. Setters store a
 * changed property and call Invalidate, which queues a repaint; the paint event then has Render
 * compose the whole picture. Render draws the body on a black overlay, XORs it onto a black image,
 * and XORs the percentage text on top, so the layers must share one size and format. Percent feeds
 * the drawing, while DrawMarks works from the raw range values.
 */
#include "controls/Gauge.h"

#include "controls/MousePoint.h"

#include "controls/GaugeDrawing.h"
#include "controls/GaugeMath.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The system's window-frame colour, which fresh work bitmaps are filled with.
const QColor kWindowFrame(0, 0, 0);

// A work bitmap the size of `like`, filled solid with the window-frame
// colour and then cleared to black.
QImage MakeLike(const QImage& like) {
    QImage image(like.size(), QImage::Format_RGB32);
    image.fill(kWindowFrame);
    image.fill(Qt::black);
    return image;
}

// For example, 2.5 becomes 2 and 3.5 becomes 4, where std::round would give 3 and 4.
int Nearest(double value) {
    // Ties to even, as the default rounding mode does.
    return static_cast<int>(std::nearbyint(value));
}
} // namespace

TMyGauge::TMyGauge(QWidget* parent) : QWidget(parent) {
    resize(100, 100);
    // The gauge paints its whole area in one copy.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is held, and MouseMove would miss a
    // hovering pointer.
    setMouseTracking(true);
}

void TMyGauge::SetKind(TGaugeKind value) {
    if (value == Kind_)
        return;
    Kind_ = value;
    Invalidate();
}

void TMyGauge::SetShowText(bool value) {
    if (value == ShowText_)
        return;
    ShowText_ = value;
    Invalidate();
}

void TMyGauge::SetBorderStyle(TGaugeBorderStyle value) {
    if (value == BorderStyle_)
        return;
    BorderStyle_ = value;
    Invalidate();
}

void TMyGauge::SetForeColor(const QColor& value) {
    if (value == ForeColor_)
        return;
    ForeColor_ = value;
    Invalidate();
}

void TMyGauge::SetBackColor(const QColor& value) {
    if (value == BackColor_)
        return;
    BackColor_ = value;
    Invalidate();
}

void TMyGauge::SetColor(const QColor& value) {
    if (value == Color_)
        return;
    Color_ = value;
    Invalidate();
}

void TMyGauge::SetMinValue(int32_t value) {
    if (value == MinValue_)
        return;
    // The check comes before any change, so a throw leaves the gauge as it was. The bound is
    // widened before the subtraction, which could overflow 32 bits.
    if (value > MaxValue_ && !Loading_)
        throw EInvalidOperation(RangeErrorText(-2147483647, int64_t{MaxValue_} - 1));
    MinValue_ = value;
    // The progress is pulled along so that it does not lie below the new minimum.
    if (Progress_ < value)
        Progress_ = value;
    Invalidate();
}

void TMyGauge::SetMaxValue(int32_t value) {
    if (value == MaxValue_)
        return;
    if (value < MinValue_ && !Loading_)
        throw EInvalidOperation(RangeErrorText(int64_t{MinValue_} + 1, 2147483647));
    MaxValue_ = value;
    if (Progress_ > value)
        Progress_ = value;
    Invalidate();
}

void TMyGauge::SetProgress(int32_t value) {
    const int before = Percent();
    if (value < MinValue_)
        value = MinValue_;
    else if (value > MaxValue_)
        value = MaxValue_;
    if (value == Progress_)
        return;
    Progress_ = value;
    // A long recording moves the value every half second; the bar only
    // changes when it crosses a whole percent.
    if (Percent() != before)
        Invalidate();
}

// With a range of 100 to 300 and a progress of 150 this is 50 * 100 / 200, or 25.
int TMyGauge::Percent() const {
    // 64-bit differences: a range wider than 2^31 must not wrap around.
    return PercentOfRange(int64_t{Progress_} - MinValue_, int64_t{MaxValue_} - MinValue_);
}

QImage TMyGauge::Render() const {
    // A widget can have no width or height, and a QImage without pixels is null and cannot be
    // painted on.
    const int width = std::max(this->width(), 1);
    const int height = std::max(this->height(), 1);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);

    // With a border the body gives up one pixel on each side, and the black left there is the
    // frame: a 100 by 100 gauge gives {1, 1, 99, 99}.
    TGdiRect r{0, 0, width, height};
    if (BorderStyle_ == gbsSingle)
        r = {1, 1, width - 1, height - 1};

    QImage overlay = MakeLike(image);
    const int percent = Percent();
    const int border = BorderStyle_ == gbsSingle ? 1 : 0;
    switch (Kind_) {
    case gkText:
        FillGdiRect(overlay, r, BackColor_);
        break;
    case gkHorizontalBar: {
        const int w = r.Right - r.Left + 1;
        const int h = r.Bottom - r.Top + 1;
        FillGdiRect(overlay, r, BackColor_);
        // In a gauge 100 pixels wide with a border w is 99, so 50 percent gives 49 and the fill
        // covers columns 1 to 48: f is used as a right edge, not as a width.
        const int f = std::min(ScaleByPercent(percent, w), w);
        if (f > 0)
            FillGdiRect(overlay, {r.Left, r.Top, f, h}, ForeColor_);
        DrawMarks(overlay, r);
        break;
    }
    case gkVerticalBar: {
        const int w = r.Right - r.Left + 1;
        const int h = r.Bottom - r.Top + 1;
        FillGdiRect(overlay, r, BackColor_);
        int f = ScaleByPercent(percent, h);
        if (f >= h)
            f = h - 1;
        FillGdiRect(overlay, {r.Left, h - f, w, h}, ForeColor_);
        break;
    }
    case gkPie: {
        const int w = r.Right - r.Left + border;
        const int h = r.Bottom - r.Top + border;
        FillGdiRect(overlay, r, Color_);
        const TGdiRect bounds{r.Left, r.Top, w, h};
        GdiEllipse(overlay, bounds, ForeColor_, BackColor_);
        // At 25 percent a is pi and the start radial points right, so the counter-clockwise pie
        // from there to the top is the first quarter clockwise. At 100 both radials meet and the
        // whole ellipse fills; 0 would give the same equal radials, so it is skipped.
        if (percent > 0) {
            const int mx = w / 2;
            const int my = h / 2;
            const double a = (percent / 50.0 + 0.5) * M_PI;
            const QPoint radial(Nearest(mx * (1 - std::cos(a))), Nearest(my * (1 - std::sin(a))));
            GdiPie(overlay, bounds, radial, QPoint(mx, 0), ForeColor_, ForeColor_);
        }
        break;
    }
    case gkNeedle: {
        const int x = r.Left;
        const int y = r.Top;
        const int w = r.Right - r.Left + border;
        const int h = r.Bottom - r.Top + border;
        FillGdiRect(overlay, r, Color_);
        GdiPie(overlay, {x, y, w, 2 * h - 1}, QPoint(x + w, r.Bottom - 1), QPoint(x, r.Bottom - 1),
               ForeColor_, BackColor_);
        GdiLine(overlay, QPoint(x, r.Bottom), QPoint(x + w, r.Bottom), ForeColor_);
        // The needle sweeps from left to right: 50 percent makes a half of pi, which points it
        // straight up.
        if (percent > 0) {
            const int mx = width / 2;
            const double a = percent / 100.0 * M_PI;
            GdiLine(overlay, QPoint(mx, r.Bottom - 1),
                    QPoint(Nearest(mx * (1 - std::cos(a))),
                           Nearest((r.Bottom - 1) * (1 - std::sin(a)))),
                    ForeColor_);
        }
        break;
    }
    }
    // The image is black, so the XOR leaves the body in its true colours.
    XorImage(image, overlay);

    if (ShowText_) {
        const QString text = QString::asprintf("%d%%", percent);
        QImage textImage = MakeLike(image);
        QFont textFont = font();
        // Smoothed edges would be grey, and XOR with grey does not invert; the text pixels have to
        // be pure white.
        textFont.setStyleStrategy(QFont::NoAntialias);
        const QFontMetrics metrics(textFont);
        const int textX = (r.Right - r.Left + 1 - metrics.horizontalAdvance(text)) / 2;
        const int textY = (r.Bottom - r.Top + 1 - metrics.height()) / 2;
        {
            QPainter painter(&textImage);
            painter.setFont(textFont);
            painter.setPen(Qt::white);
            painter.setBrush(Qt::NoBrush);
            painter.setClipRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
            painter.drawText(textX, textY + metrics.ascent(), text);
        }
        // The text shows in the inverse of what lies beneath it.
        XorImage(image, textImage);
    }
    return image;
}

void TMyGauge::SetMarks(int32_t a, int32_t b) {
    if (a == MarkA_ && b == MarkB_)
        return;
    MarkA_ = a;
    MarkB_ = b;
    Invalidate();
}

void TMyGauge::SetMarkColor(const QColor& value) {
    if (value == MarkColor_)
        return;
    MarkColor_ = value;
    Invalidate();
}

// The marks of the horizontal bar: each end a line across the bar, and the
// stretch between them edged above and below, the progress showing through
// its middle.
void TMyGauge::DrawMarks(QImage& overlay, const TGdiRect& r) const {
    // An empty or inverted range, possible while loading, has no place for a mark; it would also
    // divide by zero or give clamp its bounds in the wrong order.
    const int64_t range = int64_t{MaxValue_} - MinValue_;
    if (range <= 0)
        return;
    const int w = r.Right - r.Left;
    const auto x = [&](int32_t value) {
        // A mark outside the range sticks to the nearer end. In a bar 100 pixels wide with a
        // border and a range of 0 to 100, value 50 lands on 1 + 50 * 97 / 100, column 49, and 100
        // on column 98, the last inside the frame.
        const int64_t v = std::clamp<int64_t>(int64_t{value} - MinValue_, 0, range);
        return r.Left + int(v * (w - 1) / range);
    };
    const bool hasA = MarkA_ >= 0, hasB = MarkB_ >= 0;
    if (hasA && hasB) {
        const int from = x(std::min(MarkA_, MarkB_)), to = x(std::max(MarkA_, MarkB_));
        FillGdiRect(overlay, {from, r.Top, to + 1, r.Top + 1}, MarkColor_);
        // A body of two rows or fewer has no middle to spare, and a second edge would hide the
        // progress.
        if (r.Bottom - r.Top > 2)
            FillGdiRect(overlay, {from, r.Bottom - 1, to + 1, r.Bottom}, MarkColor_);
    }
    if (hasA)
        FillGdiRect(overlay, {x(MarkA_), r.Top, x(MarkA_) + 1, r.Bottom}, MarkColor_);
    if (hasB)
        FillGdiRect(overlay, {x(MarkB_), r.Top, x(MarkB_) + 1, r.Bottom}, MarkColor_);
}

void TMyGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}

void TMyGauge::Invalidate() {
    // Counts requests, not paints: Qt may merge several update calls into one paint event.
    ++RepaintRequests_;
    update();
}

void TMyGauge::mousePressEvent(QMouseEvent* event) {
    const QPoint at = MousePoint(event);
    Q_EMIT MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

// A move has no single button of its own, so the signal carries the set of buttons held.
void TMyGauge::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = MousePoint(event);
    Q_EMIT MouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
}

void TMyGauge::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = MousePoint(event);
    Q_EMIT MouseUp(event->button(), event->modifiers(), at.x(), at.y());
}
