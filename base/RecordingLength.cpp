#include "base/RecordingLength.h"

#include <QFile>
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>

std::optional<double> TaggedRecordingSeconds(const QString& hostPath) {
    const QByteArray name = QFile::encodeName(hostPath);
    // Accurate: an MP4's or Ogg's length from its own tables and last page,
    // never guessed from the bit rate.
    const TagLib::FileRef file(name.constData(), true, TagLib::AudioProperties::Accurate);
    if (file.isNull() || !file.audioProperties())
        return std::nullopt;
    const int ms = file.audioProperties()->lengthInMilliseconds();
    if (ms <= 0)
        return std::nullopt;
    return ms / 1000.0;
}
