#pragma once
// A panel with a flat one-pixel frame: highlight colour on the top and left
// edges, shadow colour on the bottom and right. It takes its parent's colour.
#include <QColor>
#include <QWidget>

class TCatFlatPanel : public QWidget {
    Q_OBJECT
  public:
    explicit TCatFlatPanel(QWidget* parent = nullptr);
    void SetColorHighLight(const QColor& c);
    void SetColorShadow(const QColor& c);
    QColor ColorHighLight() const { return HighLight_; }
    QColor ColorShadow() const { return Shadow_; }

  Q_SIGNALS:
    void Resized();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QColor HighLight_{254, 244, 231};
    QColor Shadow_{225, 188, 142};
};
