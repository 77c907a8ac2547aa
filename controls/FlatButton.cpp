#include "controls/FlatButton.h"

#include <QPainter>

TFlatButton::TFlatButton(QWidget* parent) : QAbstractButton(parent) {
    resize(15, 13);
    setFocusPolicy(Qt::StrongFocus);
}

void TFlatButton::SetColor(const QColor& value) {
    Color_ = value;
    update();
}

void TFlatButton::SetColorFocused(const QColor& value) {
    ColorFocused_ = value;
    update();
}

void TFlatButton::SetColorDown(const QColor& value) {
    ColorDown_ = value;
    update();
}

void TFlatButton::SetColorBorder(const QColor& value) {
    ColorBorder_ = value;
    update();
}

QColor TFlatButton::FaceColor() const {
    if (isDown())
        return ColorDown_;
    if (Hot_ || hasFocus())
        return ColorFocused_;
    return Color_;
}

void TFlatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool focused = Hot_ || hasFocus() || isDown();
    painter.setPen(focused ? ColorFocused_ : ColorBorder_);
    painter.setBrush(FaceColor());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!text().isEmpty()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
}

void TFlatButton::enterEvent(QEnterEvent* event) {
    Hot_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TFlatButton::leaveEvent(QEvent* event) {
    Hot_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}
