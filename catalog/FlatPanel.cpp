#include "catalog/FlatPanel.h"

#include <QPainter>

TFlatPanel::TFlatPanel(QWidget* parent) : QWidget(parent) {}

void TFlatPanel::SetColorHighLight(const QColor& c) {
    HighLight_ = c;
    update();
}

void TFlatPanel::SetColorShadow(const QColor& c) {
    Shadow_ = c;
    update();
}

void TFlatPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int r = width() - 1, b = height() - 1;
    p.setPen(HighLight_);
    p.drawLine(0, 0, r, 0);
    p.drawLine(0, 0, 0, b);
    p.setPen(Shadow_);
    p.drawLine(0, b, r, b);
    p.drawLine(r, 0, r, b);
}

void TFlatPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Q_EMIT Resized();
}
