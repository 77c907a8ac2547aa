#include "platform/JpegImage.h"

#include "platform/Errors.h"
#include "platform/FileIO.h"

#include <csetjmp>
#include <cstdio>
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

void IgnoreJpegMessage(j_common_ptr, int) {}

} // namespace

QImage DecodeJpeg(const std::string& bytes) {
    jpeg_decompress_struct info{};
    TJpegError err{};
    info.err = jpeg_std_error(&err.Manager);
    err.Manager.error_exit = OnJpegError;
    err.Manager.emit_message =
        IgnoreJpegMessage; // warnings of slightly damaged files are not shown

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
