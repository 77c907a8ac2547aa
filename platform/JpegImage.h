#pragma once
// JPEG pictures of the collection (covers, illustrations), decoded by libjpeg.
#include <QImage>
#include <string>

// Decodes a JPEG file given as a path text. A file that cannot be read or is
// not a valid JPEG raises EPlatformError with libjpeg's own message (or
// EInOutError naming the file when it cannot be read at all).
QImage LoadJpeg(const std::string& pathText);
// Decodes JPEG bytes already in memory; errors as above.
QImage DecodeJpeg(const std::string& bytes);
