#pragma once
// A picture shown centred at its own size (never stretched); one larger than
// the view is reduced smoothly to fit it. A click on it is reported.
#include <QImage>
#include <QWidget>

class TPictureView : public QWidget {
    Q_OBJECT
  public:
    explicit TPictureView(QWidget* parent = nullptr);
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return Picture_; }
    QSize sizeHint() const override { return {100, 100}; }

  Q_SIGNALS:
    void Clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QImage Picture_;
    QImage Scaled_; // the picture at the size last drawn, when reduced
};
