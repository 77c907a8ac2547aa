// The artwork fits the main window's layout: the skin's shape, a strip of
// three cells of each button's exact size, readable label areas.
#include "resources/Resources.h"
#include "resources/SkinRegion.h"

#include <QImage>
#include <QRegion>
#include <cmath>
#include <gtest/gtest.h>

namespace {
// The rectangle is in skin pixels: its size fixes the size of a cell, and its bottom-left corner
// is looked up in the skin picture.
struct ButtonPlace {
    const char* name;
    QRect rect;
};

const ButtonPlace kButtons[] = {
    {"PauseBtn", {526, 20, 35, 18}},  {"PlayBtn", {526, 38, 35, 28}},
    {"StopBtn", {526, 66, 35, 18}},   {"PrevBtn", {511, 38, 15, 28}},
    {"NextBtn", {561, 38, 15, 28}},   {"VolUpBtn", {245, 38, 27, 11}},
    {"VolNoBtn", {245, 49, 27, 11}},  {"VolDownBtn", {245, 60, 27, 11}},
    {"RepeatBtn", {287, 61, 29, 21}}, {"RepDiskBtn", {316, 61, 29, 21}},
    {"RepAllBtn", {345, 61, 29, 21}}, {"RndBtn", {374, 61, 29, 21}},
    {"UpDateBtn", {417, 61, 29, 21}}, {"CatBtn", {477, 17, 27, 11}},
    {"TxtBtn", {489, 5, 27, 11}},     {"MinBtn", {585, 3, 16, 16}},
    {"ExitBtn", {603, 3, 16, 16}},
};

// Relative luminance, from 0 for black to 1 for white. Each channel is made linear first, because
// contrast ratios are defined on linear light.
double Luminance(QRgb c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

class Artwork : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { InitPlayerResources(); }
};
} // namespace

TEST_F(Artwork, SkinIsShapedLikeTheWindow) {
    // RGB32 pixels read back with full alpha, as qRgb builds them, so colours compare equal as
    // whole values.
    const QImage skin = QImage(PlayerArt::SkinPicture()).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(skin.size(), QSize(625, 92));
    const QRegion region = PlayerArt::SkinRegion();
    const QRgb transparent = qRgb(0, 31, 31);
    int wrong = 0;
    for (int y = 0; y < 92; ++y)
        for (int x = 0; x < 625; ++x) {
            // A pixel is wrong when both sides agree: inside the region yet in the transparent
            // colour, or outside it yet painted. The count rises for every wrong pixel, but only
            // the first four are reported one by one.
            const bool inside = region.contains(QPoint(x, y));
            if (inside == (skin.pixel(x, y) == transparent) && ++wrong < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << (inside ? " inside" : " outside");
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(Artwork, LabelAreasAreReadable) {
    const QImage skin(PlayerArt::SkinPicture());
    const QRect labels[] = {{92, 44, 42, 13},  {26, 44, 40, 13}, {166, 44, 42, 13},
                            {54, 24, 155, 13}, {54, 14, 39, 13}, {102, 12, 65, 14}};
    const double text = Luminance(qRgb(2, 162, 138));
    // The text is lighter than its background, so the brightest pixel under a label gives the
    // lowest contrast. QRect's bottom and right are inclusive: {92, 44, 42, 13} covers columns 92
    // to 133 and rows 44 to 56.
    for (const QRect& r : labels) {
        double brightest = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                brightest = std::max(brightest, Luminance(skin.pixel(x, y)));
        // The text's luminance is about 0.277, so a ratio of 4 lets the brightest background pixel
        // reach about 0.032.
        EXPECT_GE((text + 0.05) / (brightest + 0.05), 4.0)
            << "text contrast at " << r.x() << "," << r.y();
    }
}

TEST_F(Artwork, EveryButtonHasThreeCellsOfItsSize) {
    const QImage skin(PlayerArt::SkinPicture());
    for (const auto& b : kButtons) {
        const QImage strip = QImage(PlayerArt::GlyphStrip(QString::fromLatin1(b.name)))
                                 .convertToFormat(QImage::Format_RGB32);
        // Stops here for a name without a picture, as the pixel reads below need a real image.
        ASSERT_FALSE(strip.isNull()) << b.name;
        const int w = b.rect.width();
        const int h = b.rect.height();
        // For PauseBtn, 35 by 18, the strip must be 105 by 18, and the mask colour is read at (0,
        // 17).
        EXPECT_EQ(strip.size(), QSize(3 * w, h)) << b.name;
        // The bottom-left pixel names the mask colour; nothing else uses it.
        const QRgb mask = strip.pixel(0, h - 1);
        int masked = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 3 * w; ++x)
                masked += strip.pixel(x, y) == mask;
        // The one match is the naming pixel itself; a second would be a spot of the glyph that
        // turns see-through.
        EXPECT_EQ(masked, 1) << b.name;
        // Where the mask lets the skin through, the skin matches the cell's
        // other corners: the button's corner is skin in every cell.
        EXPECT_EQ(strip.pixel(w, h - 1), skin.pixel(b.rect.left(), b.rect.bottom())) << b.name;
        // Normal, disabled and pressed look different.
        const QImage normal = strip.copy(0, 0, w, h);
        const QImage disabled = strip.copy(w, 0, w, h);
        const QImage pressed = strip.copy(2 * w, 0, w, h);
        // The first column is left out because the normal cell alone holds the mask pixel there,
        // which would make it differ even if the glyphs were the same. The last comparison has no
        // such pixel and takes whole cells.
        EXPECT_NE(normal.copy(1, 0, w - 1, h), disabled.copy(1, 0, w - 1, h)) << b.name;
        EXPECT_NE(normal.copy(1, 0, w - 1, h), pressed.copy(1, 0, w - 1, h)) << b.name;
        EXPECT_NE(disabled, pressed) << b.name;
    }
}

TEST_F(Artwork, ThumbCursorsAndStartPicture) {
    const QImage thumb(PlayerArt::SliderThumb());
    EXPECT_EQ(thumb.size(), QSize(24, 14));
    // This checks the image format, not that some pixel is in fact see-through.
    EXPECT_TRUE(thumb.hasAlphaChannel());
    for (const auto& cursor : {PlayerArt::HandCursor, PlayerArt::HSplitCursor,
                               PlayerArt::VSplitCursor, PlayerArt::SliderCursor}) {
        const QImage image(QString::fromLatin1(cursor.Path));
        // A picture that fails to load has size 0 by 0 and stops the test here, before the hot
        // spot is read.
        ASSERT_EQ(image.size(), QSize(32, 32)) << cursor.Path;
        EXPECT_GT(qAlpha(image.pixel(cursor.HotX, cursor.HotY)), 0)
            << cursor.Path << ": the hot spot lies on the picture";
    }
    EXPECT_EQ(QImage(PlayerArt::StartPicture()).size(), QSize(343, 279));
}
