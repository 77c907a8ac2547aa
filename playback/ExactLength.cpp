#include "playback/ExactLength.h"

#include <QFile>
#include <fcntl.h>
#include <mpg123.h>
#include <unistd.h>

#include <mutex>

namespace {
// The scan reads through a descriptor of its own, so a cancel can end it
// between two reads; opened without blocking, so a pipe named like an MP3
// cannot hold the scan (and a cancel waiting for it) for good.
struct TReader {
    int Fd = -1;
    const std::atomic<bool>* Cancelled = nullptr;
};

mpg123_ssize_t ReadSome(void* handle, void* buffer, size_t size) {
    auto* reader = static_cast<TReader*>(handle);
    if (reader->Cancelled && reader->Cancelled->load())
        return -1;
    return ::read(reader->Fd, buffer, size);
}

off_t SeekTo(void* handle, off_t offset, int whence) {
    return ::lseek(static_cast<TReader*>(handle)->Fd, offset, whence);
}

// Closes the handle and the file however the scan ends.
struct THandle {
    mpg123_handle* Handle = nullptr;
    TReader Reader;
    ~THandle() {
        if (Handle) {
            mpg123_close(Handle);
            mpg123_delete(Handle);
        }
        if (Reader.Fd >= 0)
            ::close(Reader.Fd);
    }
};
} // namespace

bool IsMp3Name(const QString& hostPath) {
    return hostPath.endsWith(QStringLiteral(".mp3"), Qt::CaseInsensitive);
}

std::optional<double> ScanMp3Seconds(const QString& hostPath, const std::atomic<bool>* cancelled) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });
    if (cancelled && cancelled->load())
        return std::nullopt;
    int error = MPG123_OK;
    THandle h{mpg123_new(nullptr, &error), {-1, cancelled}};
    if (!h.Handle)
        return std::nullopt;
    mpg123_param(h.Handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // The player's decoder plays every frame whole, the encoder's delay and
    // padding too; the length counts them as well so positions agree with it.
    mpg123_param(h.Handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    if (mpg123_replace_reader_handle(h.Handle, &ReadSome, &SeekTo, nullptr) != MPG123_OK)
        return std::nullopt;
    h.Reader.Fd =
        ::open(QFile::encodeName(hostPath).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (h.Reader.Fd < 0 || mpg123_open_handle(h.Handle, &h.Reader) != MPG123_OK)
        return std::nullopt;
    if (mpg123_scan(h.Handle) != MPG123_OK || (cancelled && cancelled->load()))
        return std::nullopt;
    const off_t samples = mpg123_length(h.Handle);
    long rate = 0;
    int channels = 0, encoding = 0;
    if (samples <= 0 || mpg123_getformat(h.Handle, &rate, &channels, &encoding) != MPG123_OK ||
        rate <= 0)
        return std::nullopt;
    return double(samples) / double(rate);
}
