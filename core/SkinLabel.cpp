/*
 * Shows text over the skin and ends the mouse events handled here at the label, so the parent
 * widget doesn't get them.
 */
#include "core/SkinLabel.h"

#include <QMouseEvent>

TSkinLabel::TSkinLabel(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setMouseTracking(true);
}

void TSkinLabel::SetTextCut(const QString& text) {
    // The cut fits the width at the time of the call; a later resize does not renew it.
    setText(fontMetrics().elidedText(text, Qt::ElideMiddle, width()));
    setToolTip(text);
}

void TSkinLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void TSkinLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void TSkinLabel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (OnMouseMove)
        OnMouseMove();
}
