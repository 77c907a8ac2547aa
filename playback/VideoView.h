#pragma once
// The visible part of the media player control: paints the newest picture of
// a video stream over its whole area, black before the first one.
#include "playback/MediaEngine.h"

#include <QImage>
#include <QWidget>

class TVideoView : public QWidget {
  public:
    explicit TVideoView(QWidget* parent = nullptr);
    void ShowFrame(const TVideoFrame& frame);
    void Clear();
    // The picture shown now (null before the first frame).
    const QImage& Picture() const { return Picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TVideoFrame Frame_; // owns the pixels Picture_ looks at
    QImage Picture_;
};
