/*
 * Maps a value to the thumb's position and a dragged position back to a value. Changes of value,
 * limits or track end in PlaceThumb, which moves the widget itself; a drag runs the other way,
 * through DragTo and ValueAtLeft into SetSliderPosValue. Presses on the thumb arrive as its own
 * events and presses beside it through the parent's event filter, both sharing DragOffset_.
 */
#include "controls/ImageSlider.h"

#include "controls/MousePoint.h"
#include "controls/SkinPalette.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

TImageSlider::TImageSlider(QWidget* parent) : QWidget(parent) {
    resize(24, 14);
    setMouseTracking(true);
    // The track is the parent's own surface: its presses are watched there.
    if (parent)
        parent->installEventFilter(this);
}

void TImageSlider::SetSliderPosValue(double value) {
    // The limits may run backwards, and std::clamp needs them in order. NaN would pass through the
    // clamp into the position arithmetic, so it becomes Min_.
    Value_ =
        std::isnan(value) ? Min_ : std::clamp(value, std::min(Min_, Max_), std::max(Min_, Max_));
    PlaceThumb();
    // The handler gets what was asked for; the slider keeps its range.
    Q_EMIT SliderPosChange(value);
}

// A changed limit may clamp the value without emitting SliderPosChange.
void TImageSlider::SetSliderMinValue(double value) {
    Min_ = value;
    Value_ = std::clamp(Value_, std::min(Min_, Max_), std::max(Min_, Max_));
    PlaceThumb();
}

void TImageSlider::SetSliderMaxValue(double value) {
    Max_ = value;
    Value_ = std::clamp(Value_, std::min(Min_, Max_), std::max(Min_, Max_));
    PlaceThumb();
}

void TImageSlider::SetThumbTrack(int minLeft, int maxLeft, int top) {
    MinLeft_ = std::min(minLeft, maxLeft);
    MaxLeft_ = std::max(minLeft, maxLeft);
    Top_ = top;
    PlaceThumb();
}

void TImageSlider::SetThumbPicture(const QImage& picture) {
    Thumb_ = picture;
    if (!picture.isNull())
        resize(picture.size());
    update();
}

void TImageSlider::PlaceThumb() {
    const double range = Max_ - Min_;
    // An empty range puts the thumb at the left limit instead of dividing by zero. With values 0
    // to 4 and limits 10 to 110, value 1 gives 0.25 and a left edge of 35.
    const double fraction = range == 0 ? 0 : (Value_ - Min_) / range;
    const int left = MinLeft_ + static_cast<int>(std::lround(fraction * (MaxLeft_ - MinLeft_)));
    move(left, Top_);
    update();
}

// The inverse of PlaceThumb: with the same limits, a left edge of 60 gives 2.
double TImageSlider::ValueAtLeft(int left) const {
    if (MaxLeft_ == MinLeft_)
        return Min_;
    return Min_ + (Max_ - Min_) * (left - MinLeft_) / static_cast<double>(MaxLeft_ - MinLeft_);
}

void TImageSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!Thumb_.isNull()) {
        painter.drawImage(0, 0, Thumb_);
        return;
    }
    // No picture given: a plain cream thumb with a teal rim.
    painter.setPen(kSkinInk);
    painter.setBrush(kSkinFace);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TImageSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    Dragging_ = true;
    DragOffset_ = MousePoint(event).x();
}

void TImageSlider::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = MousePoint(event);
    Q_EMIT MouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
    if (!Dragging_)
        return;
    // The thumb moves under the pointer, so its own coordinates shift during the drag; the
    // parent's do not.
    DragTo(mapToParent(at).x());
}

void TImageSlider::DragTo(int pointer) {
    const int left = std::clamp(pointer - DragOffset_, MinLeft_, MaxLeft_);
    // A move that leaves the thumb on the same pixel keeps the exact value and emits nothing.
    if (left != x())
        SetSliderPosValue(ValueAtLeft(left));
}

bool TImageSlider::OnTrack(QPoint parentPoint) const {
    // The limits are for the left edge, so the thumb's width is added to reach its right end.
    return QRect(MinLeft_, Top_, MaxLeft_ - MinLeft_ + width(), height()).contains(parentPoint);
}

void TImageSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Dragging_ = false;
}

bool TImageSlider::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parentWidget() || isHidden() || !isEnabled())
        return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = MousePoint(mouse);
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && OnTrack(at)) {
        // The thumb comes centred under the pointer; the press is ours, so it
        // starts no drag of the parent window.
        TrackDragging_ = true;
        DragOffset_ = width() / 2;
        DragTo(at.x());
        return true;
    }
    if (!TrackDragging_)
        return QWidget::eventFilter(watched, event);
    if (type == QEvent::MouseMove)
        DragTo(at.x());
    else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
        TrackDragging_ = false;
    // During a track drag the parent sees none of these mouse events, whichever button they
    // concern.
    return true;
}
