#pragma once
// JPEG pictures of the collection (covers, illustrations), decoded by libjpeg.
#include <QImage>
#include <string>

// Decodes a JPEG file given as a path text. A file that is not a valid JPEG
// raises EPlatformError naming the file, with libjpeg's own message; one that
// cannot be read at all raises EInOutError naming the file.
QImage LoadJpeg(const std::string& pathText);
// Decodes JPEG bytes already in memory; errors carry libjpeg's message.
QImage DecodeJpeg(const std::string& bytes);
