/*
 * Drives a gauge widget through its setters and checks what comes of it: the stored values, the
 * percentage, the repaints asked for, the pixels drawn and the mouse signals passed on. The bar
 * tests render a small gauge to an image and turn its pixels into rows of characters, so that a
 * wrong column can be seen in the failure message. The repaint tests compare a running counter
 * before and after a single setter call. In the range test one gauge walks through the whole
 * table, so each row there depends on the rows above it.
 */
#include "controls/Gauge.h"

#include "MouseInput.h"

#include <QFontMetrics>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// These must differ from each other and from black, or the pixel checks could not tell fill,
// background, surroundings and border apart.
const QColor kRed(198, 0, 0);
const QColor kCream(254, 232, 206);
const QColor kAround(77, 253, 204);

// The main window's seek bar.
void MakeSeekBar(TMyGauge& g) {
    // With the default border a bar three pixels high would keep just one row of fill, so border
    // and text are both off and all three rows show the bar.
    g.resize(260, 3);
    g.SetBorderStyle(gbsNone);
    g.SetShowText(false);
    g.SetForeColor(kRed);
    g.SetBackColor(kCream);
}

// Each row of `image` as a string of '#' (fore) and '.' (back); '?' else.
std::vector<std::string> Rows(const QImage& image, const QColor& fore, const QColor& back) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            // The match is exact and includes the alpha that rgb() sets to opaque: a blended pixel
            // becomes '?' and so fails against rows made of '#' and '.'.
            const QRgb p = image.pixel(x, y);
            row += p == fore.rgb() ? '#' : p == back.rgb() ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}
} // namespace

// Other tests lean on these defaults: with the range 0 to 100 a progress value is also the
// percentage, and LookSettersRepaintOnlyOnChange passes the default look as the value that changes
// nothing.
TEST(Gauge, Defaults) {
    TMyGauge g;
    EXPECT_EQ(g.size(), QSize(100, 100));
    EXPECT_EQ(g.Kind(), gkHorizontalBar);
    EXPECT_TRUE(g.ShowText());
    EXPECT_EQ(g.BorderStyle(), gbsSingle);
    EXPECT_EQ(g.ForeColor(), QColor(Qt::black));
    EXPECT_EQ(g.BackColor(), QColor(Qt::white));
    EXPECT_EQ(g.MinValue(), 0);
    EXPECT_EQ(g.MaxValue(), 100);
    EXPECT_EQ(g.Progress(), 0);
}

TEST(Gauge, RangeAndProgressSetters) {
    enum Op { Min, Max, Prog };
    struct Step {
        // The op and value are the call to make; the other fields are the state expected after it.
        Op op;
        int32_t value;
        int32_t min, max, progress;
        // The share of the range below the progress, cut down and not rounded: 250 of 600 is 41.67
        // and gives 41, and 90 in -100 to 100 is 190 of 200 and gives 95.
        int percent;
        // A new bound repaints even if the percentage stays, as in the first step. A new progress
        // repaints only if the percentage moves: 0 to 5 of 600 stays at 0 %, while 6 reaches 1 %.
        bool repaint;
    };
    // One gauge walked through the steps in order.
    const std::vector<Step> steps = {
        {Max, 600, 0, 600, 0, 0, true},
        {Prog, 5, 0, 600, 5, 0, false},
        {Prog, 6, 0, 600, 6, 1, true},
        {Prog, 1, 0, 600, 1, 0, true},
        {Prog, 5, 0, 600, 5, 0, false}, // 1 -> 5 stays at 0 %
        {Prog, 600, 0, 600, 600, 100, true},
        {Prog, 700, 0, 600, 600, 100, false},
        {Prog, -3, 0, 600, 0, 0, true},
        {Prog, 250, 0, 600, 250, 41, true},
        {Max, 600, 0, 600, 250, 41, false}, // equal value: nothing
        {Max, 0, 0, 0, 0, 0, true},         // progress follows the range down
        {Prog, 50, 0, 0, 0, 0, false},
        {Max, 100, 0, 100, 0, 0, true},
        {Prog, 80, 0, 100, 80, 80, true},
        {Min, 90, 90, 100, 90, 0, true},
        {Min, 90, 90, 100, 90, 0, false},
        {Min, -100, -100, 100, 90, 95, true},
        {Max, 100, -100, 100, 90, 95, false},
        // A range wider than 2^31 must not wrap around.
        {Min, -2000000000, -2000000000, 100, 90, 99, true},
        {Max, 2000000000, -2000000000, 2000000000, 90, 50, true},
        {Prog, 2000000000, -2000000000, 2000000000, 2000000000, 100, true},
    };
    TMyGauge g;
    int line = 0;
    for (const auto& s : steps) {
        ++line;
        // The counter runs on over the whole walk, so only its growth within this step counts.
        const int before = g.RepaintRequests();
        if (s.op == Min)
            g.SetMinValue(s.value);
        else if (s.op == Max)
            g.SetMaxValue(s.value);
        else
            g.SetProgress(s.value);
        EXPECT_EQ(g.MinValue(), s.min) << "step " << line;
        EXPECT_EQ(g.MaxValue(), s.max) << "step " << line;
        EXPECT_EQ(g.Progress(), s.progress) << "step " << line;
        EXPECT_EQ(g.Percent(), s.percent) << "step " << line;
        // Asks whether there was a repaint request, not how many: a bound that also moves the
        // progress may ask more than once.
        EXPECT_EQ(g.RepaintRequests() > before, s.repaint) << "step " << line;
    }
}

TEST(Gauge, RangeErrors) {
    struct Case {
        // Chooses the setter: true for the upper bound, false for the lower.
        bool setMax;
        int32_t value;
        // The limits named come from the other bound of the default range: 0 + 1 for a new
        // maximum, 100 - 1 for a new minimum.
        const char* message;
    } cases[] = {
        {true, -1, "Value must be between 1 and 2147483647"},
        {false, 101, "Value must be between -2147483647 and 99"},
    };
    for (const auto& c : cases) {
        TMyGauge g;
        // Neither the default nor a bound, so a refused call that reset or clamped the progress
        // would show below.
        g.SetProgress(40);
        try {
            if (c.setMax)
                g.SetMaxValue(c.value);
            else
                g.SetMinValue(c.value);
            // Reached only if the setter did not throw.
            ADD_FAILURE() << "no error for " << c.value;
        } catch (const EInvalidOperation& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // A refused bound must leave range and progress just as they were.
        EXPECT_EQ(g.MinValue(), 0);
        EXPECT_EQ(g.MaxValue(), 100);
        EXPECT_EQ(g.Progress(), 40);
    }
    // While a layout is loaded the bounds may arrive in any order.
    TMyGauge loaded;
    // The minimum 200 lies above the maximum of 100 that still holds at that moment; outside
    // loading this order would throw, as the cases above do.
    loaded.SetLoading(true);
    EXPECT_NO_THROW(loaded.SetMinValue(200));
    EXPECT_NO_THROW(loaded.SetMaxValue(300));
    loaded.SetLoading(false);
    EXPECT_EQ(loaded.MinValue(), 200);
    EXPECT_EQ(loaded.MaxValue(), 300);
    // The check is back once loading has ended: 100 is below the minimum 200. EXPECT_THROW also
    // accepts a class derived from the one named.
    EXPECT_THROW(loaded.SetMaxValue(100), std::logic_error);
}

TEST(Gauge, LookSettersRepaintOnlyOnChange) {
    TMyGauge g;
    struct Case {
        const char* name;
        // `same` must run first, while the property still has its default; `changed` then gives it
        // another value. One gauge serves all the cases, which works because no case touches the
        // property of another.
        std::function<void()> same, changed;
    } cases[] = {
        {"Kind", [&] { g.SetKind(gkHorizontalBar); }, [&] { g.SetKind(gkPie); }},
        {"ShowText", [&] { g.SetShowText(true); }, [&] { g.SetShowText(false); }},
        {"BorderStyle", [&] { g.SetBorderStyle(gbsSingle); }, [&] { g.SetBorderStyle(gbsNone); }},
        {"ForeColor", [&] { g.SetForeColor(Qt::black); }, [&] { g.SetForeColor(kRed); }},
        {"BackColor", [&] { g.SetBackColor(Qt::white); }, [&] { g.SetBackColor(kCream); }},
    };
    for (const auto& c : cases) {
        int before = g.RepaintRequests();
        c.same();
        EXPECT_EQ(g.RepaintRequests(), before) << c.name;
        c.changed();
        // Exactly one request here, unlike the range test, which accepts several.
        EXPECT_EQ(g.RepaintRequests(), before + 1) << c.name;
    }
}

TEST(Gauge, SeekBarPixels) {
    struct Case {
        int progress;
        // The counts fit a percentage of the width plus one, cut down: 99 % of 261 is 258.39 and
        // gives 258, where 99 % of 260 would give 257. At 100 % the 261st column falls outside the
        // image.
        int filledColumns;
    } cases[] = {{0, 0}, {1, 2}, {50, 130}, {99, 258}, {100, 260}};
    for (const auto& c : cases) {
        TMyGauge g;
        MakeSeekBar(g);
        g.SetProgress(c.progress);
        const QImage image = g.Render();
        ASSERT_EQ(image.size(), QSize(260, 3));
        const std::string expected =
            std::string(c.filledColumns, '#') + std::string(260 - c.filledColumns, '.');
        // All three rows must be alike, since the bar fills the full height.
        for (const auto& row : Rows(image, kRed, kCream))
            EXPECT_EQ(row, expected) << c.progress << " %";
    }
}

TEST(Gauge, EmptyRangeShowsAnEmptyBar) {
    TMyGauge g;
    MakeSeekBar(g);
    // Progress above zero first, so that the empty bar comes from the range closing and not from a
    // gauge that never moved.
    g.SetProgress(70);
    // Minimum and maximum are now both 0, which pulls the progress down to 0. The percentage has
    // no range to divide by and must come out as 0; the repeated call must not disturb that.
    g.SetMaxValue(0);
    g.SetMaxValue(0);
    EXPECT_EQ(g.Percent(), 0);
    for (const auto& row : Rows(g.Render(), kRed, kCream))
        EXPECT_EQ(row, std::string(260, '.'));
}

TEST(Gauge, BarKindsWithAndWithoutBorder) {
    struct Case {
        TGaugeKind kind;
        TGaugeBorderStyle border;
        int progress;
        // Vertical bars grow from the bottom. Without a border the full bar leaves the top row in
        // the back colour, while inside a border 100 % fills all three inner rows. The text kind
        // draws no bar, even at 100 %.
        std::vector<std::string> rows; // 6 x 5 gauge; 'x' stands for black
    } cases[] = {
        {gkVerticalBar, gbsNone, 100, {"......", "######", "######", "######", "######"}},
        {gkVerticalBar, gbsNone, 50, {"......", "......", "......", "######", "######"}},
        {gkVerticalBar, gbsNone, 0, {"......", "......", "......", "......", "......"}},
        {gkVerticalBar, gbsSingle, 100, {"xxxxxx", "x####x", "x####x", "x####x", "xxxxxx"}},
        // F is a right edge, not a width: 50 % of 5 columns ends at x 2.
        {gkHorizontalBar, gbsSingle, 50, {"xxxxxx", "x#...x", "x#...x", "x#...x", "xxxxxx"}},
        {gkHorizontalBar, gbsSingle, 100, {"xxxxxx", "x####x", "x####x", "x####x", "xxxxxx"}},
        {gkText, gbsNone, 100, {"......", "......", "......", "......", "......"}},
    };
    for (const auto& c : cases) {
        TMyGauge g;
        g.resize(6, 5);
        g.SetKind(c.kind);
        g.SetBorderStyle(c.border);
        g.SetShowText(false);
        // The fore colour is black by default and could not be told from the border.
        g.SetForeColor(kRed);
        g.SetBackColor(kCream);
        g.SetProgress(c.progress);
        auto rows = Rows(g.Render(), kRed, kCream);
        const QImage image = g.Render();
        // Rows knows two colours and gives '?' for the black border; this pass turns those into
        // 'x', so a '?' that remains is a colour nobody expected.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(0, 0, 0))
                    rows[y][x] = 'x';
        EXPECT_EQ(rows, c.rows) << "kind " << c.kind << ", border " << c.border << ", "
                                << c.progress << " %";
    }
}

TEST(Gauge, PieAndNeedle) {
    // Builds a fresh gauge for each probe and returns the image by value, so it outlives the
    // gauge.
    auto make = [](TGaugeKind kind, int progress) {
        auto g = std::make_unique<TMyGauge>();
        // An odd size has a true middle pixel, 20,20.
        g->resize(41, 41);
        g->SetKind(kind);
        g->SetBorderStyle(gbsNone);
        g->SetShowText(false);
        g->SetForeColor(kRed);
        g->SetBackColor(kCream);
        // The colour outside the round body, which the corner probes look for.
        g->SetColor(kAround);
        g->SetProgress(progress);
        return g->Render();
    };
    struct Probe {
        TGaugeKind kind;
        int progress;
        // The pie fills clockwise from the top: at 25 % the upper right is red, at 50 % the right
        // half, at 75 % only the upper left is still cream. At 0 % the pixel 20,0 is red all the
        // same, as the outline has the fore colour. The needle stands upright at 50 %.
        QPoint at;
        QColor colour;
    } probes[] = {
        {gkPie, 0, {20, 20}, kCream},    {gkPie, 0, {0, 0}, kAround},
        {gkPie, 0, {20, 0}, kRed},       {gkPie, 100, {20, 20}, kRed},
        {gkPie, 100, {10, 30}, kRed},    {gkPie, 50, {30, 20}, kRed},
        {gkPie, 50, {10, 20}, kCream},   {gkPie, 25, {28, 12}, kRed},
        {gkPie, 25, {12, 12}, kCream},   {gkPie, 25, {28, 28}, kCream},
        {gkPie, 75, {12, 28}, kRed},     {gkPie, 75, {12, 12}, kCream},
        {gkNeedle, 0, {20, 10}, kCream}, {gkNeedle, 50, {20, 10}, kRed},
        {gkNeedle, 50, {20, 25}, kRed},  {gkNeedle, 50, {25, 25}, kCream},
        {gkNeedle, 0, {2, 2}, kAround},
    };
    for (const auto& p : probes)
        EXPECT_EQ(QColor(make(p.kind, p.progress).pixel(p.at)), p.colour)
            << "kind " << p.kind << " at " << p.progress << " %, pixel " << p.at.x() << ","
            << p.at.y();
}

TEST(Gauge, PercentTextIsXoredOverTheBody) {
    struct Case {
        TGaugeKind kind;
        int progress;
        const char* text;
    } cases[] = {{gkHorizontalBar, 50, "50%"}, {gkText, 7, "7%"}, {gkVerticalBar, 100, "100%"}};
    for (const auto& c : cases) {
        TMyGauge g;
        g.resize(120, 40);
        g.SetKind(c.kind);
        g.SetForeColor(kRed);
        g.SetBackColor(kCream);
        g.SetProgress(c.progress);
        g.SetShowText(false);
        // The same gauge without and with its text, so that the two images differ only where the
        // text was drawn.
        const QImage body = g.Render();
        g.SetShowText(true);
        const QImage withText = g.Render();
        // Start values outside the 120 x 40 image, so the first changed pixel replaces them all.
        int changed = 0, minX = 1000, maxX = -1, minY = 1000, maxY = -1;
        for (int y = 0; y < body.height(); ++y)
            for (int x = 0; x < body.width(); ++x) {
                const QRgb under = body.pixel(x, y);
                const QRgb shown = withText.pixel(x, y);
                // No text pixel is missed here: a channel value never equals 255 minus itself.
                if (shown == under)
                    continue;
                ++changed;
                // Cream (254, 232, 206) must turn into (1, 23, 49). An antialiased edge would give
                // a shade between and fail.
                EXPECT_EQ(shown, qRgb(255 - qRed(under), 255 - qGreen(under), 255 - qBlue(under)))
                    << "pixel " << x << "," << y;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        // Needed before the placement checks: with no changed pixel the start values 1000 and -1
        // would pass all four of them.
        EXPECT_GT(changed, 4) << c.text;
        // Placement: centred on (width - 2 + 1 - text width) / 2 within the body.
        QFont font = g.font();
        // The measuring font must match the one the text is drawn with, or the widths could
        // differ.
        font.setStyleStrategy(QFont::NoAntialias);
        const QFontMetrics metrics(font);
        // 118 is the width 120 less the border on both sides; a text 20 wide would start at (119 -
        // 20) / 2 = 49. The checks give limits and no exact place, as the ink may be narrower than
        // the advance.
        const int left = (118 + 1 - metrics.horizontalAdvance(QString::fromLatin1(c.text))) / 2;
        EXPECT_GE(minX, left) << c.text;
        EXPECT_LE(maxX, left + metrics.horizontalAdvance(QString::fromLatin1(c.text))) << c.text;
        const int top = (38 + 1 - metrics.height()) / 2;
        EXPECT_GE(minY, top) << c.text;
        EXPECT_LE(maxY, top + metrics.height()) << c.text;
    }
}

TEST(Gauge, MouseGoesToTheOwner) {
    TMyGauge g;
    MakeSeekBar(g);
    std::vector<std::string> log;
    QObject::connect(
        &g, &TMyGauge::MouseDown, [&](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
            log.push_back("down " + std::to_string(b) + " " + std::to_string(m.toInt()) + " " +
                          std::to_string(x) + "," + std::to_string(y));
        });
    QObject::connect(&g, &TMyGauge::MouseMove,
                     [&](Qt::MouseButtons b, Qt::KeyboardModifiers, int x, int y) {
                         log.push_back("move " + std::to_string(b.toInt()) + " " +
                                       std::to_string(x) + "," + std::to_string(y));
                     });
    QObject::connect(&g, &TMyGauge::MouseUp,
                     [&](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
                         log.push_back("up " + std::to_string(b) + " " + std::to_string(x) + "," +
                                       std::to_string(y));
                     });
    SendMouse(&g, QEvent::MouseButtonPress, {130, 1}, Qt::LeftButton, Qt::LeftButton,
              Qt::ShiftModifier);
    // Beyond the right edge at 260, and the release lies left of 0: a drag that leaves the bar
    // must report its positions unclamped.
    Move(&g, {300, 2}, Qt::LeftButton);
    Release(&g, {-5, 2});
    const std::vector<std::string> expected = {
        "down 1 " + std::to_string(Qt::ShiftModifier) + " 130,1", "move 1 300,2", "up 1 -5,2"};
    EXPECT_EQ(log, expected);
    // A disabled gauge is deaf to the mouse.
    log.clear();
    // The event is still sent straight to the widget, so the silence comes from the gauge and not
    // from the delivery.
    g.setEnabled(false);
    Press(&g, {10, 1});
    EXPECT_TRUE(log.empty());
}

// A passage on repeat: a mark across the bar at each end, the stretch
// between edged above and below with the progress showing through.
TEST(Gauge, PassageMarksAndTheirStretch) {
    // A third colour, so that a mark can be told from both fill and background.
    const QColor ink(2, 162, 138);
    struct Case {
        // -1 stands for no mark; with only one end set there is a mark but no stretch. The ends
        // may come in either order and give the same picture.
        int32_t a, b;
        std::vector<std::string> rows;
    } cases[] = {
        {-1, -1, {"######.....", "######.....", "######....."}},
        {3, -1, {"###m##.....", "###m##.....", "###m##....."}},
        {2, 6, {"##mmmmm....", "##m###m....", "##mmmmm...."}},
        {6, 2, {"##mmmmm....", "##m###m....", "##mmmmm...."}},
        {0, 10, {"mmmmmmmmmmm", "m#####....m", "mmmmmmmmmmm"}},
    };
    for (const auto& c : cases) {
        TMyGauge g;
        MakeSeekBar(g);
        // Must follow MakeSeekBar, which sets its own size. With 11 columns and a maximum of 10,
        // the value v lies in column v; progress 5 fills columns 0 to 5, as 50 % of 11 + 1 is 6.
        g.resize(11, 3);
        g.SetMaxValue(10);
        g.SetProgress(5);
        g.SetMarkColor(ink);
        g.SetMarks(c.a, c.b);
        // The end is kept as given, not sorted: for 6 and 2 it stays 6.
        EXPECT_EQ(g.MarkA(), c.a);
        const QImage image = g.Render();
        // Done here and not with Rows, which would give '?' for the marks.
        std::vector<std::string> rows;
        for (int y = 0; y < image.height(); ++y) {
            std::string row;
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                row += p == kRed.rgb() ? '#' : p == kCream.rgb() ? '.' : p == ink.rgb() ? 'm' : '?';
            }
            rows.push_back(row);
        }
        EXPECT_EQ(rows, c.rows) << c.a << " to " << c.b;
    }
}
