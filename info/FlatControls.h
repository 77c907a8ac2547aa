#pragma once
// The colours and flat buttons of the information and books windows.
#include <QAbstractButton>
#include <QColor>
#include <cstdint>

// A Windows colour value 0x00BBGGRR as a colour.
QColor BgrColor(uint32_t bgr);

// A flat button. Buttons with the same non-zero group index under one parent
// form a group: a click on the up one makes it down and releases the others;
// a click on the down one leaves it down (or raises it when all may be up)
// and still reports the click. Group 0 is a plain push button. It wears the
// bar colours of the information and books windows.
class TFlatBarButton : public QAbstractButton {
    Q_OBJECT
  public:
    TFlatBarButton(const QString& caption, QWidget* parent = nullptr);

    void SetGroupIndex(int groupIndex);
    int GroupIndex() const { return GroupIndex_; }
    void SetAllowAllUp(bool allowAllUp) { AllowAllUp_ = allowAllUp; }
    bool Down() const { return isChecked(); }
    // Sets the down state as a click would, without reporting a click.
    void SetDown(bool down);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void ReleaseOthersInGroup();

    int GroupIndex_ = 0;
    bool AllowAllUp_ = false;
    bool Hovered_ = false;
    QColor Face_;
    QColor DownColor_;
    QColor Focused_;
    QColor Border_;
};
