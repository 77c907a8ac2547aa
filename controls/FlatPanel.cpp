/*
 * Fills a panel and draws its bevel from colours that may be invalid, which means absent; the
 * setters schedule a repaint, and a resize is passed on as a signal.
 */
#include "controls/FlatPanel.h"

#include <QPainter>

TFlatPanel::TFlatPanel(QWidget* parent) : QWidget(parent) {}

void TFlatPanel::SetColor(const QColor& color) {
    Color_ = color;
    update();
}

void TFlatPanel::SetBevel(const QColor& highlight, const QColor& shadow) {
    HighLight_ = highlight;
    Shadow_ = shadow;
    update();
}

void TFlatPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (Color_.isValid())
        p.fillRect(rect(), Color_);
    if (!HighLight_.isValid() || !Shadow_.isValid())
        return;
    const int r = width() - 1, b = height() - 1;
    p.setPen(HighLight_);
    p.drawLine(0, 0, r, 0);
    p.drawLine(0, 0, 0, b);
    // Drawn last, the shadow takes the corners both colours share, bottom left and top right.
    p.setPen(Shadow_);
    p.drawLine(0, b, r, b);
    p.drawLine(r, 0, r, b);
}

void TFlatPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Q_EMIT Resized();
}
