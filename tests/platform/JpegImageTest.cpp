#include "platform/JpegImage.h"
#include "platform/Errors.h"
#include "tests/common/JpegWriter.h"
#include "tests/platform/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

enum TJpegKind { jkRgb, jkGray, jkAdobeCmyk, jkProgressive };

// A small JPEG made with libjpeg itself: red left half, blue right half
// (grey: dark left, light right).
std::string MakeJpeg(int width, int height, TJpegKind kind = jkRgb) {
    const J_COLOR_SPACE space = kind == jkGray        ? JCS_GRAYSCALE
                                : kind == jkAdobeCmyk ? JCS_CMYK
                                                      : JCS_RGB;
    const int components = JpegComponents(space);
    return WriteJpeg(width, height, space, kind == jkProgressive, [&](unsigned char* row) {
        for (int x = 0; x < width; ++x) {
            const bool left = x < width / 2;
            unsigned char* p = &row[static_cast<size_t>(x * components)];
            if (kind == jkGray) {
                p[0] = left ? 40 : 220;
            } else if (kind == jkAdobeCmyk) {
                // inverted as Adobe stores it: red is no cyan, full magenta and yellow
                p[0] = left ? 255 : 0;
                p[1] = left ? 0 : 255;
                p[2] = left ? 0 : 255;
                p[3] = 255;
            } else {
                p[0] = left ? 255 : 0;
                p[1] = 0;
                p[2] = left ? 0 : 255;
            }
        }
    });
}

} // namespace

TEST(JpegImage, DecodesPixels) {
    for (TJpegKind kind : {jkRgb, jkAdobeCmyk}) {
        SCOPED_TRACE(kind);
        const QImage image = DecodeJpeg(MakeJpeg(64, 32, kind));
        ASSERT_EQ(image.size(), QSize(64, 32));
        const QColor left = image.pixelColor(8, 16), right = image.pixelColor(56, 16);
        EXPECT_GT(left.red(), 230);
        EXPECT_LT(left.blue(), 25);
        EXPECT_GT(right.blue(), 230);
        EXPECT_LT(right.red(), 25);
    }
    const QImage gray = DecodeJpeg(MakeJpeg(64, 32, jkGray));
    EXPECT_NEAR(gray.pixelColor(8, 16).green(), 40, 6);
    EXPECT_NEAR(gray.pixelColor(56, 16).red(), 220, 6);
}

TEST(JpegImage, DamagedFilesRaiseLibjpegsMessage) {
    const std::string good = MakeJpeg(64, 64);
    struct TCase {
        std::string Bytes;
        const char* Message;
    };
    const TCase cases[] = {
        {"this is not a picture", "Not a JPEG file"},
        {good.substr(0, good.size() / 2), "Premature end of JPEG file"},
        {good.substr(0, 2), ""},
        {"", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        try {
            DecodeJpeg(c.Bytes);
            ADD_FAILURE() << "decoded without error";
        } catch (const EPlatformError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
}

TEST(JpegImage, LoadReadsThroughThePathText) {
    QTemporaryDir disc;
    ASSERT_TRUE(disc.isValid());
    TEnvGuard map("MP3PLAYER_DRIVES", ("d="_q + disc.path()).toUtf8());
    WriteHostFile(disc.path() + QStringLiteral("/Pic/Cover.jpg"), Bytes(MakeJpeg(10, 20)));
    EXPECT_EQ(LoadJpeg("d:\\PIC\\cover.JPG").size(), QSize(10, 20));
    EXPECT_THROW(LoadJpeg("d:\\Pic\\none.jpg"), EInOutError);

    // A damaged picture keeps libjpeg's message and names the file it came from.
    WriteHostFile(disc.path() + QStringLiteral("/Pic/Broken.jpg"), "not a picture");
    try {
        LoadJpeg("d:\\Pic\\Broken.jpg");
        ADD_FAILURE() << "decoded without error";
    } catch (const EPlatformError& e) {
        const std::string message = e.what();
        const std::string named = "\"" + (disc.path() + "/Pic/Broken.jpg"_q).toStdString() + "\"";
        EXPECT_NE(message.find(named), std::string::npos) << message;
        EXPECT_NE(message.find("JPEG error: Not a JPEG file"), std::string::npos) << message;
    }
}

// A picture larger than the size it is shown at comes out at that size, aspect
// kept, colours intact; one that fits keeps its own size.
TEST(JpegImage, DecodesAtTheSizeShown) {
    struct TCase {
        QSize Picture, Bound, Expected;
    };
    const TCase cases[] = {
        {{2000, 100}, {400, 500}, {400, 20}},  {{640, 480}, {401, 521}, {401, 300}},
        {{300, 1200}, {401, 521}, {130, 521}}, {{64, 32}, {401, 521}, {64, 32}},
        {{640, 480}, {}, {640, 480}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Picture.width());
        QSize full;
        const QImage image =
            DecodeJpeg(MakeJpeg(c.Picture.width(), c.Picture.height()), c.Bound, &full);
        EXPECT_EQ(full, c.Picture);
        ASSERT_EQ(image.size(), c.Expected);
        const QColor left = image.pixelColor(image.width() / 8, image.height() / 2);
        const QColor right = image.pixelColor(image.width() * 7 / 8, image.height() / 2);
        EXPECT_GT(left.red(), 200);
        EXPECT_GT(right.blue(), 200);
    }
}

// A tiny file whose header declares 55656 x 1793 pixels: decoded for a window,
// it becomes a picture of the window's size (or an error), never the header's.
TEST(JpegImage, AHugeDeclaredSizeCostsOnlyTheWindow) {
    std::string bytes = MakeJpeg(16, 16);
    const size_t sof = bytes.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    bytes[sof + 5] = static_cast<char>(1793 >> 8);
    bytes[sof + 6] = static_cast<char>(1793 & 0xFF);
    bytes[sof + 7] = static_cast<char>(55656 >> 8);
    bytes[sof + 8] = static_cast<char>(55656 & 0xFF);
    try {
        QSize full;
        const QImage image = DecodeJpeg(bytes, QSize(401, 521), &full);
        EXPECT_EQ(full, QSize(55656, 1793));
        EXPECT_LE(image.width(), 401);
        EXPECT_LE(image.height(), 521);
    } catch (const EPlatformError& e) {
        EXPECT_NE(std::string(e.what()).find("JPEG error"), std::string::npos) << e.what();
    }
}

// A decode nobody waits for any more stops with a null picture, also while
// libjpeg takes in the scans of a progressive file; one still waited for is
// whole.
TEST(JpegImage, ADecodeNobodyWaitsForStopsWithANullPicture) {
    for (TJpegKind kind : {jkRgb, jkProgressive}) {
        SCOPED_TRACE(kind);
        const std::string bytes = MakeJpeg(640, 480, kind);
        const std::atomic<bool> waited{false}, abandoned{true};
        QSize full;
        EXPECT_EQ(DecodeJpeg(bytes, QSize(401, 521), &full, &waited).size(), QSize(401, 300));
        EXPECT_TRUE(DecodeJpeg(bytes, QSize(401, 521), &full, &abandoned).isNull());
        EXPECT_TRUE(DecodeJpeg(bytes, QSize(), &full, &abandoned).isNull());
    }
}

// The header's size is read from the file's first bytes, without a decode;
// what holds no frame header there answers an empty size.
TEST(JpegImage, TheDeclaredSizeComesFromTheHeaderAlone) {
    QTemporaryDir disc;
    ASSERT_TRUE(disc.isValid());
    TEnvGuard map("MP3PLAYER_DRIVES", ("d="_q + disc.path()).toUtf8());
    std::string huge = MakeJpeg(16, 16);
    const size_t sof = huge.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    huge[sof + 5] = static_cast<char>(1793 >> 8);
    huge[sof + 6] = static_cast<char>(1793 & 0xFF);
    huge[sof + 7] = static_cast<char>(55656 >> 8);
    huge[sof + 8] = static_cast<char>(55656 & 0xFF);
    const std::string whole = MakeJpeg(640, 480, jkProgressive);
    const struct {
        const char* Name;
        std::string Bytes;
        QSize Declared;
    } cases[] = {
        {"plain.jpg", MakeJpeg(10, 20), {10, 20}},
        {"huge.jpg", huge, {55656, 1793}},
        {"cut.jpg", whole.substr(0, whole.size() / 3), {640, 480}},
        {"soi.jpg", whole.substr(0, 2), {}},
        {"text.jpg", "not a picture", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteHostFile(disc.path() + "/Pic/"_q + QString::fromLatin1(c.Name), Bytes(c.Bytes));
        EXPECT_EQ(JpegDeclaredSize(std::string("d:\\Pic\\") + c.Name), c.Declared);
    }
    EXPECT_EQ(JpegDeclaredSize("d:\\Pic\\none.jpg"), QSize());
}
