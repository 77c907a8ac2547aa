#pragma once
// The flat buttons of the bars of the information and books windows.
#include "controls/FlatButton.h"

#include <QRect>
#include <QString>

// A flat button in the bar colours; it takes no focus and its border stays.
class TFlatBarButton : public TFlatButton {
    Q_OBJECT
  public:
    TFlatBarButton(const QString& caption, QWidget* parent = nullptr);
};

// A bar button at `frame` of `bar`, in `group` (0: a push button); a down
// button of the group may be raised again when allowAllUp is set.
TFlatBarButton* BarButton(QWidget* bar, const QString& caption, const QRect& frame, int group = 0,
                          bool allowAllUp = false);
