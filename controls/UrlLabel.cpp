/*
 * The shown colour lives in the palette's WindowText role, not in a field of its own. Entering and
 * leaving the label overwrite it through ShowColor, and SetStartColor reads it back to see whether
 * the start colour is still on view. A left press sets Pressed_, and the release uses that flag up
 * to decide on Click.
 */
#include "controls/UrlLabel.h"

#include "controls/MousePoint.h"

#include <QMouseEvent>

TURLLabel::TURLLabel(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    // Without tracking, Qt would deliver moves, and so MouseMove, only while a button is held.
    setMouseTracking(true);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
    ShowColor(StartColor_);
}

void TURLLabel::SetStartColor(const QColor& value) {
    // Compared before StartColor_ is replaced; afterwards the old start colour could no longer be
    // recognised.
    const bool showingStart = TextColor() == StartColor_;
    StartColor_ = value;
    if (showingStart)
        ShowColor(value);
}

QColor TURLLabel::TextColor() const {
    return palette().color(QPalette::WindowText);
}

void TURLLabel::ShowColor(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, color);
    setPalette(colours);
}

void TURLLabel::enterEvent(QEnterEvent* event) {
    ShowColor(HoverColor_);
    QLabel::enterEvent(event);
}

void TURLLabel::leaveEvent(QEvent* event) {
    ShowColor(LeftColor_);
    QLabel::leaveEvent(event);
}

void TURLLabel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = MousePoint(event);
    Q_EMIT MouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
}

void TURLLabel::mousePressEvent(QMouseEvent* event) {
    // Taken here, so a press on the label never starts a window drag.
    Pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TURLLabel::mouseReleaseEvent(QMouseEvent* event) {
    // The click opens nothing; the owner may listen to it.
    const bool wasPressed = Pressed_;
    Pressed_ = false;
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(MousePoint(event)))
        Q_EMIT Click();
    event->accept();
}
