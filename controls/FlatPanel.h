#pragma once
// A flat panel: a fill colour (none, and the parent shows through) and, when
// given, a one-pixel bevel with the highlight colour on the top and left
// edges and the shadow colour on the bottom and right.
#include <QColor>
#include <QWidget>

class TFlatPanel : public QWidget {
    Q_OBJECT
  public:
    explicit TFlatPanel(QWidget* parent = nullptr);
    void SetColor(const QColor& color);
    void SetBevel(const QColor& highlight, const QColor& shadow);
    QColor Color() const { return Color_; }
    QColor ColorHighLight() const { return HighLight_; }
    QColor ColorShadow() const { return Shadow_; }

  Q_SIGNALS:
    void Resized();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QColor Color_;
    QColor HighLight_;
    QColor Shadow_;
};
