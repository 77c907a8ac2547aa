/*
 * Serves an icon at the size asked for by choosing one of the square drawn pictures, reading it
 * and reducing it to fit. Painting goes through the pixmap request, which takes the box to fill
 * from the same function that answers size queries, so the two follow one rule. The engine holds
 * no data: each request reads its picture anew.
 */
#include "app/AppIconEngine.h"

#include "controls/ArtPicture.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace {
// The smallest picture at least as large as asked, else the largest.
int PictureSizeFor(const QSize& size) {
    const int wanted = std::max(size.width(), size.height());
    // The first fit is the smallest one only while kAppIconSizes stays in ascending order; the
    // fallback below relies on the same order.
    for (int drawn : PlayerArt::kAppIconSizes)
        if (drawn >= wanted)
            return drawn;
    return std::end(PlayerArt::kAppIconSizes)[-1];
}
} // namespace

QSize TAppIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    const int drawn = PictureSizeFor(size);
    // Square pictures, reduced to fit the size asked for, never enlarged.
    return QSize(drawn, drawn).boundedTo(size.expandedTo(QSize(1, 1)));
}

QPixmap TAppIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    if (size.isEmpty())
        return {};
    QImage picture = ReadArtPicture(PlayerArt::AppIcon(PictureSizeFor(size)));
    const QSize shown = actualSize(size, mode, state);
    // Keeping the proportions, a picture of 48 in a box of 20 by 30 comes out 20 by 20. A picture
    // that could not be read stays null and skips the style step too.
    if (!picture.isNull() && picture.size() != shown)
        picture = picture.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap result = QPixmap::fromImage(picture);
    // Disabled or selected icons take the look the style gives them.
    if (mode != QIcon::Normal && !result.isNull())
        if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
            // Only a QApplication has a style; under a plain QGuiApplication the picture is
            // returned unchanged.
            QStyleOption option;
            option.palette = QApplication::palette();
            result = app->style()->generatedIconPixmap(mode, result, &option);
        }
    return result;
}

void TAppIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                           QIcon::State state) {
    // On a screen of ratio 2 a rectangle of 32 asks for 64 pixels; setting the ratio on the result
    // makes it measure 32 again.
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap picture = pixmap(rect.size() * scale, mode, state);
    picture.setDevicePixelRatio(scale);
    // The picture can be smaller than the rectangle, as it is never enlarged, so it is centred by
    // its own size.
    const QSize shown = picture.deviceIndependentSize().toSize();
    painter->drawPixmap(QRect(rect.center() - QPoint(shown.width(), shown.height()) / 2, shown),
                        picture);
}

QList<QSize> TAppIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    QList<QSize> sizes;
    if (mode == QIcon::Normal && state == QIcon::Off)
        for (int drawn : PlayerArt::kAppIconSizes)
            sizes.push_back(QSize(drawn, drawn));
    return sizes;
}

QIconEngine* TAppIconEngine::clone() const {
    // There is no state to copy, so a fresh engine is a full clone.
    return new TAppIconEngine;
}

QString TAppIconEngine::key() const {
    return QStringLiteral("TAppIconEngine");
}

bool TAppIconEngine::isNull() {
    return false;
}
