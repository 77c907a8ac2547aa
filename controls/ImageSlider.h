#pragma once
// A slider made of one thumb picture that moves itself horizontally over its
// parent, its left edge between two x limits in the parent's coordinates.
// Its value runs from SliderMinValue at the left limit to SliderMaxValue at
// the right one. A left press on the track the thumb runs along (seen on the
// parent) brings the thumb there and drags it on, as a press on the thumb does.
#include <QImage>
#include <QWidget>

class TImageSlider : public QWidget {
    Q_OBJECT
  public:
    explicit TImageSlider(QWidget* parent = nullptr);

    double SliderPosValue() const { return Value_; }
    // Stores the value clamped into the range, moves the thumb, and reports
    // the requested (unclamped) value through SliderPosChange.
    void SetSliderPosValue(double value);
    double SliderMinValue() const { return Min_; }
    void SetSliderMinValue(double value);
    double SliderMaxValue() const { return Max_; }
    void SetSliderMaxValue(double value);

    // The thumb's left edge runs from minLeft to maxLeft at the given top
    // (parent coordinates).
    void SetThumbTrack(int minLeft, int maxLeft, int top);
    int ThumbMinLeft() const { return MinLeft_; }
    int ThumbMaxLeft() const { return MaxLeft_; }
    // The thumb's picture; the widget takes its size. Without one a plain
    // thumb is drawn.
    void SetThumbPicture(const QImage& picture);
    QImage ThumbPicture() const { return Thumb_; }

  Q_SIGNALS:
    void SliderPosChange(double requestedValue);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void PlaceThumb();
    double ValueAtLeft(int left) const;
    // Moves the thumb under a pointer at parent x, keeping the drag offset.
    void DragTo(int pointer);
    bool OnTrack(QPoint parentPoint) const;

    double Value_ = 0;
    double Min_ = 0;
    double Max_ = 4;
    int MinLeft_ = 0;
    int MaxLeft_ = 0;
    int Top_ = 0;
    QImage Thumb_;
    bool Dragging_ = false;
    bool TrackDragging_ = false; // a drag that began on the track, seen on the parent
    int DragOffset_ = 0;
};
