/*
 * Compares the leading bytes with one signature after another and answers the first match's
 * ending.
 */
#include "base/PictureBytes.h"

const char* PictureEnding(const QByteArray& bytes) {
    if (bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8)
        return ".jpg";
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return ".png";
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return ".gif";
    // RIFF is a container shared with WAV, so bytes 8 to 11 must also say WEBP.
    if (bytes.size() > 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return ".webp";
    if (bytes.size() > 14 && bytes.startsWith("BM"))
        return ".bmp";
    return nullptr;
}
