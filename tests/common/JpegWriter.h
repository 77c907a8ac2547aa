#pragma once
// JPEG files for tests, written by libjpeg itself so that the decoder under
// test meets what real cameras and editors write. Link JPEG::JPEG.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <jpeglib.h>
#include <string>
#include <vector>

// The samples of one pixel for a colour space: 1 grey, 4 CMYK, else 3 RGB.
inline int JpegComponents(J_COLOR_SPACE space) {
    return space == JCS_GRAYSCALE ? 1 : space == JCS_CMYK ? 4 : 3;
}

// A width × height JPEG of quality 95 whose samples are in `space` (JCS_RGB,
// JCS_GRAYSCALE or JCS_CMYK, the latter stored inverted with the Adobe
// marker, as Adobe's programs write it). `fillRow` writes each scanline's
// width × JpegComponents(space) samples, called once a scanline, top first.
inline std::string WriteJpeg(int width, int height, J_COLOR_SPACE space, bool progressive,
                             const std::function<void(unsigned char* row)>& fillRow) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    const int components = JpegComponents(space);
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    if (space == JCS_CMYK)
        jpeg_set_colorspace(&info, JCS_CMYK); // writes the Adobe marker
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(width) * components);
    while (info.next_scanline < info.image_height) {
        fillRow(row.data());
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}
