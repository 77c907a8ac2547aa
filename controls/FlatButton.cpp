/*
 * Paints a button from a few colours and builds group behaviour on QAbstractButton's checked
 * state. A click arrives in nextCheckState, which lowers a grouped button through SetDown, the
 * same path that code uses. The enter and leave handlers keep Hot_, which painting reads together
 * with Qt's own down, focus and checked flags.
 */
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

void TFlatButton::SetBorderLit(bool lit) {
    BorderLit_ = lit;
    update();
}

QColor TFlatButton::FaceColor() const {
    // Down wins over hover and focus, so a checked button under the pointer still shows
    // ColorDown_.
    if (isDown() || isChecked())
        return ColorDown_;
    if ((Hot_ && isEnabled()) || hasFocus())
        return ColorFocused_;
    return Color_;
}

void TFlatButton::SetGroupIndex(int groupIndex) {
    GroupIndex_ = groupIndex;
    setCheckable(groupIndex != 0);
}

void TFlatButton::SetDown(bool down) {
    if (GroupIndex_ == 0)
        return;
    // Between this call and the release below two buttons can be down, which a slot on toggled may
    // see.
    setChecked(down);
    if (down)
        ReleaseOthersInGroup();
}

void TFlatButton::nextCheckState() {
    if (GroupIndex_ == 0) {
        QAbstractButton::nextCheckState();
        return;
    }
    // The base class would toggle here; a down button stays down unless AllowAllUp_ is set.
    if (isChecked()) {
        if (AllowAllUp_)
            setChecked(false);
        return;
    }
    SetDown(true);
}

void TFlatButton::ReleaseOthersInGroup() {
    if (!parentWidget())
        return;
    for (TFlatButton* other :
         parentWidget()->findChildren<TFlatButton*>(Qt::FindDirectChildrenOnly))
        if (other != this && other->GroupIndex_ == GroupIndex_)
            other->setChecked(false);
}

void TFlatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool lit = BorderLit_ && (Hot_ || hasFocus() || isDown());
    painter.setPen(lit ? ColorFocused_ : ColorBorder_);
    painter.setBrush(FaceColor());
    // A one-pixel pen reaches one pixel past the given size, so a 15 by 13 button draws 14 by 12.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!text().isEmpty()) {
        painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                                   : palette().color(QPalette::Disabled, QPalette::ButtonText));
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
