#pragma once
// A flat button without a glyph: a face colour, a lighter face while under
// the pointer or focused, another face while pressed or down, and a border.
// Buttons with the same non-zero group index under one parent form a group: a
// click on the up one makes it down and releases the others; a click on the
// down one leaves it down (or raises it when all may be up) and still reports
// the click. Group 0 is a plain push button.
#include "controls/SkinPalette.h"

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
    // The border takes the focused colour while the button is under the
    // pointer, focused or pressed (the default); otherwise it keeps its own.
    void SetBorderLit(bool lit);
    // The face colour for the current state.
    QColor FaceColor() const;
    QSize sizeHint() const override { return {15, 13}; }

    void SetGroupIndex(int groupIndex);
    int GroupIndex() const { return GroupIndex_; }
    void SetAllowAllUp(bool allowAllUp) { AllowAllUp_ = allowAllUp; }
    bool Down() const { return isChecked(); }
    // Sets the down state of a grouped button as a click would, without
    // reporting a click.
    void SetDown(bool down);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void ReleaseOthersInGroup();

    QColor Color_ = kSkinButton;
    QColor ColorFocused_ = kSkinHot;
    QColor ColorDown_ = kSkinLight;
    QColor ColorBorder_ = kSkinBorder;
    bool BorderLit_ = true;
    bool Hot_ = false;
    int GroupIndex_ = 0;
    bool AllowAllUp_ = false;
};
