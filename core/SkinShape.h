#pragma once
// The main window's shape and the drag rule of its skin; plain geometry.
#include <QPoint>
#include <QRegion>

// The union of the six rectangles that cut the skinned strip's corners.
QRegion MainWindowRegion();

// A left press on the bare skin starts a drag; the window follows only once the
// pointer has moved more than 5 pixels from the press point along x or y.
class TSkinDrag {
  public:
    void Press(QPoint globalPos);
    void Release() { Pressed_ = false, Dragging_ = false; }
    // True when this move starts or continues the drag.
    bool Move(QPoint globalPos);
    bool Dragging() const { return Dragging_; }
    bool Pressed() const { return Pressed_; }
    QPoint PressPoint() const { return PressPoint_; }

    static constexpr int kThreshold = 5;

  private:
    bool Pressed_ = false;
    bool Dragging_ = false;
    QPoint PressPoint_;
};
