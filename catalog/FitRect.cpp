/*
 * Divides both picture sides by the larger picture-to-box ratio, so one side fills the box and the
 * other stays within it; a side of zero or less gives an empty rectangle.
 */
#include "catalog/FitRect.h"

#include <cmath>

namespace {

// Nearest integer, halves to the even neighbour.
int RoundHalfEven(double value) {
    const double rounded = std::nearbyint(value); // the default mode rounds halves to even
    return static_cast<int>(rounded);
}

} // namespace

QRect FitRect(const QRect& box, const QRect& picture, bool bottom) {
    if (picture.width() <= 0 || picture.height() <= 0 || box.width() <= 0 || box.height() <= 0)
        return QRect(box.left(), bottom ? box.top() + box.height() : box.top(), 0, 0);
    const double ratioW = static_cast<double>(picture.width()) / box.width();
    const double ratioH = static_cast<double>(picture.height()) / box.height();
    // A 400x200 picture in a 100x100 box has ratios 4 and 2; dividing by 4 gives 100x50.
    const double scale = ratioW > ratioH ? ratioW : ratioH;
    const int w = RoundHalfEven(picture.width() / scale);
    const int h = RoundHalfEven(picture.height() / scale);
    const int left = box.left() + (box.width() - w) / 2;
    const int top = bottom ? box.top() + box.height() - h : box.top() + (box.height() - h) / 2;
    return QRect(left, top, w, h);
}
