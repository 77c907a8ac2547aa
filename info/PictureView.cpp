/*
 * Paints the picture centred, going through a cached reduced copy when the view is too small for
 * it. SetPicture drops that copy, and paintEvent makes it again when the wanted size differs from
 * the one kept.
 */
#include "info/PictureView.h"

#include "platform/JpegImage.h"

#include <QMouseEvent>
#include <QPainter>

TPictureView::TPictureView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void TPictureView::SetPicture(const QImage& picture) {
    Picture_ = picture;
    // paintEvent checks the copy by size alone, so without this a new picture of equal size would
    // show the old one's copy.
    Scaled_ = QImage();
    update();
}

void TPictureView::paintEvent(QPaintEvent*) {
    if (Picture_.isNull())
        return;
    QPainter p(this);
    // On a screen of scale 2 the picture is drawn at twice its pixels.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize shown = FittedPictureSize(Picture_.size(), size());
    const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                       shown);
    if (shown == Picture_.size()) {
        p.drawImage(target.topLeft(), Picture_);
        return;
    }
    if (Scaled_.size() != shown)
        Scaled_ = Picture_.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p.drawImage(target.topLeft(), Scaled_);
}

void TPictureView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Clicked();
    QWidget::mouseReleaseEvent(event);
}
