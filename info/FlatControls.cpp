#include "info/FlatControls.h"

#include <QPainter>

QColor BgrColor(uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

TFlatBarButton::TFlatBarButton(const QString& caption, QWidget* parent)
    : QAbstractButton(parent), Face_(BgrColor(13560062)), DownColor_(BgrColor(13434189)),
      Focused_(BgrColor(15201534)), Border_(BgrColor(9354465)) {
    setText(caption);
    setFocusPolicy(Qt::NoFocus);
}

void TFlatBarButton::SetGroupIndex(int groupIndex) {
    GroupIndex_ = groupIndex;
    setCheckable(groupIndex != 0);
}

void TFlatBarButton::SetDown(bool down) {
    if (GroupIndex_ == 0)
        return;
    setChecked(down);
    if (down)
        ReleaseOthersInGroup();
}

void TFlatBarButton::nextCheckState() {
    if (isChecked()) {
        if (AllowAllUp_)
            setChecked(false);
        return;
    }
    SetDown(true);
}

void TFlatBarButton::ReleaseOthersInGroup() {
    if (!parentWidget())
        return;
    for (TFlatBarButton* other :
         parentWidget()->findChildren<TFlatBarButton*>(Qt::FindDirectChildrenOnly))
        if (other != this && other->GroupIndex_ == GroupIndex_)
            other->setChecked(false);
}

void TFlatBarButton::enterEvent(QEnterEvent* event) {
    Hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TFlatBarButton::leaveEvent(QEvent* event) {
    Hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TFlatBarButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool down = isChecked() || isDown();
    QColor face = down ? DownColor_ : (Hovered_ && isEnabled() ? Focused_ : Face_);
    p.fillRect(rect(), face);
    p.setPen(Border_);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                         : palette().color(QPalette::Disabled, QPalette::ButtonText));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}
