#include "info/PictureView.h"

#include <QMouseEvent>
#include <QPainter>

TPictureView::TPictureView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void TPictureView::SetPicture(const QImage& picture) {
    Picture_ = picture;
    update();
}

void TPictureView::paintEvent(QPaintEvent*) {
    if (Picture_.isNull())
        return;
    QPainter p(this);
    // On a screen of scale 2 the picture is drawn at twice its pixels.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPoint origin((width() - Picture_.width()) / 2, (height() - Picture_.height()) / 2);
    p.drawImage(origin, Picture_);
}

void TPictureView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Clicked();
    QWidget::mouseReleaseEvent(event);
}
