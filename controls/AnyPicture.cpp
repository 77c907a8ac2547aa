/*
 * Decodes a picture file to an image no larger than a bound, or reads just its declared size.
 * Bytes that start like a JPEG go to DecodeJpeg; the rest go to Qt's reader, which checks the
 * header, sets the scale, then decodes. Either decoder's failure leaves through CannotShow with
 * the file's name.
 */
#include "controls/AnyPicture.h"

#include "platform/ErrorTexts.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"
#include "platform/HostPath.h"
#include "platform/JpegImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace {
bool IsJpegBytes(const std::string& bytes) {
    return bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8;
}

[[noreturn]] void CannotShow(const std::string& pathText, const std::string& reason) {
    throw EPlatformError(FileErrorMessage(kCannotShowPicture, NameForMessages(pathText), reason));
}
} // namespace

QImage LoadAnyPicture(const std::string& pathText, QSize bound, QSize* fullSize,
                      const std::atomic<bool>* abandoned) {
    // Read outside the try, so a read error keeps its own type and text.
    const std::string bytes = ReadWholeFile(pathText);
    if (IsJpegBytes(bytes)) {
        try {
            return DecodeJpeg(bytes, bound, fullSize, abandoned);
        } catch (const EPlatformError& e) {
            CannotShow(pathText, e.what());
        }
    }
    // fromRawData copies nothing, so `bytes` must outlive `data`, `buffer` and `reader`.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // By what the bytes are, not by the file's name: an embedded picture's
    // copy may be named for another format.
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize full = reader.size();
    if (!full.isValid())
        CannotShow(pathText, reader.errorString().toStdString());
    if (fullSize)
        *fullSize = full;
    const QSize shown = FittedPictureSize(full, bound);
    // The scale must be set before read() to take effect.
    if (shown != full)
        reader.setScaledSize(shown);
    QImage picture = reader.read();
    if (picture.isNull())
        CannotShow(pathText, reader.errorString().toStdString());
    // Looked at only once read() has returned; an abandoned load gives a null image though
    // `fullSize` is already set.
    if (abandoned && abandoned->load(std::memory_order_relaxed))
        return QImage();
    return picture;
}

QSize AnyPictureDeclaredSize(const std::string& pathText) {
    // An empty answer here falls through to Qt's reader.
    if (const QSize jpeg = JpegDeclaredSize(pathText); !jpeg.isEmpty())
        return jpeg;
    QImageReader reader(ToHostPath(pathText));
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    return size.isValid() ? size : QSize();
}
