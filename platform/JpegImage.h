#pragma once
// JPEG pictures of the collection (covers, illustrations), decoded by libjpeg.
#include <QImage>
#include <QSize>
#include <atomic>
#include <string>

// Decodes a JPEG file given as a path text. A file that is not a valid JPEG
// raises EPlatformError naming the file, with libjpeg's own message; one that
// cannot be read at all raises EInOutError naming the file.
//
// `bound` is the largest size the picture is shown at (its window): a larger
// picture is decoded by libjpeg's DCT scaling and then reduced smoothly to fit
// it, keeping its aspect ratio, so memory and time follow the window and not
// the size the header declares. An empty bound decodes at full size.
// `fullSize`, when given, receives the size the header declares.
// `abandoned`, when given and once true (set from another thread), stops the
// decode early with a null picture: nobody waits for it any more.
QImage LoadJpeg(const std::string& pathText, QSize bound = QSize(), QSize* fullSize = nullptr,
                const std::atomic<bool>* abandoned = nullptr);
// Decodes JPEG bytes already in memory; errors carry libjpeg's message.
QImage DecodeJpeg(const std::string& bytes, QSize bound = QSize(), QSize* fullSize = nullptr,
                  const std::atomic<bool>* abandoned = nullptr);

// The size the header of a JPEG file declares, read from its first bytes only
// (the frame header and the metadata before it, up to 256 KB): an empty size
// when the file cannot be read or holds no frame header there.
QSize JpegDeclaredSize(const std::string& pathText);

// The size a picture of `full` size is shown at inside `bound`: its own size
// when it fits, else the largest size of the same aspect ratio that fits (at
// least 1 × 1). An empty bound answers `full`.
QSize FittedPictureSize(QSize full, QSize bound);
