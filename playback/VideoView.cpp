/*
 * Keeps the newest frame and stretches it over the widget at each repaint; ShowFrame and Clear
 * only store and request one.
 */
#include "playback/VideoView.h"

#include <QPainter>

TVideoView::TVideoView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TVideoView::ShowFrame(const TVideoFrame& frame) {
    Frame_ = frame;
    // QImage copies no pixels here but reads Frame_'s buffer, so Frame_ is assigned first.
    Picture_ = QImage(reinterpret_cast<const uchar*>(Frame_.Pixels.constData()), Frame_.Width,
                      Frame_.Height, Frame_.BytesPerLine, QImage::Format_RGB32);
    update();
}

void TVideoView::Clear() {
    Frame_ = TVideoFrame();
    Picture_ = QImage();
    update();
}

void TVideoView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!Picture_.isNull())
        painter.drawImage(rect(), Picture_);
}
