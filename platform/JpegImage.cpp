#include "platform/JpegImage.h"

#include "platform/ErrorTexts.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"

#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>
#include <memory>
#include <vector>

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: we
// jump back to the decoder with the library's message and raise it there, so
// no C++ exception crosses the C library.
struct TJpegError {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

// libjpeg calls its progress monitor between rows, also while it takes in the
// scans of a progressive file: a decode nobody waits for any more leaves there
// the way an error does (back to the decoder, which only destroys).
struct TJpegProgress {
    jpeg_progress_mgr Manager;
    const std::atomic<bool>* Abandoned = nullptr;
    TJpegError* Error = nullptr;
    bool Stopped = false;
};

void OnJpegProgress(j_common_ptr info) {
    auto* progress = reinterpret_cast<TJpegProgress*>(info->progress);
    if (progress->Abandoned && progress->Abandoned->load(std::memory_order_relaxed)) {
        progress->Stopped = true;
        std::longjmp(progress->Error->Jump, 1);
    }
}

void OnJpegError(j_common_ptr info) {
    auto* err = reinterpret_cast<TJpegError*>(info->err);
    (*info->err->format_message)(info, err->Message);
    std::longjmp(err->Jump, 1);
}

// Warnings of slightly damaged files are not shown, but a file that ends
// before its picture does is an error: it would show as a grey half picture.
void OnJpegMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        OnJpegError(info);
}

// Beyond this a header asks for more than any picture of a collection needs; a
// damaged or hostile header must not exhaust the machine.
constexpr unsigned long long kMaxPixels = 100ULL * 1000 * 1000;
// A progressive file keeps the coefficients of the whole picture, whatever the
// output size; libjpeg's own working memory is held to the same bound.
constexpr unsigned long long kMaxDecoderBytes = 96ULL * 1024 * 1024;

unsigned long long CoefficientBytes(const jpeg_decompress_struct& info) {
    unsigned long long bytes = 0;
    for (int i = 0; i < info.num_components; ++i) {
        const jpeg_component_info& c = info.comp_info[i];
        bytes += static_cast<unsigned long long>(c.width_in_blocks + c.h_samp_factor) *
                 (c.height_in_blocks + c.v_samp_factor) * sizeof(JBLOCK);
    }
    return bytes;
}

// libjpeg scales by n/8 while decoding: the smallest n whose output still
// covers the size shown, so quality is kept and no more is decoded than seen.
unsigned int ScaleEighths(QSize full, QSize shown) {
    for (unsigned int n = 1; n < 8; ++n)
        if (static_cast<long long>(full.width()) * n >= 8LL * shown.width() &&
            static_cast<long long>(full.height()) * n >= 8LL * shown.height())
            return n;
    return 8;
}

// Adobe's files store CMYK inverted (0 is full ink); others store it plain.
void CmykToRgb(const unsigned char* cmyk, unsigned char* rgb, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const int k = inverted ? cmyk[3] : 255 - cmyk[3];
        for (int i = 0; i < 3; ++i) {
            const int c = inverted ? cmyk[i] : 255 - cmyk[i];
            rgb[i] = static_cast<unsigned char>(c * k / 255);
        }
    }
}

} // namespace

QSize FittedPictureSize(QSize full, QSize bound) {
    if (bound.isEmpty() || full.isEmpty() ||
        (full.width() <= bound.width() && full.height() <= bound.height()))
        return full;
    QSize fitted = full.scaled(bound, Qt::KeepAspectRatio);
    return fitted.expandedTo(QSize(1, 1));
}

QImage DecodeJpeg(const std::string& bytes, QSize bound, QSize* fullSize,
                  const std::atomic<bool>* abandoned) {
    jpeg_decompress_struct info{};
    TJpegError err{};
    info.err = jpeg_std_error(&err.Manager);
    err.Manager.error_exit = OnJpegError;
    err.Manager.emit_message = OnJpegMessage;

    // Held on the heap: locals changed between setjmp and longjmp are
    // indeterminate, and a jump must not skip a destructor.
    auto progress = std::make_unique<TJpegProgress>();
    progress->Manager.progress_monitor = OnJpegProgress;
    progress->Abandoned = abandoned;
    progress->Error = &err;
    auto result = std::make_unique<QImage>();
    auto cmykRow = std::make_unique<std::vector<unsigned char>>();
    if (setjmp(err.Jump)) {
        jpeg_destroy_decompress(&info);
        if (progress->Stopped)
            return QImage();
        throw EPlatformError(FileErrorText(QT_TRANSLATE_NOOP("EPlatformError", "JPEG error: ")) +
                             err.Message);
    }
    jpeg_create_decompress(&info);
    if (abandoned)
        info.progress = &progress->Manager;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Pictures made for print are often CMYK; libjpeg gives those as CMYK only.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    if (static_cast<unsigned long long>(info.image_width) * info.image_height > kMaxPixels ||
        (info.progressive_mode && CoefficientBytes(info) > kMaxDecoderBytes)) {
        jpeg_destroy_decompress(&info);
        throw EPlatformError(
            FileErrorText(QT_TRANSLATE_NOOP("EPlatformError", "JPEG error: picture too large")));
    }
    info.mem->max_memory_to_use = static_cast<long>(kMaxDecoderBytes);
    const QSize full(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    if (fullSize)
        *fullSize = full;
    const QSize shown = FittedPictureSize(full, bound);
    info.scale_num = ScaleEighths(full, shown);
    info.scale_denom = 8;
    jpeg_start_decompress(&info);

    *result = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                     QImage::Format_RGB888);
    if (result->isNull()) {
        jpeg_destroy_decompress(&info);
        throw EPlatformError(
            FileErrorText(QT_TRANSLATE_NOOP("EPlatformError", "JPEG error: picture too large")));
    }
    if (cmyk)
        cmykRow->resize(static_cast<size_t>(info.output_width) * 4);
    while (info.output_scanline < info.output_height) {
        unsigned char* target = result->scanLine(static_cast<int>(info.output_scanline));
        JSAMPROW row = cmyk ? cmykRow->data() : target;
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk)
            CmykToRgb(cmykRow->data(), target, info.output_width, info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (abandoned && abandoned->load(std::memory_order_relaxed))
        return QImage();
    if (result->size() != shown)
        return result->scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return std::move(*result);
}

QImage LoadJpeg(const std::string& pathText, QSize bound, QSize* fullSize,
                const std::atomic<bool>* abandoned) {
    const std::string bytes = ReadWholeFile(pathText);
    try {
        return DecodeJpeg(bytes, bound, fullSize, abandoned);
    } catch (const EPlatformError& e) {
        // libjpeg's message alone does not say which of many pictures is broken.
        throw EPlatformError(
            FileErrorMessage(kCannotShowPicture, NameForMessages(pathText), e.what()));
    }
}

namespace {
// Enough for the metadata cameras put before the frame header.
constexpr size_t kHeaderBytes = 256 * 1024;

void IgnoreJpegMessage(j_common_ptr, int) {}
} // namespace

QSize JpegDeclaredSize(const std::string& pathText) {
    std::string bytes(kHeaderBytes, '\0');
    try {
        TReadFile file(pathText);
        bytes.resize(file.Read(bytes.data(), bytes.size()));
    } catch (const std::exception&) {
        return {};
    }
    jpeg_decompress_struct info{};
    TJpegError err{};
    info.err = jpeg_std_error(&err.Manager);
    err.Manager.error_exit = OnJpegError;
    err.Manager.emit_message = IgnoreJpegMessage; // a header cut by the prefix ends it
    if (setjmp(err.Jump)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    QSize declared;
    if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK)
        declared = QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    jpeg_destroy_decompress(&info);
    return declared;
}
