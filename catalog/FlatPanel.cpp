/*
 * Paints the frame as four lines inside the widget, repaints after a colour change and signals a
 * resize once the base class has handled it.
 */
#include "catalog/FlatPanel.h"

#include <QPainter>

TCatFlatPanel::TCatFlatPanel(QWidget* parent) : QWidget(parent) {}

void TCatFlatPanel::SetColorHighLight(const QColor& c) {
    HighLight_ = c;
    update();
}

void TCatFlatPanel::SetColorShadow(const QColor& c) {
    Shadow_ = c;
    update();
}

void TCatFlatPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int r = width() - 1, b = height() - 1;
    p.setPen(HighLight_);
    p.drawLine(0, 0, r, 0);
    p.drawLine(0, 0, 0, b);
    // Drawn second, so the shadow colour takes the corners both pairs share.
    p.setPen(Shadow_);
    p.drawLine(0, b, r, b);
    p.drawLine(r, 0, r, b);
}

void TCatFlatPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Q_EMIT Resized();
}
