#pragma once
// A flat service button without a glyph: a face colour, a lighter face and
// border while focused or under the pointer, another face while pressed.
#include <QAbstractButton>
#include <QColor>

class TFlatButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit TFlatButton(QWidget* parent = nullptr);

    QColor Color() const { return Color_; }
    void SetColor(const QColor& value);
    QColor ColorFocused() const { return ColorFocused_; }
    void SetColorFocused(const QColor& value);
    QColor ColorDown() const { return ColorDown_; }
    void SetColorDown(const QColor& value);
    QColor ColorBorder() const { return ColorBorder_; }
    void SetColorBorder(const QColor& value);
    // The face colour for the current state.
    QColor FaceColor() const;
    QSize sizeHint() const override { return {15, 13}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QColor Color_{244, 235, 181};
    QColor ColorFocused_{254, 227, 194};
    QColor ColorDown_{254, 244, 231};
    QColor ColorBorder_{160, 149, 131};
    bool Hot_ = false;
};
