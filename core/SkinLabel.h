#pragma once
// A transparent text label lying on the skin. A press on it is taken by the
// label, so it never starts a window drag; its mouse moves are reported so the
// main window can set the arrow cursor.
#include <QLabel>
#include <functional>

class TSkinLabel : public QLabel {
  public:
    explicit TSkinLabel(QWidget* parent = nullptr);
    std::function<void()> OnMouseMove;
    // Shows the text cut in the middle with an ellipsis when it is wider
    // than the label, and the whole text in the hint.
    void SetTextCut(const QString& text);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
