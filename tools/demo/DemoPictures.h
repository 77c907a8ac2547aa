#pragma once
// Pictures of the demo collection, painted procedurally (landscapes under a
// sky of the piece's mood) and written as JPEG files with libjpeg.
#include <QString>
#include <cstdint>

struct TDemoScene {
    uint32_t SkyTop, SkyBottom; // 0xRRGGBB
    uint32_t Sun;               // colour of the sun or moon
    double SunX, SunY;          // 0..1 of the picture
    uint32_t Hills;             // colour of the nearest hills
    bool Stars = false;
    uint32_t Seed = 1;
};

// Paints the scene at width × height and writes it; false with a reason on failure.
bool WriteSceneJpeg(const TDemoScene& scene, int width, int height, const QString& path,
                    QString* error);
