// Draws the player's artwork: the main window's skin, a three-cell glyph
// strip for each of its buttons (normal, disabled, pressed or down), the
// volume slider's thumb, the cursors, the media window's start picture and
// the application icon (PNG at the desktop's sizes, and SVG).
//
//   draw_artwork <resources folder> [--preview file.png]
//
// The strips are drawn on top of the skin they sit on, so their edges are
// smooth; the bottom-left pixel of each strip carries the mask colour, which
// the button leaves transparent.
#include "resources/SkinRegion.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <cmath>
#include <cstdio>

namespace {
const QColor kTeal(2, 162, 138);
const QColor kTealLight(96, 236, 204);
const QColor kCream(254, 232, 206);
// Fills the skin before the clip is set, so it remains wherever SkinRegion does not reach.
const QColor kTransparent(0, 31, 31);
const QColor kMask(255, 0, 255);

// Takes the colour by value, so the shared constants keep their full opacity. Alpha runs from 0
// (clear) to 255 (solid).
QColor Alpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// Chooses the face's outline and corner radius and where the lamp of a latching button sits.
// DrawSkin also uses it to find the buttons that need a dark bed drawn under them.
enum class Style { Transport, Small, Mode, Round };
enum class Icon {
    Play,
    Pause,
    Stop,
    Prev,
    Next,
    VolUp,
    Mute,
    VolDown,
    RepeatOne,
    RepeatGroup,
    RepeatAll,
    Random,
    Update,
    Catalog,
    Info,
    Minimize,
    Exit
};

// One button as both DrawSkin and DrawStrip see it. The rectangle is in skin pixels: its size is
// the size of one strip cell, and its place is where the background of the strip is cut from the
// skin. The name becomes the strip's file name, and latching adds the lamp.
struct ButtonArt {
    const char* name;
    QRect rect;
    Icon icon;
    Style style;
    bool latching;
};

// The transport buttons abut: Pause ends at row 38 where Play begins, and Play ends at 66 where
// Stop begins. The beds of the Transport and Round buttons follow this table, but the wells around
// the Small and Mode buttons are written out as numbers in DrawSkin, so moving one of those
// buttons means moving its well too.
const ButtonArt kButtons[] = {
    {"PauseBtn", {526, 20, 35, 18}, Icon::Pause, Style::Transport, false},
    {"PlayBtn", {526, 38, 35, 28}, Icon::Play, Style::Transport, false},
    {"StopBtn", {526, 66, 35, 18}, Icon::Stop, Style::Transport, false},
    {"PrevBtn", {511, 38, 15, 28}, Icon::Prev, Style::Transport, false},
    {"NextBtn", {561, 38, 15, 28}, Icon::Next, Style::Transport, false},
    {"VolUpBtn", {245, 38, 27, 11}, Icon::VolUp, Style::Small, false},
    {"VolNoBtn", {245, 49, 27, 11}, Icon::Mute, Style::Small, true},
    {"VolDownBtn", {245, 60, 27, 11}, Icon::VolDown, Style::Small, false},
    {"RepeatBtn", {287, 61, 29, 21}, Icon::RepeatOne, Style::Mode, true},
    {"RepDiskBtn", {316, 61, 29, 21}, Icon::RepeatGroup, Style::Mode, true},
    {"RepAllBtn", {345, 61, 29, 21}, Icon::RepeatAll, Style::Mode, true},
    {"RndBtn", {374, 61, 29, 21}, Icon::Random, Style::Mode, true},
    {"UpDateBtn", {417, 61, 29, 21}, Icon::Update, Style::Mode, false},
    {"CatBtn", {477, 17, 27, 11}, Icon::Catalog, Style::Small, true},
    {"TxtBtn", {489, 5, 27, 11}, Icon::Info, Style::Small, true},
    {"MinBtn", {585, 3, 16, 16}, Icon::Minimize, Style::Round, false},
    {"ExitBtn", {603, 3, 16, 16}, Icon::Exit, Style::Round, false},
};

QFont PixelFont(int pixels, bool bold, const char* family = "DejaVu Sans") {
    QFont font(QString::fromLatin1(family));
    // Sized in pixels, not points, so the lettering does not grow or shrink with the screen's
    // resolution.
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// A small pseudo-random sequence, so the brushed texture is the same on
// every run.
unsigned Noise(unsigned n) {
    // Unsigned arithmetic wraps on overflow by definition, so the result is the same everywhere.
    // The final mask keeps 31 bits. For n = 0 only the last constant remains, 1376312589.
    n = (n << 13) ^ n;
    return (n * (n * n * 15731u + 789221u) + 1376312589u) & 0x7fffffffu;
}

// A recess cut into the body: a light lip below, a dark rim, a dark floor.
void Well(QPainter& p, const QRectF& r, qreal radius, const QColor& top, const QColor& bottom) {
    // The caller's pen and brush come back at the end, so a well can be drawn between other shapes
    // without disturbing them.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Alpha(kCream, 40));
    // The same shape one pixel lower. The rim painted next covers all of it but the bottom edge,
    // which stays as the light lip.
    p.drawRoundedRect(r.translated(0, 1), radius, radius);
    p.setBrush(QColor(0, 0, 0, 170));
    p.drawRoundedRect(r, radius, radius);
    QLinearGradient floor(r.topLeft(), r.bottomLeft());
    floor.setColorAt(0, top);
    floor.setColorAt(1, bottom);
    p.setBrush(floor);
    // Inset by one pixel so the rim shows around it. The radius shrinks by the same pixel to keep
    // the rim even in the corners, and stops at 0 for a radius below 1.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), std::max(radius - 1, 0.0),
                      std::max(radius - 1, 0.0));
    p.restore();
}

void Dots(QPainter& p, int left, int top, int columns, int rows, int step) {
    p.save();
    p.setPen(Qt::NoPen);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            // The half pixel puts the dot's centre in the middle of a pixel. Eight columns from
            // 456 with step 4 have their centres at 456.5 to 484.5.
            const QPointF c(left + i * step + 0.5, top + j * step + 0.5);
            p.setBrush(Alpha(kCream, 30));
            // The light ellipse lies 0.8 lower and is drawn first, so only its lower edge shows
            // below the dark hole.
            p.drawEllipse(c + QPointF(0, 0.8), 1.1, 1.1);
            p.setBrush(QColor(0, 0, 0, 200));
            p.drawEllipse(c, 1.1, 1.1);
        }
    p.restore();
}

// Draws a disc of radius r around c. The rings are fractions of r, so the emblem fits the small
// display, the start picture and the icon alike; the pen widths are fixed and change only with the
// painter's own scale.
void DiscEmblem(QPainter& p, QPointF c, qreal r) {
    p.save();
    // The gradient runs round the centre, starting at 60 degrees. Its first and last stops have
    // the same colour, or a hard seam would show where the turn closes.
    QConicalGradient shine(c, 60);
    shine.setColorAt(0.00, QColor(20, 110, 98));
    shine.setColorAt(0.15, QColor(150, 235, 215));
    shine.setColorAt(0.30, QColor(18, 92, 84));
    shine.setColorAt(0.55, QColor(2, 162, 138));
    shine.setColorAt(0.65, QColor(240, 220, 190));
    shine.setColorAt(0.80, QColor(16, 84, 78));
    shine.setColorAt(1.00, QColor(20, 110, 98));
    p.setPen(QPen(QColor(0, 0, 0, 200), 1));
    p.setBrush(shine);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(Alpha(kCream, 70), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.72, r * 0.72);
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    p.setBrush(QColor(30, 44, 46));
    p.drawEllipse(c, r * 0.34, r * 0.34);
    p.setBrush(QColor(4, 10, 12));
    p.drawEllipse(c, r * 0.14, r * 0.14);
    p.restore();
}

QImage DrawSkin() {
    // RGB32 has no alpha channel: the area outside the window's shape is marked by its colour
    // alone.
    QImage skin(625, 92, QImage::Format_RGB32);
    skin.fill(kTransparent);
    QPainter p(&skin);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Set after the fill and before the first drawing. Everything below may then run over the
    // corners without touching the pixels outside the shape.
    p.setClipRegion(PlayerArt::SkinRegion());

    // The body: dark brushed metal, lighter at the top.
    QLinearGradient body(0, 0, 0, 92);
    body.setColorAt(0.0, QColor(58, 72, 76));
    body.setColorAt(0.45, QColor(36, 47, 51));
    body.setColorAt(1.0, QColor(20, 28, 31));
    p.fillRect(skin.rect(), body);
    for (int y = 0; y < 92; ++y)
        for (int x = 0; x < 625; x += 25) {
            // Each row is cut into 25 runs of 25 pixels, each lightened by an alpha of 0 to 8.
            // Since x stays below 977, no two runs share a seed. The first run has seed 0, and
            // 1376312589 % 9 is 0, so it stays as it is.
            const int alpha = static_cast<int>(Noise(y * 977 + x) % 9);
            p.fillRect(QRectF(x, y, 25, 1), QColor(255, 255, 255, alpha));
        }
    // The middle plate lies a little lower than the two shoulders.
    QLinearGradient middle(0, 3, 0, 92);
    middle.setColorAt(0, QColor(30, 40, 44));
    middle.setColorAt(1, QColor(17, 24, 27));
    // The plate covers columns 275 to 490, the stretch between the two shoulders of SkinRegion.
    // The dark top and left edges and the light right edge that follow make it look sunk.
    p.fillRect(QRect(275, 3, 216, 88), middle);
    p.fillRect(QRect(275, 3, 216, 1), QColor(0, 0, 0, 140));
    p.fillRect(QRect(275, 4, 216, 1), QColor(0, 0, 0, 60));
    p.fillRect(QRect(275, 3, 1, 88), QColor(0, 0, 0, 110));
    p.fillRect(QRect(490, 3, 1, 88), Alpha(kCream, 35));

    // Rims: light on the top and left, dark on the bottom and right.
    p.fillRect(QRect(2, 1, 263, 1), Alpha(kCream, 90));
    // The rims trace the rectangles of SkinRegion: row 1 has 263 pixels from 2 and 129 from 494,
    // row 2 has 274 from 1 and 133 from 491. A change to the region needs the same change here, or
    // the rims are clipped or float inside the body.
    p.fillRect(QRect(494, 1, 129, 1), Alpha(kCream, 90));
    p.fillRect(QRect(1, 2, 274, 1), Alpha(kCream, 35));
    p.fillRect(QRect(491, 2, 133, 1), Alpha(kCream, 35));
    // Column 0 belongs to the shape only from row 4 on. The short piece after it covers rows 2 and
    // 3, where the shape begins at column 1.
    p.fillRect(QRect(0, 4, 1, 87), Alpha(kCream, 50));
    p.fillRect(QRect(1, 2, 1, 2), Alpha(kCream, 50));
    p.fillRect(QRect(0, 90, 625, 1), QColor(0, 0, 0, 150));
    p.fillRect(QRect(0, 89, 625, 1), QColor(0, 0, 0, 60));
    p.fillRect(QRect(624, 4, 1, 87), QColor(0, 0, 0, 120));

    // The display: version, web address, file, state and times.
    Well(p, QRectF(7, 6, 207, 61), 5, QColor(12, 27, 29), QColor(5, 13, 15));
    // Every second row from 8 to 64 is darkened a little, which gives the display its fine line
    // pattern.
    for (int y = 8; y < 66; y += 2)
        p.fillRect(QRectF(9, y, 203, 1), QColor(0, 0, 0, 22));
    // With radius 13 the disc spans rows 10.5 to 36.5 and so stays above the dividing line at row
    // 40.
    DiscEmblem(p, QPointF(30, 23.5), 13);
    p.fillRect(QRectF(12, 40, 198, 1), Alpha(kTeal, 60));
    p.fillRect(QRectF(12, 41, 198, 1), QColor(0, 0, 0, 90));
    {
        // Small pictograms in front of the state, the length and the position.
        p.save();
        p.setPen(QPen(Alpha(kTeal, 140), 1.1));
        // The triangle and the clock are outlines only. The brush is set again just before the
        // arrowhead, which is the one filled sign.
        p.setBrush(Qt::NoBrush);
        QPolygonF state;
        state << QPointF(15.5, 46.5) << QPointF(15.5, 55) << QPointF(21.5, 50.75);
        p.drawPolygon(state);
        p.drawEllipse(QPointF(82.5, 50.5), 4, 4);
        // The two hands start at the circle's centre and end inside its radius of 4.
        p.drawLine(QPointF(82.5, 50.5), QPointF(82.5, 47.8));
        p.drawLine(QPointF(82.5, 50.5), QPointF(84.6, 51.6));
        p.drawLine(QPointF(151, 46.5), QPointF(151, 55));
        QPolygonF head;
        head << QPointF(153, 47.5) << QPointF(153, 54) << QPointF(157.5, 50.75);
        p.setBrush(Alpha(kTeal, 120));
        p.drawPolygon(head);
        p.restore();
    }
    // Caption row below the times.
    p.setFont(PixelFont(7, true));
    p.setPen(Alpha(kTeal, 120));
    p.drawText(QRectF(26, 58, 60, 8), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("STATE"));
    p.drawText(QRectF(92, 58, 60, 8), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("LENGTH"));
    p.drawText(QRectF(166, 58, 60, 8), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("POSITION"));

    // The volume column: the meter is drawn over it by the window.
    Well(p, QRectF(215, 6, 59, 67), 4, QColor(9, 20, 22), QColor(4, 11, 13));
    // The well leaves room for what MeterLine computes: its longest line, number 24, ends before x
    // 271, and the well reaches to 274. The lines beside the button wells end at 234 or earlier,
    // clear of those wells at 244.
    p.setFont(PixelFont(7, true));
    p.setPen(Alpha(kTeal, 130));
    // Placed from row 64 on, below the meter's lowest row, 62.
    p.drawText(QRectF(219, 64, 30, 8), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VOL"));
    for (int i = 0; i < 3; ++i)
        Well(p, QRectF(244, 37 + 11 * i, 29, 13), 3, QColor(6, 14, 16), QColor(6, 14, 16));

    // The seek bar's slot with a time scale under it.
    Well(p, QRectF(8, 72, 265, 9), 3.5, QColor(4, 10, 12), QColor(8, 18, 20));
    // Eleven marks 25.9 apart run from x 10 to 269, within the slot above them. Marks 0, 5 and 10
    // are the longer and stronger ones.
    for (int k = 0; k <= 10; ++k) {
        const qreal x = 10 + k * 25.9;
        const bool major = k % 5 == 0;
        p.fillRect(QRectF(x, 83, 1, major ? 4 : 2), Alpha(kTeal, major ? 150 : 90));
    }

    // The middle plate: name, volume slider, play modes.
    p.setFont(PixelFont(8, true));
    p.setPen(Alpha(kCream, 170));
    {
        QFont spaced = PixelFont(8, true);
        // Letter spacing belongs to this local font; the plain font set afterwards ends its
        // effect.
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, 2.2);
        p.setFont(spaced);
        p.drawText(QPointF(290, 15), QStringLiteral("VELMOR"));
    }
    p.setFont(PixelFont(17, true));
    p.setPen(QColor(0, 0, 0, 160));
    // The dark copy goes down first, one pixel right and below, and the teal text covers it except
    // for that edge. With a point instead of a rectangle, drawText takes the point as the left end
    // of the baseline.
    p.drawText(QPointF(290, 33), QStringLiteral("mp3 player"));
    p.setPen(kTeal);
    p.drawText(QPointF(289, 32), QStringLiteral("mp3 player"));
    {
        QLinearGradient line(289, 0, 470, 0);
        line.setColorAt(0, Alpha(kTeal, 160));
        // Alpha 0 at x 470, exactly where the line ends (289 + 181), so it fades out without a
        // visible stop.
        line.setColorAt(1, Alpha(kTeal, 0));
        p.fillRect(QRectF(289, 36, 181, 1), line);
    }
    // The slider's wedge: the louder, the taller.
    {
        QPolygonF wedge;
        // The wedge rises from 2 pixels high at the left to 11 at the right, on a level base at
        // 57.5.
        wedge << QPointF(297, 55.5) << QPointF(435, 46.5) << QPointF(435, 57.5)
              << QPointF(297, 57.5);
        p.setPen(Qt::NoPen);
        p.setBrush(Alpha(kCream, 35));
        // The same light lip as in Well, done by hand because Well draws only rounded rectangles.
        p.drawPolygon(wedge.translated(0, 1));
        p.setBrush(QColor(0, 0, 0, 190));
        p.drawPolygon(wedge);
        QLinearGradient fill(297, 0, 435, 0);
        fill.setColorAt(0, QColor(8, 40, 38));
        fill.setColorAt(1, QColor(2, 130, 112));
        QPolygonF inner;
        inner << QPointF(299, 56) << QPointF(434, 48) << QPointF(434, 56.5) << QPointF(299, 56.5);
        p.setBrush(fill);
        p.drawPolygon(inner);
        // Five marks 30.75 apart, from 303.5 to 426.5. The thumb is 24 wide, so its centre is over
        // the middle mark, 365, when its left edge is at 353.
        for (int k = 0; k <= 4; ++k)
            p.fillRect(QRectF(303.5 + k * 30.75, 42, 1, 2), Alpha(kCream, 110));
    }
    // Holds the four mode buttons, which span columns 287 to 402 and rows 61 to 81, with a margin
    // of 3 pixels at the left and right. The next well does the same for UpDateBtn; the two small
    // ones after it leave a margin of 1.
    Well(p, QRectF(284, 58, 122, 28), 4, QColor(8, 16, 18), QColor(12, 22, 24));
    Well(p, QRectF(414, 58, 35, 28), 4, QColor(8, 16, 18), QColor(12, 22, 24));
    Well(p, QRectF(476, 16, 29, 13), 3, QColor(6, 14, 16), QColor(6, 14, 16));
    Well(p, QRectF(488, 4, 29, 13), 3, QColor(6, 14, 16), QColor(6, 14, 16));
    Dots(p, 456, 40, 8, 12, 4);

    // The transport pad.
    {
        // The centre of PlayBtn: 526 + 35 / 2 and 38 + 28 / 2. If the transport buttons move in
        // the table, this point has to move with them.
        const QPointF c(543.5, 52);
        p.setPen(Qt::NoPen);
        p.setBrush(Alpha(kCream, 40));
        p.drawEllipse(c + QPointF(0, 1), 37, 37);
        p.setBrush(QColor(0, 0, 0, 190));
        p.drawEllipse(c, 37, 37);
        // The gradient's centre lies up and to the left of the dish's, so the light seems to fall
        // from there.
        QRadialGradient dish(c + QPointF(-10, -14), 50);
        dish.setColorAt(0, QColor(40, 54, 58));
        dish.setColorAt(1, QColor(10, 17, 19));
        p.setBrush(dish);
        p.drawEllipse(c, 36, 36);
        p.setPen(QPen(Alpha(kTeal, 90), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 33.5, 33.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 150));
        // These dark beds become part of the skin, and DrawStrip copies them into the strips as
        // the ground under each face. They are therefore drawn before any strip is cut.
        for (const ButtonArt& b : kButtons)
            if (b.style == Style::Transport)
                p.drawRoundedRect(QRectF(b.rect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    for (const ButtonArt& b : kButtons)
        if (b.style == Style::Round) {
            // The same light edge and dark bed for the round buttons: the light ellipse is one
            // pixel lower and the dark one covers the rest of it.
            p.setPen(Qt::NoPen);
            p.setBrush(Alpha(kCream, 40));
            p.drawEllipse(QRectF(b.rect).translated(0, 1));
            p.setBrush(QColor(0, 0, 0, 170));
            p.drawEllipse(QRectF(b.rect));
        }
    Dots(p, 589, 30, 4, 14, 4);
    return skin;
}

// --- Glyphs -------------------------------------------------------------

enum Face { Normal = 0, Disabled = 1, Pressed = 2 };

// Here x is the left edge and cy the middle height; the shape is 4.6 wide and 7.6 high. It is
// drawn with whatever pen and brush the caller has set.
void Speaker(QPainter& p, qreal x, qreal cy) {
    QPolygonF cone;
    cone << QPointF(x, cy - 1.6) << QPointF(x + 2, cy - 1.6) << QPointF(x + 4.6, cy - 3.8)
         << QPointF(x + 4.6, cy + 3.8) << QPointF(x + 2, cy + 1.6) << QPointF(x, cy + 1.6);
    p.drawPolygon(cone);
}

// A closed loop with a short gap at the top, closed by an arrowhead.
void LoopArrow(QPainter& p, const QRectF& loop, const QColor& colour) {
    p.save();
    // Without this the open path would be filled and the loop would come out as a solid shape.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    // Half the height, so both ends are half circles. The loop must be at least as wide as it is
    // high; DrawIcon passes 18 by 10, which gives 5.
    const qreal r = loop.height() / 2;
    const qreal cx = loop.center().x();
    QPainterPath path;
    path.moveTo(cx - 1, loop.top());
    path.lineTo(loop.left() + r, loop.top());
    // Qt counts angles in degrees counterclockwise from three o'clock. Starting at 90, the top, a
    // sweep of 180 runs down the left side; the second arc starts at 270, the bottom, and climbs
    // the right side.
    path.arcTo(QRectF(loop.left(), loop.top(), 2 * r, 2 * r), 90, 180);
    path.lineTo(loop.right() - r, loop.bottom());
    path.arcTo(QRectF(loop.right() - 2 * r, loop.top(), 2 * r, 2 * r), 270, 180);
    path.lineTo(cx + 4.5, loop.top());
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPolygonF head;
    // The line stops at cx + 4.5, hidden under the head, which spans cx + 1 to cx + 4.8 and points
    // left. What stays open is the 2 pixels between the tip and the start of the path at cx - 1.
    const QPointF tip(cx + 1, loop.top());
    head << tip << tip + QPointF(3.8, -2.6) << tip + QPointF(3.8, 2.6);
    p.drawPolygon(head);
    p.restore();
}

// Draws one symbol placed by the centre or the top edge of r, so shifting r shifts the whole
// symbol. The painter comes back with a changed pen, brush and perhaps font; DrawStrip restores
// them after each face, and the glow has a painter of its own.
void DrawIcon(QPainter& p, Icon icon, const QRectF& r, const QColor& colour) {
    const QPointF c = r.center();
    // Filled shapes are the starting state. A case that draws strokes sets its own pen, and clears
    // the brush where an outline must stay hollow.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const QPen line(colour, 1.6, Qt::SolidLine, Qt::RoundCap);
    switch (icon) {
    case Icon::Play: {
        QPolygonF t;
        // The tip reaches further from the centre than the base, 7 against 4.5, which brings the
        // triangle's centre of mass close to the middle of the button.
        t << c + QPointF(-4.5, -6.5) << c + QPointF(-4.5, 6.5) << c + QPointF(7, 0);
        p.drawPolygon(t);
        break;
    }
    case Icon::Pause:
        p.drawRoundedRect(QRectF(c.x() - 5, c.y() - 4, 3.5, 8), 0.8, 0.8);
        p.drawRoundedRect(QRectF(c.x() + 1.5, c.y() - 4, 3.5, 8), 0.8, 0.8);
        break;
    case Icon::Stop:
        p.drawRoundedRect(QRectF(c.x() - 4, c.y() - 4, 8, 8), 1, 1);
        break;
    case Icon::Prev: {
        // Prev and Next are mirror images about the centre; a change to one needs the opposite
        // sign in the other.
        p.drawRect(QRectF(c.x() - 4, c.y() - 4.5, 1.6, 9));
        QPolygonF t;
        t << c + QPointF(-2.2, 0) << c + QPointF(4, -4.5) << c + QPointF(4, 4.5);
        p.drawPolygon(t);
        break;
    }
    case Icon::Next: {
        p.drawRect(QRectF(c.x() + 2.4, c.y() - 4.5, 1.6, 9));
        QPolygonF t;
        t << c + QPointF(2.2, 0) << c + QPointF(-4, -4.5) << c + QPointF(-4, 4.5);
        p.drawPolygon(t);
        break;
    }
    case Icon::VolUp:
    case Icon::VolDown:
    case Icon::Mute: {
        // The speaker takes the left half, from -7.5 to -2.9, and the sign stands around +3.5: a
        // cross for mute, a bar for down, and the same bar with an upright for up.
        Speaker(p, c.x() - 7.5, c.y());
        p.setPen(QPen(colour, 1.3, Qt::SolidLine, Qt::RoundCap));
        const qreal x = c.x() + 3.5;
        if (icon == Icon::Mute) {
            p.drawLine(QPointF(x - 2.2, c.y() - 2.2), QPointF(x + 2.2, c.y() + 2.2));
            p.drawLine(QPointF(x - 2.2, c.y() + 2.2), QPointF(x + 2.2, c.y() - 2.2));
        } else {
            p.drawLine(QPointF(x - 2.8, c.y()), QPointF(x + 2.8, c.y()));
            if (icon == Icon::VolUp)
                p.drawLine(QPointF(x, c.y() - 2.8), QPointF(x, c.y() + 2.8));
        }
        break;
    }
    case Icon::RepeatOne:
    case Icon::RepeatGroup:
    case Icon::RepeatAll: {
        // Measured from the top, not the centre: in a cell 21 high the loop ends at 13.5, which
        // leaves the lamp its place from row 16 on.
        const QRectF loop(c.x() - 9, r.top() + 3.5, 18, 10);
        LoopArrow(p, loop, colour);
        if (icon == Icon::RepeatGroup) {
            p.setPen(QPen(colour, 1.1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(c.x(), loop.center().y()), 2.6, 2.6);
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawEllipse(QPointF(c.x(), loop.center().y()), 0.8, 0.8);
        } else {
            // Text is drawn with the pen, and LoopArrow has restored the empty one; without this
            // line no text would appear.
            p.setPen(colour);
            // Three letters have to fit inside the loop of 18 pixels, hence the smaller size for
            // them.
            p.setFont(PixelFont(icon == Icon::RepeatOne ? 8 : 6, true));
            p.drawText(loop.adjusted(0, 0, 0, 0.5), Qt::AlignCenter,
                       icon == Icon::RepeatOne ? QStringLiteral("1") : QStringLiteral("ALL"));
        }
        break;
    }
    case Icon::Random: {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::RoundCap));
        const qreal top = r.top() + 4.5, bottom = r.top() + 12.5;
        QPainterPath a, b;
        a.moveTo(c.x() - 9, bottom);
        // The control points lie level with the ends, so the curve leaves and arrives horizontally
        // and meets its arrowhead straight. The second curve is the same one upside down.
        a.cubicTo(c.x() - 2, bottom, c.x() + 1, top, c.x() + 6, top);
        b.moveTo(c.x() - 9, top);
        b.cubicTo(c.x() - 2, top, c.x() + 1, bottom, c.x() + 6, bottom);
        p.drawPath(a);
        p.drawPath(b);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        for (qreal y : {top, bottom}) {
            QPolygonF head;
            // The head's base at 5.5 covers the curve's end at 6, so no round line cap shows.
            head << QPointF(c.x() + 9.5, y) << QPointF(c.x() + 5.5, y - 2.8)
                 << QPointF(c.x() + 5.5, y + 2.8);
            p.drawPolygon(head);
        }
        break;
    }
    case Icon::Update: {
        // A globe: the circle, a narrow ellipse as meridian, the equator and two parallels. At a
        // height of 3 in a circle of radius 6 the half width is the root of 27, about 5.2, so the
        // parallels end on the rim.
        const QPointF g(c.x(), r.top() + 9.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, 1.2));
        p.drawEllipse(g, 6, 6);
        p.drawEllipse(g, 2.6, 6);
        p.drawLine(g + QPointF(-6, 0), g + QPointF(6, 0));
        p.setPen(QPen(colour, 0.9));
        p.drawLine(g + QPointF(-5.2, -3), g + QPointF(5.2, -3));
        p.drawLine(g + QPointF(-5.2, 3), g + QPointF(5.2, 3));
        break;
    }
    case Icon::Catalog:
        // Three rows 3 pixels apart, each a small square with a bar after it.
        for (int i = -1; i <= 1; ++i) {
            p.drawRect(QRectF(c.x() - 4, c.y() + 3 * i - 0.75, 1.5, 1.5));
            p.drawRect(QRectF(c.x() - 1.5, c.y() + 3 * i - 0.6, 7, 1.2));
        }
        break;
    case Icon::Info:
        // The letter i in four pieces: the dot, the stem, and the short strokes at its top left
        // and at its foot.
        p.drawEllipse(QPointF(c.x() + 1, c.y() - 3.3), 1.1, 1.1);
        p.drawRect(QRectF(c.x() + 0.2, c.y() - 1.2, 1.7, 5.2));
        p.drawRect(QRectF(c.x() - 1.0, c.y() - 1.2, 1.4, 1.1));
        p.drawRect(QRectF(c.x() - 1.0, c.y() + 3.1, 4.2, 1.0));
        break;
    case Icon::Minimize:
        p.setPen(line);
        p.drawLine(QPointF(c.x() - 3.2, c.y() + 2.5), QPointF(c.x() + 3.2, c.y() + 2.5));
        break;
    case Icon::Exit:
        p.setPen(line);
        p.drawLine(c + QPointF(-3, -3), c + QPointF(3, 3));
        p.drawLine(c + QPointF(-3, 3), c + QPointF(3, -3));
        break;
    }
}

// Paints one state of a button into a cell whose corner is at the origin; DrawStrip moves the
// painter to the right cell. The order is back to front: body, edge light, lamp, glow, symbol.
void DrawFace(QPainter& p, const ButtonArt& b, Face face) {
    const QRectF cell(0, 0, b.rect.width(), b.rect.height());
    // With a pen one pixel wide, the half pixel puts the outline exactly on the outermost pixels
    // instead of smearing it over two.
    const QRectF body = cell.adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = b.style == Style::Transport ? 4 : b.style == Style::Mode ? 3.5 : 2.5;
    QColor top, bottom, icon;
    switch (face) {
    case Normal:
        top = QColor(70, 88, 92);
        bottom = QColor(32, 43, 47);
        icon = kTeal;
        break;
    case Disabled:
        top = QColor(46, 56, 59);
        bottom = QColor(34, 42, 45);
        icon = QColor(76, 94, 96);
        break;
    case Pressed:
        // Dark above and lighter below, the reverse of the normal face, so the button looks pushed
        // in.
        top = QColor(12, 21, 24);
        bottom = QColor(30, 44, 48);
        icon = kTealLight;
        break;
    }
    QLinearGradient fill(0, 0, 0, cell.height());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(QPen(QColor(0, 0, 0, face == Disabled ? 150 : 220), 1));
    p.setBrush(fill);
    if (b.style == Style::Round)
        p.drawEllipse(body);
    else
        p.drawRoundedRect(body, radius, radius);
    // Light catches the upper edge of a raised face; a pressed one is shaded.
    p.setBrush(Qt::NoBrush);
    // A disabled face gets neither the light nor the shade and so looks flat.
    if (face == Normal) {
        p.setPen(QPen(Alpha(kCream, 70), 1));
        // Here drawArc counts in sixteenths of a degree: from 30 degrees over 120 is the upper
        // part of the circle.
        if (b.style == Style::Round)
            p.drawArc(body.adjusted(1, 1, -1, -1), 30 * 16, 120 * 16);
        else
            p.drawLine(QPointF(radius + 0.5, 1.5), QPointF(cell.width() - radius - 0.5, 1.5));
    } else if (face == Pressed) {
        p.setPen(QPen(QColor(0, 0, 0, 110), 1));
        if (b.style == Style::Round)
            p.drawArc(body.adjusted(1, 1, -1, -1), 20 * 16, 140 * 16);
        else
            p.drawLine(QPointF(radius + 0.5, 1.5), QPointF(cell.width() - radius - 0.5, 1.5));
    }

    QRectF iconArea = cell;
    // Only the symbol moves when pressed, half a pixel right and one down; the outline stays in
    // place.
    if (face == Pressed)
        iconArea.translate(0.5, 1);
    if (b.latching) {
        // A little lamp that lights while the button is down.
        const bool lit = face == Pressed;
        // Mode buttons have the lamp below the symbol, in a cell 21 high from 16 to 17.8. Small
        // ones have it at the left edge, from 3 to 5.2.
        QRectF lamp = b.style == Style::Mode
                          ? QRectF(cell.center().x() - 4, cell.height() - 5, 8, 1.8)
                          : QRectF(3, cell.center().y() - 1.5, 2.2, 3);
        // Moving the left edge by 3 moves the centre by 1.5. In a cell 27 wide the speaker then
        // starts at 7.5, clear of the lamp.
        if (b.style == Style::Small)
            iconArea.adjust(3, 0, 0, 0);
        // The halo is larger than the lamp by 1.2 on each side and is drawn first, so the lamp
        // stays sharp on top of it.
        if (lit) {
            p.setPen(Qt::NoPen);
            p.setBrush(Alpha(kTealLight, 90));
            p.drawRoundedRect(lamp.adjusted(-1.2, -1.2, 1.2, 1.2), 1.5, 1.5);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(lit                ? QColor(170, 255, 230)
                   : face == Disabled ? QColor(20, 30, 32)
                                      : QColor(10, 46, 42));
        p.drawRoundedRect(lamp, 0.8, 0.8);
    }
    if (face == Pressed) {
        // A soft glow under a lit symbol.
        QImage glow(cell.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, which would otherwise show around the symbol.
        glow.fill(Qt::transparent);
        {
            // The inner block ends this painter before the image is drawn from below.
            QPainter g(&glow);
            g.setRenderHint(QPainter::Antialiasing);
            DrawIcon(g, b.icon, iconArea.translated(0, 0), Alpha(kTeal, 120));
        }
        // Four faint copies, each shifted by 0.8 in one direction, add up to a soft border around
        // the sharp symbol drawn over them.
        for (const QPointF d :
             {QPointF(-0.8, 0), QPointF(0.8, 0), QPointF(0, -0.8), QPointF(0, 0.8)})
            p.drawImage(d, glow);
    }
    DrawIcon(p, b.icon, iconArea, icon);
}

QImage DrawStrip(const QImage& skin, const ButtonArt& b) {
    const int w = b.rect.width();
    const int h = b.rect.height();
    // Three cells side by side in the order of Face; PauseBtn, 35 by 18, gives a strip of 105 by
    // 18.
    QImage strip(3 * w, h, QImage::Format_RGB32);
    QPainter p(&strip);
    for (int face = 0; face < 3; ++face) {
        // Restored after each face, or the shifts would add up: the third cell would begin at 3 *
        // w, outside the strip.
        p.save();
        p.translate(face * w, 0);
        // Keeps the glow and smooth edges of one face out of the next cell.
        p.setClipRect(QRect(0, 0, w, h));
        // The skin under the button goes in first, so the smooth edges blend with the background
        // they will lie on.
        p.drawImage(0, 0, skin.copy(b.rect));
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        DrawFace(p, b, static_cast<Face>(face));
        p.restore();
    }
    // Painting ends before the pixel is written straight into the image. Only the first cell's
    // bottom-left pixel is the bottom-left pixel of the strip.
    p.end();
    // The skin's own pixel shows through where the mask colour stands.
    strip.setPixel(0, h - 1, kMask.rgb());
    return strip;
}

// --- Slider, cursors, start picture ---------------------------------------

QImage DrawThumb() {
    // This image has an alpha channel, unlike the strips: the thumb travels over changing ground,
    // so its corners cannot carry a copy of the skin.
    QImage thumb(24, 14, QImage::Format_ARGB32);
    thumb.fill(Qt::transparent);
    QPainter p(&thumb);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 14);
    fill.setColorAt(0, QColor(255, 244, 228));
    fill.setColorAt(0.5, kCream);
    fill.setColorAt(1, QColor(206, 178, 146));
    p.setPen(QPen(QColor(70, 52, 36, 230), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, 23, 13), 3.5, 3.5);
    for (int i = -1; i <= 1; ++i) {
        // Three grip lines at 9, 12 and 15, each a dark line with a light one just right of it.
        const qreal x = 12 + 3 * i;
        p.setPen(QPen(QColor(255, 255, 255, 200), 1));
        p.drawLine(QPointF(x + 0.5, 4), QPointF(x + 0.5, 10));
        p.setPen(QPen(QColor(1, 118, 100), 1));
        p.drawLine(QPointF(x - 0.5, 4), QPointF(x - 0.5, 10));
    }
    return thumb;
}

QImage NewCursor() {
    // Hot points in Resources.h are given in this 32 by 32 grid. A shape that moves here needs its
    // hot point moved as well.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Black outline around white, so the pointer stands out on both dark and light ground.
void StrokeAndFill(QPainter& p, const QPainterPath& path) {
    p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(path);
}

QImage DrawHandCursor() {
    QImage image = NewCursor();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    // The tip of this finger, around x 12 and y 1.5, is what the hot point 12, 2 of HandCursor
    // refers to.
    hand.addRoundedRect(QRectF(9.5, 1.5, 5, 16), 2.5, 2.5);  // index finger
    hand.addRoundedRect(QRectF(14, 9.5, 4.5, 9), 2.2, 2.2);  // middle finger
    hand.addRoundedRect(QRectF(18, 10.5, 4.5, 8), 2.2, 2.2); // ring finger
    hand.addRoundedRect(QRectF(22, 12, 4, 7), 2, 2);         // little finger
    hand.addRoundedRect(QRectF(9.5, 14, 17, 13), 5, 5);      // palm
    QPainterPath thumb;
    thumb.moveTo(10, 21);
    thumb.cubicTo(7, 18, 4.5, 15.5, 3.5, 17);
    thumb.cubicTo(2.5, 18.5, 6, 23, 10, 27);
    thumb.closeSubpath();
    // The parts overlap. Left separate, their outlines would cross inside the hand, and the path's
    // odd-even filling would leave holes where two of them meet; joined, they have one outer edge.
    hand = hand.united(thumb).simplified();
    StrokeAndFill(p, hand);
    return image;
}

// A double arrow across two bars: the seek bar's cursor (and, turned, the
// vertical split).
QImage DrawSplitCursor(bool vertical) {
    QImage image = NewCursor();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (vertical) {
        // Turns the drawing about 16, 16. The steps act on the points in reverse order: centre to
        // the origin, quarter turn, and back. The hot point 16, 16 stays put and serves both
        // cursors.
        p.translate(16, 16);
        p.rotate(90);
        p.translate(-16, -16);
    }
    QPainterPath shape;
    shape.addRect(QRectF(13.5, 7.5, 2, 17));
    shape.addRect(QRectF(16.5, 7.5, 2, 17));
    QPolygonF left, right;
    left << QPointF(12.5, 12.5) << QPointF(12.5, 14.5) << QPointF(8, 14.5) << QPointF(8, 11.5)
         << QPointF(3.5, 16) << QPointF(8, 20.5) << QPointF(8, 17.5) << QPointF(12.5, 17.5)
         << QPointF(12.5, 19.5);
    right << QPointF(19.5, 12.5) << QPointF(19.5, 14.5) << QPointF(24, 14.5) << QPointF(24, 11.5)
          << QPointF(28.5, 16) << QPointF(24, 20.5) << QPointF(24, 17.5) << QPointF(19.5, 17.5)
          << QPointF(19.5, 19.5);
    QPainterPath arrows;
    // The second arrow mirrors the first about x 16: 3.5 becomes 28.5, 8 becomes 24 and 12.5
    // becomes 19.5. Both stop one pixel short of the bars.
    arrows.moveTo(3.5, 16);
    arrows.lineTo(8, 11.5);
    arrows.lineTo(8, 14.5);
    arrows.lineTo(12.5, 14.5);
    arrows.lineTo(12.5, 17.5);
    arrows.lineTo(8, 17.5);
    arrows.lineTo(8, 20.5);
    arrows.closeSubpath();
    arrows.moveTo(28.5, 16);
    arrows.lineTo(24, 11.5);
    arrows.lineTo(24, 14.5);
    arrows.lineTo(19.5, 14.5);
    arrows.lineTo(19.5, 17.5);
    arrows.lineTo(24, 17.5);
    arrows.lineTo(24, 20.5);
    arrows.closeSubpath();
    StrokeAndFill(p, shape.united(arrows).simplified());
    return image;
}

// The slider's cursor: a grip with arrows to either side.
QImage DrawSliderCursor() {
    QImage image = NewCursor();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    // One closed outline, symmetric about 16, 16, which is also the hot point of SliderCursor.
    arrow.moveTo(2.5, 16);
    arrow.lineTo(9, 9.5);
    arrow.lineTo(9, 13.5);
    arrow.lineTo(23, 13.5);
    arrow.lineTo(23, 9.5);
    arrow.lineTo(29.5, 16);
    arrow.lineTo(23, 22.5);
    arrow.lineTo(23, 18.5);
    arrow.lineTo(9, 18.5);
    arrow.lineTo(9, 22.5);
    arrow.closeSubpath();
    StrokeAndFill(p, arrow);
    p.setPen(Qt::NoPen);
    p.setBrush(kTeal);
    // The grip lies within the shaft, which runs from 13.5 to 18.5, so it leaves the black outline
    // whole.
    p.drawRoundedRect(QRectF(12.5, 14.5, 7, 3), 1, 1);
    return image;
}

QImage DrawStartPicture() {
    QImage image(343, 279, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Beyond the radius of 150 the last colour, black, continues, so the halo runs into the
    // corners without an edge.
    QRadialGradient halo(QPointF(171.5, 112), 150);
    halo.setColorAt(0, QColor(14, 44, 44));
    halo.setColorAt(1, QColor(0, 0, 0));
    p.fillRect(image.rect(), halo);
    DiscEmblem(p, QPointF(171.5, 108), 74);
    // A reflection across the disc.
    QLinearGradient gloss(120, 40, 220, 170);
    gloss.setColorAt(0, QColor(255, 255, 255, 70));
    gloss.setColorAt(0.5, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    QPainterPath disc;
    // One pixel smaller than the disc of radius 74, so the gloss leaves its outline dark. The hole
    // of 25 matches the emblem's hub, 74 * 0.34.
    disc.addEllipse(QPointF(171.5, 108), 73, 73);
    QPainterPath hole;
    hole.addEllipse(QPointF(171.5, 108), 25, 25);
    p.drawPath(disc.subtracted(hole));
    p.setFont(PixelFont(30, true));
    p.setPen(QColor(0, 0, 0));
    // The shadow comes first, two pixels right and below the teal text that covers it.
    p.drawText(QRectF(2, 195, 343, 40), Qt::AlignCenter, QStringLiteral("mp3 player"));
    p.setPen(kTeal);
    p.drawText(QRectF(0, 193, 343, 40), Qt::AlignCenter, QStringLiteral("mp3 player"));
    QFont spaced = PixelFont(11, true);
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    p.setFont(spaced);
    p.setPen(kCream);
    p.drawText(QRectF(0, 234, 343, 20), Qt::AlignCenter, QStringLiteral("VELMOR"));
    return image;
}

// The application icon: the disc emblem on a tile of the skin's dark metal,
// with a play mark over its hole. Drawn at every size the desktop asks for,
// so small sizes are drawn, not scaled down.
QImage DrawAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is laid out on a grid of 256, pen widths included: at size 16 a pen of 4 is
    // a quarter of a pixel wide. The divisor is a floating-point number because whole-number
    // division would give 0 for the smaller sizes.
    p.scale(size / 256.0, size / 256.0);
    QLinearGradient body(0, 0, 0, 256);
    body.setColorAt(0.0, QColor(58, 72, 76));
    body.setColorAt(0.45, QColor(36, 47, 51));
    body.setColorAt(1.0, QColor(20, 28, 31));
    p.setPen(QPen(QColor(0, 0, 0, 200), 4));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(10, 10, 236, 236), 44, 44);
    p.setPen(QPen(Alpha(kTeal, 110), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(18, 18, 220, 220), 38, 38);
    DiscEmblem(p, QPointF(128, 128), 96);
    QPainterPath play;
    // All three corners lie 34 units from the centre 128, 128, just outside the emblem's hub of 96
    // * 0.34 = 32.6.
    play.moveTo(112, 98);
    play.lineTo(112, 158);
    play.lineTo(162, 128);
    play.closeSubpath();
    p.setPen(QPen(QColor(0, 0, 0, 200), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kCream);
    p.drawPath(play);
    return image;
}

// The same icon as an SVG document, for the desktop's scalable icon folder.
// The emblem's conical shine becomes a linear one.
QByteArray AppIconSvg() {
    // Repeats the figures of DrawAppIcon and DiscEmblem by hand, so a change there has to be made
    // here too. The ring radii are fractions of 96 (0.72 gives 69), and the opacities are the
    // alpha values over 255: 200 becomes 0.78 and 110 becomes 0.43.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\">\n"
        "  <defs>\n"
        "    <linearGradient id=\"body\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
        "      <stop offset=\"0\" stop-color=\"#3a484c\"/>\n"
        "      <stop offset=\"0.45\" stop-color=\"#242f33\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#141c1f\"/>\n"
        "    </linearGradient>\n"
        "    <linearGradient id=\"shine\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">\n"
        "      <stop offset=\"0\" stop-color=\"#146e62\"/>\n"
        "      <stop offset=\"0.25\" stop-color=\"#96ebd7\"/>\n"
        "      <stop offset=\"0.45\" stop-color=\"#125c54\"/>\n"
        "      <stop offset=\"0.65\" stop-color=\"#02a28a\"/>\n"
        "      <stop offset=\"0.8\" stop-color=\"#f0dcbe\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#10544e\"/>\n"
        "    </linearGradient>\n"
        "  </defs>\n"
        "  <rect x=\"10\" y=\"10\" width=\"236\" height=\"236\" rx=\"44\" fill=\"url(#body)\" "
        "stroke=\"#000000\" stroke-opacity=\"0.78\" stroke-width=\"4\"/>\n"
        "  <rect x=\"18\" y=\"18\" width=\"220\" height=\"220\" rx=\"38\" fill=\"none\" "
        "stroke=\"#02a28a\" stroke-opacity=\"0.43\" stroke-width=\"3\"/>\n"
        "  <circle cx=\"128\" cy=\"128\" r=\"96\" fill=\"url(#shine)\" stroke=\"#000000\" "
        "stroke-opacity=\"0.78\"/>\n"
        "  <circle cx=\"128\" cy=\"128\" r=\"69\" fill=\"none\" stroke=\"#fee8ce\" "
        "stroke-opacity=\"0.27\" stroke-width=\"0.8\"/>\n"
        "  <circle cx=\"128\" cy=\"128\" r=\"32.6\" fill=\"#1e2c2e\" stroke=\"#000000\" "
        "stroke-opacity=\"0.63\"/>\n"
        "  <circle cx=\"128\" cy=\"128\" r=\"13.4\" fill=\"#040a0c\"/>\n"
        "  <path d=\"M112 98 L112 158 L162 128 Z\" fill=\"#fee8ce\" stroke=\"#000000\" "
        "stroke-opacity=\"0.78\" stroke-width=\"4\" stroke-linejoin=\"round\"/>\n"
        "</svg>\n");
}

// The sizes of the desktop's fixed-size icon folders.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Reports a failure on the error output and returns false instead of stopping, so main can go on
// with the other pictures. A written path goes to standard output.
bool Save(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "draw_artwork: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool SaveText(const QByteArray& text, const QString& path) {
    QFile file(path);
    // A write that takes fewer bytes than the text holds counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        std::fprintf(stderr, "draw_artwork: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}
} // namespace

int main(int argc, char** argv) {
    // Qt needs the application object before fonts can be used, and several of the pictures
    // contain text.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_artwork <resources folder> [--preview file.png]\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    // Folders that exist already are no error for mkpath. One that cannot be made shows up later,
    // when saving into it fails.
    for (const char* sub : {"skin", "glyphs", "slider", "cursors", "pictures", "icons"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    // Drawn first because the strips take their backgrounds from it.
    const QImage skin = DrawSkin();
    bool ok = Save(skin, root + QStringLiteral("/skin/skin.png"));
    QImage preview = skin.copy();
    QPainter composed(&preview);
    for (const ButtonArt& b : kButtons) {
        const QImage strip = DrawStrip(skin, b);
        // Save stands to the left of &&, so it runs even when an earlier picture failed; the other
        // way round, one failure would skip all later files. The same holds for the saves below.
        ok = Save(strip, root + QStringLiteral("/glyphs/") + QString::fromLatin1(b.name) +
                             QStringLiteral(".png")) &&
             ok;
        // The preview shows this one button pressed, so the lit state can be seen too. Its cell
        // starts at 2 * 29 = 58 in the strip.
        const int face = std::string(b.name) == "RepAllBtn" ? 2 : 0;
        composed.drawImage(b.rect.topLeft(),
                           strip.copy(face * b.rect.width(), 0, b.rect.width(), b.rect.height()));
    }
    const QImage thumb = DrawThumb();
    // The thumb's left edge is at 353, which puts its centre over the middle mark of the wedge.
    composed.drawImage(QPoint(292 + 61, 45), thumb);
    composed.end();
    ok = Save(thumb, root + QStringLiteral("/slider/thumb.png")) && ok;
    ok = Save(DrawHandCursor(), root + QStringLiteral("/cursors/hand.png")) && ok;
    ok = Save(DrawSplitCursor(false), root + QStringLiteral("/cursors/hsplit.png")) && ok;
    ok = Save(DrawSplitCursor(true), root + QStringLiteral("/cursors/vsplit.png")) && ok;
    ok = Save(DrawSliderCursor(), root + QStringLiteral("/cursors/slider.png")) && ok;
    ok = Save(DrawStartPicture(), root + QStringLiteral("/pictures/start.png")) && ok;
    // These sizes have to include the ones in PlayerArt::kAppIconSizes, or AppIcon would name a
    // picture that was not drawn.
    for (int size : kIconSizes)
        ok = Save(DrawAppIcon(size), root + QStringLiteral("/icons/player-%1.png").arg(size)) && ok;
    ok = SaveText(AppIconSvg(), root + QStringLiteral("/icons/player.svg")) && ok;
    // A --preview with no file name after it is passed over, since i + 1 must still be an
    // argument.
    for (int i = 2; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--preview")
            ok = Save(preview, QString::fromLocal8Bit(argv[i + 1])) && ok;
    // 1 means that at least one file could not be written; 2, above, a call without the folder.
    return ok ? 0 : 1;
}
