/*
 * Paints a landscape pixel by pixel into an RGB buffer, compresses it to JPEG in memory and then
 * writes the file in one step. Paint layers sky, sun or moon, hills and stars in that order, later
 * layers covering earlier ones. The result depends only on the scene and the size, so repeated
 * runs paint the same pixels.
 */
#include "tools/demo/DemoPictures.h"

#include "platform/AtomicWrite.h"
#include "platform/Errors.h"

#include <cmath>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace {
struct TRgb {
    double R, G, B;
};

// Splits 0xRRGGBB into channels: 0x7FB2E5 gives 127, 178, 229.
TRgb FromHex(uint32_t c) {
    return {double((c >> 16) & 0xFF), double((c >> 8) & 0xFF), double(c & 0xFF)};
}

// Linear blend: t = 0 gives a, t = 1 gives b.
TRgb Mix(TRgb a, TRgb b, double t) {
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

// Limits the value before the cast, since converting an out-of-range double to uint8_t is
// undefined; fractions are cut off, not rounded.
uint8_t Clamp(double v) {
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

std::vector<uint8_t> Paint(const TDemoScene& s, int w, int h) {
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    const TRgb top = FromHex(s.SkyTop), bottom = FromHex(s.SkyBottom), sun = FromHex(s.Sun);
    const TRgb hills = FromHex(s.Hills);
    // The radius is 0.144 of the shorter side, about 14 pixels for a 160 × 100 picture.
    const double sunR = 0.09 * std::min(w, h) * 1.6;
    uint32_t star = s.Seed * 2654435761u;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double fy = double(y) / h, fx = double(x) / w;
            TRgb c = Mix(top, bottom, fy);
            // Sun or moon with a soft glow.
            const double dx = x - s.SunX * w, dy = y - s.SunY * h;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d < sunR)
                c = sun;
            else
                c = Mix(c, sun, 0.45 * std::exp(-(d - sunR) / (sunR * 0.9)));
            // Three ranges of hills, nearer ones darker.
            for (int layer = 0; layer < 3; ++layer) {
                // Layers go from far to near with bases 0.62, 0.73 and 0.84 down the picture, so a
                // nearer range overwrites a farther one. The sky's share falls from 0.55 through
                // 0.33 to 0.11, which leaves the nearest range almost pure hill colour.
                const double base = 0.62 + 0.11 * layer;
                const double ridge = base - 0.06 * std::sin(fx * (5 + 3 * layer) + s.Seed + layer) -
                                     0.03 * std::sin(fx * (13 + layer) + 2.0 * layer);
                if (fy > ridge) {
                    const double depth = 0.55 - 0.22 * layer;
                    c = Mix(hills, Mix(top, bottom, 0.8), depth);
                }
            }
            // Ridges never rise above 0.62 - 0.06 - 0.03 = 0.53, so stars in the upper half cannot
            // land on hills. The generator advances once per pixel there, so another picture size
            // scatters them differently.
            if (s.Stars && fy < 0.5) {
                star = star * 1103515245u + 12345u;
                // The top 12 bits give 0..4095, of which six values divide by 700: about one pixel
                // in 683 becomes a star.
                if ((star >> 20) % 700 == 0)
                    c = {255, 250, 225};
            }
            uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            p[0] = Clamp(c.R), p[1] = Clamp(c.G), p[2] = Clamp(c.B);
        }
    }
    return rgb;
}
} // namespace

bool WriteSceneJpeg(const TDemoScene& scene, int width, int height, const QString& path,
                    QString* error) {
    const std::vector<uint8_t> rgb = Paint(scene, width, height);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    // Starting from null and zero makes libjpeg allocate the buffer itself; it belongs to the
    // caller, who frees it after copying the bytes.
    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
    jpeg_mem_dest(&cinfo, &encoded, &encodedSize);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first, and the quality call
    // then adjusts them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 88, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop. Rows are packed at width *
    // 3 bytes without padding.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row =
            const_cast<uint8_t*>(&rgb[static_cast<size_t>(cinfo.next_scanline) * width * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const std::string bytes(reinterpret_cast<const char*>(encoded), encodedSize);
    std::free(encoded);
    try {
        ReplaceFileAtomically(path, bytes, path.toStdString());
    } catch (const EInOutError& e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}
