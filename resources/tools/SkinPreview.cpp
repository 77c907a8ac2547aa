// Shows the artwork as the main window lays it out, with the player's own
// controls on the skin, and writes a picture of it:
//
//   skin_preview <file.png>
//
// Lets anyone look at the skin without a desktop (QT_QPA_PLATFORM=offscreen).
#include "controls/Gauge.h"
#include "controls/ImageSlider.h"
#include "controls/PlayerFonts.h"
#include "controls/SpeedButton.h"
#include "controls/UrlLabel.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <cmath>
#include <cstdio>

namespace {
// One button's place and state. kButtons fills it by position, so a field added or moved here
// shifts the values in the rows.
struct Place {
    const char* name;
    int left, top, width, height;
    int group;
    bool allowAllUp;
    bool down;
    bool enabled;
};

// The name is also the key main() hands to PlayerArt::GlyphStrip. The four mode buttons share
// group 4 and touch: 287 + 29 = 316, then 345 and 374; RepAllBtn is the one that is down.
const Place kButtons[] = {
    {"PauseBtn", 526, 20, 35, 18, 0, false, false, true},
    {"PlayBtn", 526, 38, 35, 28, 0, false, false, true},
    {"StopBtn", 526, 66, 35, 18, 0, false, false, true},
    {"PrevBtn", 511, 38, 15, 28, 0, false, false, true},
    {"NextBtn", 561, 38, 15, 28, 0, false, false, true},
    {"VolUpBtn", 245, 38, 27, 11, 0, false, false, true},
    {"VolNoBtn", 245, 49, 27, 11, 2, true, false, true},
    {"VolDownBtn", 245, 60, 27, 11, 0, false, false, true},
    {"RepeatBtn", 287, 61, 29, 21, 4, false, false, true},
    {"RepDiskBtn", 316, 61, 29, 21, 4, false, false, true},
    {"RepAllBtn", 345, 61, 29, 21, 4, false, true, true},
    {"RndBtn", 374, 61, 29, 21, 4, false, false, true},
    {"UpDateBtn", 417, 61, 29, 21, 0, false, false, true},
    {"CatBtn", 477, 17, 27, 11, 8, true, true, true},
    {"TxtBtn", 489, 5, 27, 11, 9, true, false, false},
    {"MinBtn", 585, 3, 16, 16, 0, false, false, true},
    {"ExitBtn", 603, 3, 16, 16, 0, false, false, true},
};

// The skin with the volume meter drawn over it, as the main window does.
class TSkinWindow : public QWidget {
  public:
    // The same 2.5 that main() gives the slider, whose range is 0 to 4; change both, or meter and
    // slider disagree.
    double VolumeLevel = 2.5;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, QImage(PlayerArt::SkinPicture()));
        for (int i = 0; i <= 24; ++i) {
            // The green grows with the row: at level 2.5 row 24 gives 50, so 140, and at level 4
            // it gives 80, so 170. The remainder keeps the channel within QColor's 0 to 255.
            const int g = static_cast<int>(VolumeLevel * 20 * i / 24);
            QColor colour(0, (g + 90) % 256, 70);
            // Six rows to a unit: at 2.5 rows 0 to 15 are lit and 16 to 24 dark; at 4 all 25 are
            // lit.
            if (i > static_cast<int>(VolumeLevel * 6))
                colour = QColor(0, 50, 50);
            p.setPen(colour);
            p.drawPoint(218, 62 - 2 * i);
            // The rows widen exponentially upwards: row 0 ends at 228 + 1 = 229, row 24 at 228 +
            // 43 = 271.
            const int end = 228 + static_cast<int>(std::pow(1.17, i));
            p.drawLine(220, 60 - 2 * i, end - 1, 62 - 2 * i);
        }
    }
};

QLabel* Label(QWidget* parent, int x, int y, int w, int h, const QString& text, int pixels,
              const QColor& colour, Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, h);
    label->setFont(PixelFont(QStringLiteral("Liberation Sans"), pixels));
    // A copy: the colour takes effect once it is set back. QLabel draws its text with the
    // WindowText role.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}
} // namespace

int main(int argc, char** argv) {
    // Built before the arguments are counted: QApplication takes Qt's own options, such as
    // -platform, out of argc and argv, which leaves the file name in argv[1].
    QApplication app(argc, argv);
    InitPlayerResources();
    if (argc < 2) {
        std::fprintf(stderr, "usage: skin_preview <file.png>\n");
        return 2;
    }
    // On the stack and after app, so it is destroyed first and takes the children made with new
    // along.
    TSkinWindow window;
    window.resize(625, 92);
    const QColor teal(2, 162, 138);
    Label(&window, 26, 44, 40, 13, QStringLiteral("Playing"), 11, teal, Qt::AlignLeft);
    Label(&window, 92, 44, 42, 13, QStringLiteral("00:04:37"), 11, teal, Qt::AlignLeft);
    Label(&window, 166, 44, 42, 13, QStringLiteral("00:01:52"), 11, teal, Qt::AlignLeft);
    Label(&window, 54, 24, 155, 13, QStringLiteral("Group 1\\Track 03"), 9, teal, Qt::AlignHCenter);
    Label(&window, 54, 14, 39, 13, QStringLiteral("v. 1.00"), 9, QColor(2, 196, 167),
          Qt::AlignHCenter);
    auto* url = new TURLLabel(&window);
    url->setGeometry(102, 12, 65, 14);
    url->setFont(PixelFont(QStringLiteral("Liberation Sans"), 11));
    url->setText(QStringLiteral("www.velmor.ru"));

    auto* gauge = new TMyGauge(&window);
    gauge->setGeometry(10, 75, 260, 3);
    gauge->SetBorderStyle(gbsNone);
    gauge->SetShowText(false);
    gauge->SetForeColor(QColor(198, 0, 0));
    gauge->SetBackColor(QColor(254, 232, 206));
    // The figures of the two time labels in seconds: 4:37 is 277 and 1:52 is 112.
    gauge->SetMaxValue(277);
    gauge->SetProgress(112);

    auto* slider = new TImageSlider(&window);
    slider->SetThumbPicture(QImage(PlayerArt::SliderThumb()));
    slider->SetSliderMinValue(0);
    slider->SetSliderMaxValue(4);
    slider->SetThumbTrack(292, 415, 45);
    slider->SetSliderPosValue(2.5);

    for (const Place& b : kButtons) {
        auto* button = new TMyFlatSpeedButton(&window);
        button->setGeometry(b.left, b.top, b.width, b.height);
        button->SetGlyph(QImage(PlayerArt::GlyphStrip(QString::fromLatin1(b.name))));
        // The strips are three cells wide whatever their shape.
        button->SetNumGlyphs(3);
        button->SetGroupIndex(b.group);
        button->SetAllowAllUp(b.allowAllUp);
        button->SetDown(b.down);
        button->SetEnabled(b.enabled);
    }
    window.show();
    QImage shot(window.size(), QImage::Format_RGB32);
    // render() paints the window and its children at once, so no event loop has to be started.
    window.render(&shot);
    if (!shot.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "skin_preview: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
