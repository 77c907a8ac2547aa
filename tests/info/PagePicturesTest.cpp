// Large pictures inside a page: decoded off the UI thread with the player's
// JPEG decoder to the size the page shows them at, handed to the page as its
// resources; a damaged one leaves the page's text.
#include "info/PagePictures.h"
#include "CollectionFixture.h"
#include "info/HtmlViewer.h"
#include "platform/JpegImage.h"
#include "tests/common/NoisyJpeg.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// One 8000 × 6000 photograph for all cases: Qt's own reader refuses it (its
// 128 MB limit), so before, the page showed nothing in its place.
const std::string& Photograph() {
    // A function static: the picture is encoded at the first call and later calls share the bytes.
    // The first test looks for its colour, 40, 90, 200, in the middle of the decoded picture.
    static const std::string bytes = NoisyJpeg(8000, 6000, 40, 90, 200, 20);
    return bytes;
}

class PagePicturesTest : public ::testing::Test {
  protected:
    TCollectionFixture Fx;
    THtmlViewer Viewer{10};

    // Writes through the host path but returns the path in the program's own form, for LoadJpeg
    // and for comparing with CurrentFile. The callers create the folder with mkpath first.
    std::string WritePhotograph(const QString& relative) {
        WriteBytes(Fx.HostPath(relative).toStdString(), Photograph());
        return Fx.PathText(relative);
    }
    // Asks by the source as the page spells it, for that is the name the document knows the
    // picture by. Where there is no resource, or none that converts to an image, the result is a
    // null QImage.
    QImage Resource(const QString& source) {
        return Viewer.document()
            ->resource(QTextDocument::ImageResource, QUrl(source))
            .value<QImage>();
    }
};

// QImage's own comparison takes pictures in different formats as unequal, so both are brought to
// RGB32 and only size and colours count.
bool SamePixels(const QImage& a, const QImage& b) {
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

TEST_F(PagePicturesTest, ALargePictureInASmallPageIsDecodedOffTheThreadAtItsShownSize) {
    struct TCase {
        const char* Attributes;
        QSize Shown;
    };
    // The photograph is 4:3, so one given side settles the other: width 800 gives 800 × 6000 /
    // 8000 = 600, and height 120 gives 120 × 8000 / 6000 = 160. With no size, or a percentage, the
    // picture is fitted into a square of kMaxPagePictureSide, which leaves three quarters of it as
    // the height.
    const TCase cases[] = {
        {"width=\"400\" height=\"300\"", QSize(400, 300)},
        {"width='800'", QSize(800, 600)},
        {"height=120", QSize(160, 120)},
        {"", QSize(kMaxPagePictureSide, kMaxPagePictureSide * 3 / 4)},
        {"width=\"50%\"", QSize(kMaxPagePictureSide, kMaxPagePictureSide * 3 / 4)},
    };
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Attributes);
        // A new picture and page name for each case, so that a picture left in the viewer by the
        // case before cannot pass for this one's result.
        const QString source = QStringLiteral("img/photo%1.jpg").arg(++n);
        QDir().mkpath(Fx.HostPath(QStringLiteral("HTML/img")));
        const std::string picture = WritePhotograph(QStringLiteral("HTML/") + source);
        const QString page = QStringLiteral("page%1.htm").arg(n);
        Fx.Write(QStringLiteral("HTML/") + page, "<p>before the picture</p><img src=\"" +
                                                     source.toStdString() + "\" " + c.Attributes +
                                                     "><p>after the picture</p>");

        Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/") + page));
        // The page is small, but its picture is not: both come at a later step.
        EXPECT_TRUE(Viewer.Loading());
        // The wait has to run the event loop, since the finished page comes back to the viewer
        // through it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Viewer.Loading(); }, 20000));
        EXPECT_TRUE(Viewer.toPlainText().contains(QStringLiteral("before the picture")));
        EXPECT_TRUE(Viewer.toPlainText().contains(QStringLiteral("after the picture")));

        const QImage shown = Resource(source);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.size(), c.Shown);
        EXPECT_TRUE(SamePixels(shown, LoadJpeg(picture, c.Shown)));
        // The comparison above would also hold if both pictures were wrong in the same way, so the
        // colour is checked on its own. The margin of 25 leaves room for the noise and the JPEG
        // loss.
        const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        EXPECT_NEAR(middle.red(), 40, 25);
        EXPECT_NEAR(middle.green(), 90, 25);
        EXPECT_NEAR(middle.blue(), 200, 25);
    }
}

TEST_F(PagePicturesTest, ALargePictureInALargePageAndADamagedOneLeaveTheText) {
    QDir().mkpath(Fx.HostPath(QStringLiteral("HTML/img")));
    const std::string picture = WritePhotograph(QStringLiteral("HTML/img/photo.jpg"));
    // The first half of the file still begins as a proper JPEG, so the damage shows up only when
    // the picture is decoded.
    Fx.Write(QStringLiteral("HTML/img/cut.jpg"), Photograph().substr(0, Photograph().size() / 2));
    Fx.WriteJpeg(QStringLiteral("HTML/img/small.jpg"), 16, 8, Qt::red);
    std::string page = "<p>first words</p><img src=\"img/cut.jpg\" width=300 height=200>"
                       "<img src=\"img/photo.jpg\" width=640 height=480>"
                       "<img src=\"img/small.jpg\">";
    // Each paragraph adds 207 bytes, until the page alone is too large to be read at once,
    // whatever its pictures are.
    while (page.size() <= THtmlViewer::kBackgroundBytes)
        page += "<p>" + std::string(200, 'x') + "</p>";
    page += "<p>last words</p>";
    Fx.Write(QStringLiteral("HTML/large.htm"), page);

    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/large.htm")));
    EXPECT_TRUE(Viewer.Loading());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Viewer.Loading(); }, 20000));
    EXPECT_TRUE(Viewer.toPlainText().contains(QStringLiteral("first words")));
    EXPECT_TRUE(Viewer.toPlainText().contains(QStringLiteral("last words")));

    const QImage photo = Resource(QStringLiteral("img/photo.jpg"));
    EXPECT_EQ(photo.size(), QSize(640, 480));
    EXPECT_TRUE(SamePixels(photo, LoadJpeg(picture, QSize(640, 480))));
    // The cut picture comes first in the page, yet it costs neither the text nor the two pictures
    // after it. The small one has no size in its tag and keeps its own 16 × 8.
    EXPECT_TRUE(Resource(QStringLiteral("img/cut.jpg")).isNull());
    EXPECT_EQ(Resource(QStringLiteral("img/small.jpg")).size(), QSize(16, 8));
}

// A PNG too large for Qt's own reading of a page (an RGB picture takes four
// bytes a pixel there, 196 MB here) is decoded to its shown size instead.
TEST_F(PagePicturesTest, ALargePngInAPageIsShownAtItsShownSize) {
    QDir().mkpath(Fx.HostPath(QStringLiteral("HTML/img")));
    {
        // The block frees this image, 7000 × 7000 × 3 = 147 million bytes, before the viewer
        // starts decoding.
        QImage picture(7000, 7000, QImage::Format_RGB888);
        picture.fill(QColor(40, 90, 200));
        ASSERT_TRUE(picture.save(Fx.HostPath(QStringLiteral("HTML/img/map.png")), "PNG"));
    }
    Fx.Write(QStringLiteral("HTML/map.htm"),
             "<p>before the map</p><img src=\"img/map.png\" width=700><p>after the map</p>");
    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/map.htm")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Viewer.Loading(); }, 20000));
    EXPECT_TRUE(Viewer.toPlainText().contains(QStringLiteral("after the map")));
    const QImage shown = Resource(QStringLiteral("img/map.png"));
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(700, 700));
    // PNG loses nothing and the picture is one plain colour, so scaling cannot change it and the
    // match is exact, unlike the JPEG cases.
    EXPECT_EQ(shown.pixelColor(350, 350), QColor(40, 90, 200));
}

// A large picture shown on its own (a picture link) is decoded on the worker
// too, at the bounded size, instead of nothing.
TEST_F(PagePicturesTest, ALargePictureShownOnItsOwnIsDecodedOffTheThreadAndBounded) {
    QDir().mkpath(Fx.HostPath(QStringLiteral("HTML")));
    const std::string picture = WritePhotograph(QStringLiteral("HTML/photo.jpg"));
    Fx.Write(QStringLiteral("HTML/link.htm"), "<p><a href=\"photo.jpg\">photo</a></p>");
    Viewer.LoadFromFile(Fx.PathText(QStringLiteral("HTML/link.htm")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Viewer.Loading(); }, 20000));
    // Stands in for a click on the link. The handler has run when the signal returns, so Loading
    // can be checked on the next line.
    Q_EMIT Viewer.anchorClicked(QUrl(QStringLiteral("photo.jpg")));
    EXPECT_TRUE(Viewer.Loading());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Viewer.Loading(); }, 20000));
    ASSERT_EQ(Viewer.CurrentFile(), picture);
    const QString html = Viewer.toHtml();
    bool found = false;
    // The test does not know which source name the viewer gives a picture shown on its own, so it
    // takes the names from the page's HTML. A name without an image is passed over, and found
    // makes sure that at least one had its picture.
    for (const TPagePictureReference& r : PagePictureReferences(html)) {
        const QImage shown = Resource(r.Source);
        if (shown.isNull())
            continue;
        found = true;
        EXPECT_EQ(shown.size(), QSize(kMaxPagePictureSide, kMaxPagePictureSide * 3 / 4));
    }
    EXPECT_TRUE(found);
}

TEST(PagePictureReferences, ReadsSourceAndPixelSizesAsQtReadsTheTags) {
    // Three of these count. The lone "<" opens no tag, the ">" inside the quoted alt does not
    // close one, and data-src, an empty src and a tag within a comment give no reference.
    const auto refs = PagePictureReferences(QStringLiteral(
        "<p>a < b</p><IMG SRC='one.jpg' WIDTH=10><img alt=\"x>y\" src=\"two.jpg\" height=\"7\"/>"
        "<img data-src=\"no.jpg\"><img src=\"\"><!-- <img src=\"c.jpg\"> -->"
        "<img src=three.jpg width=50% height=3>"));
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs[0].Source, QStringLiteral("one.jpg"));
    // A side that is missing or given in percent is 0, which PagePictureBound takes as not set.
    EXPECT_EQ(refs[0].Attributes, QSize(10, 0));
    EXPECT_EQ(refs[1].Source, QStringLiteral("two.jpg"));
    EXPECT_EQ(refs[1].Attributes, QSize(0, 7));
    EXPECT_EQ(refs[2].Source, QStringLiteral("three.jpg"));
    EXPECT_EQ(refs[2].Attributes, QSize(0, 3));
    // With neither side set the bound is the full square. One set side gives the other by the
    // picture's ratio: 100 × 6000 / 8000 = 75 and 30 × 8000 / 6000 = 40. With both set, each is
    // cut to the limit by itself and the ratio is not kept, so 9000 × 10 becomes 2048 × 10.
    EXPECT_EQ(PagePictureBound(QSize(0, 0), QSize(8000, 6000), 2048), QSize(2048, 2048));
    EXPECT_EQ(PagePictureBound(QSize(100, 0), QSize(8000, 6000), 2048), QSize(100, 75));
    EXPECT_EQ(PagePictureBound(QSize(0, 30), QSize(8000, 6000), 2048), QSize(40, 30));
    EXPECT_EQ(PagePictureBound(QSize(9000, 10), QSize(8000, 6000), 2048), QSize(2048, 10));
}

} // namespace
