/*
 * Gives the flat buttons of the window bars their shared colours and places them at fixed
 * positions.
 */
#include "info/FlatControls.h"

TFlatBarButton::TFlatBarButton(const QString& caption, QWidget* parent) : TFlatButton(parent) {
    SetColor(kBarFace);
    SetColorDown(kBarDown);
    SetColorFocused(kBarHot);
    SetColorBorder(kBarShadow);
    SetBorderLit(false);
    setText(caption);
    // A click leaves the keyboard focus where it was, for instance in the page.
    setFocusPolicy(Qt::NoFocus);
}

TFlatBarButton* BarButton(QWidget* bar, const QString& caption, const QRect& frame, int group,
                          bool allowAllUp) {
    auto* b = new TFlatBarButton(caption, bar);
    b->setGeometry(frame);
    b->SetGroupIndex(group);
    b->SetAllowAllUp(allowAllUp);
    return b;
}
