#pragma once
// A photograph-like JPEG made with libjpeg: grain of ±`grain` around one
// colour, which compresses as poorly as a real photograph does, so a picture
// of a few megapixels is a file of megabytes. Link JPEG::JPEG.
#include "tests/common/JpegWriter.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

inline std::string NoisyJpeg(int width, int height, int red, int green, int blue, int grain = 60,
                             unsigned seed = 1) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(-grain, grain);
    auto channel = [&](int base) {
        const int v = base + noise(random);
        return static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v);
    };
    return WriteJpeg(width, height, JCS_RGB, false, [&](unsigned char* row) {
        for (int x = 0; x < width; ++x) {
            row[static_cast<size_t>(x) * 3] = channel(red);
            row[static_cast<size_t>(x) * 3 + 1] = channel(green);
            row[static_cast<size_t>(x) * 3 + 2] = channel(blue);
        }
    });
}

inline void WriteBytes(const std::string& hostPath, const std::string& bytes) {
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + hostPath);
}
