#pragma once
// A small progress gauge: a value within a range shown as a bar, a pie, a
// needle or a percentage text. The main window uses it as the seek bar. The
// body is composed off screen and copied in one go, so it never flickers;
// mouse presses, moves and releases go to the owner through the signals.
#include "controls/Errors.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <cstdint>

struct TGdiRect;

enum TGaugeKind { gkText = 0, gkHorizontalBar = 1, gkVerticalBar = 2, gkPie = 3, gkNeedle = 4 };
enum TGaugeBorderStyle { gbsNone = 0, gbsSingle = 1 };

class TMyGauge : public QWidget {
    Q_OBJECT
  public:
    explicit TMyGauge(QWidget* parent = nullptr);

    TGaugeKind Kind() const { return Kind_; }
    void SetKind(TGaugeKind value);
    bool ShowText() const { return ShowText_; }
    void SetShowText(bool value);
    TGaugeBorderStyle BorderStyle() const { return BorderStyle_; }
    void SetBorderStyle(TGaugeBorderStyle value);
    QColor ForeColor() const { return ForeColor_; }
    void SetForeColor(const QColor& value);
    QColor BackColor() const { return BackColor_; }
    void SetBackColor(const QColor& value);
    // Background around the pie and the needle dial.
    QColor Color() const { return Color_; }
    void SetColor(const QColor& value);

    int32_t MinValue() const { return MinValue_; }
    // Throws EInvalidOperation when value > MaxValue (unless loading).
    void SetMinValue(int32_t value);
    int32_t MaxValue() const { return MaxValue_; }
    // Throws EInvalidOperation when value < MinValue (unless loading).
    void SetMaxValue(int32_t value);
    int32_t Progress() const { return Progress_; }
    // Clamped into the range; repaints only when Percent changes.
    void SetProgress(int32_t value);
    // 0 ... 100.
    int Percent() const;
    // The ends of a marked stretch of the range (a passage on repeat), in the
    // gauge's values, -1 for an end not marked: a mark across the bar at
    // each end, and the stretch between them edged, in MarkColor.
    void SetMarks(int32_t a, int32_t b);
    int32_t MarkA() const { return MarkA_; }
    int32_t MarkB() const { return MarkB_; }
    QColor MarkColor() const { return MarkColor_; }
    void SetMarkColor(const QColor& value);

    // While a stored layout is loaded the range check is skipped, so the
    // properties may arrive in any order.
    bool Loading() const { return Loading_; }
    void SetLoading(bool value) { Loading_ = value; }

    // The composed body exactly as it is copied to the screen (RGB32).
    QImage Render() const;
    // How many repaints the gauge asked for (lets tests see "repaints").
    int RepaintRequests() const { return RepaintRequests_; }

  Q_SIGNALS:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void Invalidate();
    void DrawMarks(QImage& overlay, const TGdiRect& r) const;

    TGaugeKind Kind_ = gkHorizontalBar;
    bool ShowText_ = true;
    TGaugeBorderStyle BorderStyle_ = gbsSingle;
    QColor ForeColor_{0, 0, 0};
    QColor BackColor_{255, 255, 255};
    QColor Color_{255, 255, 255};
    int32_t MinValue_ = 0;
    int32_t MaxValue_ = 100;
    int32_t Progress_ = 0;
    int32_t MarkA_ = -1, MarkB_ = -1;
    QColor MarkColor_{0, 0, 0};
    bool Loading_ = false;
    int RepaintRequests_ = 0;
};
