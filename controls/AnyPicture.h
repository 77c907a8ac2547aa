#pragma once
// A folder collection's pictures (a cover.png beside the recordings, a PNG
// embedded in a file) in any format Qt's image readers decode. A JPEG still
// goes through libjpeg (platform/JpegImage.h), decoded by its DCT scaling at
// the size it is shown at; a disc's pictures take that path alone.
#include <QImage>
#include <QSize>
#include <atomic>
#include <string>

// Decodes the picture file `pathText` for `bound` as LoadJpeg does: at most
// `bound` with its aspect ratio kept, `fullSize` the size it declares. A file
// that decodes as no picture raises EPlatformError naming the file with the
// reader's reason; one that cannot be read raises EInOutError.
QImage LoadAnyPicture(const std::string& pathText, QSize bound = QSize(), QSize* fullSize = nullptr,
                      const std::atomic<bool>* abandoned = nullptr);

// The size the file's header declares; empty when it cannot be read.
QSize AnyPictureDeclaredSize(const std::string& pathText);
