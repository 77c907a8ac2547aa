#pragma once
// A web-address label that only changes colour with the pointer: one colour
// at start, one while the pointer is over it, one after it has left. A click
// on it opens nothing. It shows a hand cursor and draws no background.
#include "controls/SkinPalette.h"

#include <QColor>
#include <QLabel>

class TURLLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TURLLabel(QWidget* parent = nullptr);

    QColor StartColor() const { return StartColor_; }
    void SetStartColor(const QColor& value);
    QColor HoverColor() const { return HoverColor_; }
    void SetHoverColor(const QColor& value) { HoverColor_ = value; }
    QColor LeftColor() const { return LeftColor_; }
    void SetLeftColor(const QColor& value) { LeftColor_ = value; }
    // The colour the text shows now.
    QColor TextColor() const;

  Q_SIGNALS:
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void Click();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void ShowColor(const QColor& color);

    QColor StartColor_{49, 166, 119};
    QColor HoverColor_ = kSkinInk;
    QColor LeftColor_{36, 123, 88};
    bool Pressed_ = false;
};
