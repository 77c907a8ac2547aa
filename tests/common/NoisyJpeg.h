#pragma once
// A photograph-like JPEG made with libjpeg: grain of ±`grain` around one
// colour, which compresses as poorly as a real photograph does, so a picture
// of a few megapixels is a file of megabytes. Link JPEG::JPEG.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <jpeglib.h>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

inline std::string NoisyJpeg(int width, int height, int red, int green, int blue, int grain = 60,
                             unsigned seed = 1) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(-grain, grain);
    auto channel = [&](int base) {
        const int v = base + noise(random);
        return static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v);
    };
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            row[static_cast<size_t>(x) * 3] = channel(red);
            row[static_cast<size_t>(x) * 3 + 1] = channel(green);
            row[static_cast<size_t>(x) * 3 + 2] = channel(blue);
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

inline void WriteBytes(const std::string& hostPath, const std::string& bytes) {
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + hostPath);
}
