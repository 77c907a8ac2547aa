/*
 * Decodes a picture resource strictly as PNG; on failure the QImage is null.
 */
#include "controls/ArtPicture.h"

#include <QImageReader>

QImage ReadArtPicture(const QString& resourcePath) {
    QImageReader reader(resourcePath, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
