#pragma once
// Fitting a picture into a box: the largest size that keeps the picture's
// aspect ratio, centred across, and standing on the box's bottom edge (or
// centred down as well).
#include <QRect>

QRect FitRect(const QRect& box, const QRect& picture, bool bottom);
