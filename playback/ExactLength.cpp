#include "playback/ExactLength.h"

#include <QFile>
#include <mpg123.h>

#include <mutex>

namespace {
// Closes the handle however the scan ends.
struct THandle {
    mpg123_handle* Handle = nullptr;
    ~THandle() {
        if (Handle) {
            mpg123_close(Handle);
            mpg123_delete(Handle);
        }
    }
};
} // namespace

bool IsMp3Name(const QString& hostPath) {
    return hostPath.endsWith(QStringLiteral(".mp3"), Qt::CaseInsensitive);
}

std::optional<double> ScanMp3Seconds(const QString& hostPath) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });
    int error = MPG123_OK;
    THandle h{mpg123_new(nullptr, &error)};
    if (!h.Handle)
        return std::nullopt;
    mpg123_param(h.Handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // The player's decoder plays every frame whole, the encoder's delay and
    // padding too; the length counts them as well so positions agree with it.
    mpg123_param(h.Handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    if (mpg123_open(h.Handle, QFile::encodeName(hostPath).constData()) != MPG123_OK)
        return std::nullopt;
    if (mpg123_scan(h.Handle) != MPG123_OK)
        return std::nullopt;
    const off_t samples = mpg123_length(h.Handle);
    long rate = 0;
    int channels = 0, encoding = 0;
    if (samples <= 0 || mpg123_getformat(h.Handle, &rate, &channels, &encoding) != MPG123_OK ||
        rate <= 0)
        return std::nullopt;
    return double(samples) / double(rate);
}
