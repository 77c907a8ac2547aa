#pragma once
// The pictures a page shows (its <img> tags), read as Qt's HTML reader reads
// the tags, so that large ones can be decoded before the page is installed.
#include <QSize>
#include <QString>
#include <vector>

struct TPagePictureReference {
    QString Source; // the src attribute as written
    // The width and height attributes in pixels; 0 where absent or not a
    // plain number of pixels (a percentage, say).
    QSize Attributes{0, 0};
};

// Every <img> with a src, in page order.
std::vector<TPagePictureReference> PagePictureReferences(const QString& html);

// The largest size a page picture of `full` size is decoded for: the size its
// attributes give (one of them given: the other follows the aspect ratio),
// and never more than `maxSide` on either side.
QSize PagePictureBound(QSize attributes, QSize full, int maxSide);
