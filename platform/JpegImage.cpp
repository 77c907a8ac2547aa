#include "platform/JpegImage.h"

#include "platform/Errors.h"
#include "platform/FileIO.h"

#include <csetjmp>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>
#include <memory>

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: we
// jump back to the decoder with the library's message and raise it there, so
// no C++ exception crosses the C library.
struct TJpegError {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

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

// Beyond this a header asks for more memory than any picture of a collection
// needs; a damaged or hostile header must not exhaust the machine.
constexpr unsigned long long kMaxPixels = 100ULL * 1000 * 1000;

} // namespace

QImage DecodeJpeg(const std::string& bytes) {
    jpeg_decompress_struct info{};
    TJpegError err{};
    info.err = jpeg_std_error(&err.Manager);
    err.Manager.error_exit = OnJpegError;
    err.Manager.emit_message = OnJpegMessage;

    // Held on the heap: locals changed between setjmp and longjmp are indeterminate.
    auto result = std::make_unique<QImage>();
    if (setjmp(err.Jump)) {
        jpeg_destroy_decompress(&info);
        throw EPlatformError(std::string("JPEG error: ") + err.Message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    if (static_cast<unsigned long long>(info.image_width) * info.image_height > kMaxPixels) {
        jpeg_destroy_decompress(&info);
        throw EPlatformError("JPEG error: picture too large");
    }
    jpeg_start_decompress(&info);

    *result = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                     QImage::Format_RGB888);
    if (result->isNull()) {
        jpeg_destroy_decompress(&info);
        throw EPlatformError("JPEG error: picture too large");
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = result->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return std::move(*result);
}

QImage LoadJpeg(const std::string& pathText) {
    return DecodeJpeg(ReadWholeFile(pathText));
}
