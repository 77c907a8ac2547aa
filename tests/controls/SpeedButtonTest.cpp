/*
 * Checks a flat button that shows one of four faces and may belong to a group of siblings. A left
 * press changes the face of an up button, a release inside clicks, and in a group the click can
 * also change the down state; setters reach the same states from code. The face then picks a cell
 * of the glyph strip, which the image tests read back by pixel. Set-up order matters: a group
 * index must come before Down, since a button with index 0 refuses it.
 */
#include "controls/SpeedButton.h"

#include "MouseInput.h"

#include <QDialog>
#include <QPainter>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
using Face = TMyFlatSpeedButton::TFaceState;
// The numeric values matter too: 0 is up, 1 disabled, 2 pressed, 3 down. The cell table is indexed
// by them and the mouse log prints them.
const Face Up = TMyFlatSpeedButton::fsUp;
const Face Disabled = TMyFlatSpeedButton::fsDisabled;
const Face Pressed = TMyFlatSpeedButton::fsPressed;
const Face DownFace = TMyFlatSpeedButton::fsDown;

enum class Op {
    PressIn,
    ReleaseIn,
    ReleaseRowBelow,    // y == height: still inside
    ReleaseTwoRowsDown, // y == height + 1: outside
    ReleaseRightEdge,   // x == width: outside
    ReleaseJustInside,  // x == width - 0.4: still the last column
    PressRight,
    ReleaseRight,
    SetDownTrue,
    SetDownFalse,
    Disable,
    Enable,
};

// What the button must show after the operation. Clicks are counted from the start of the
// scenario, not per step.
struct Step {
    Op op;
    Face face;
    bool down;
    int clicks;
};

struct Scenario {
    const char* name;
    int group;
    bool allowAllUp;
    bool startDown;
    std::vector<Step> steps;
};

void Apply(TMyFlatSpeedButton& b, Op op) {
    // The release points follow the button's size. For the 25 x 25 of a new button the row below
    // is y 25, two rows down is y 26 and the right edge is x 25.
    const int w = b.width();
    const int h = b.height();
    switch (op) {
    case Op::PressIn:
        Press(&b, {5, 5});
        break;
    case Op::ReleaseIn:
        Release(&b, {5, 5});
        break;
    case Op::ReleaseRowBelow:
        Release(&b, {5, h});
        break;
    case Op::ReleaseTwoRowsDown:
        Release(&b, {5, h + 1});
        break;
    case Op::ReleaseRightEdge:
        Release(&b, {w, 5});
        break;
    case Op::ReleaseJustInside:
        // At width 25 this is x 24.6: cut to a whole pixel it is column 24 and inside, rounded it
        // would be 25 and outside.
        ReleaseAt(&b, QPointF(w - 0.4, 5));
        break;
    case Op::PressRight:
        Press(&b, {5, 5}, Qt::RightButton);
        break;
    case Op::ReleaseRight:
        Release(&b, {5, 5}, Qt::RightButton);
        break;
    case Op::SetDownTrue:
        b.SetDown(true);
        break;
    case Op::SetDownFalse:
        b.SetDown(false);
        break;
    case Op::Disable:
        b.SetEnabled(false);
        break;
    case Op::Enable:
        b.SetEnabled(true);
        break;
    }
}

// A strip of `cells` solid cells of size w x h, cell i in CellColour(i), the
// bottom-left pixel in the mask colour.
QRgb CellColour(int i) {
    // Each cell gets its own colour, from (20, 200, 90) for cell 0 to (140, 110, 90) for cell 3,
    // so one pixel tells which cell was drawn.
    return qRgb(40 * i + 20, 200 - 30 * i, 90);
}
const QRgb kMask = qRgb(0, 31, 31);

QImage Strip(int cells, int w, int h) {
    QImage strip(cells * w, h, QImage::Format_RGB32);
    for (int i = 0; i < cells; ++i)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                strip.setPixel(i * w + x, y, CellColour(i));
    // Set after the fill, which would overwrite it. The bottom-left pixel tells the button which
    // colour is transparent.
    strip.setPixel(0, h - 1, kMask);
    return strip;
}
} // namespace

TEST(SpeedButton, StateTable) {
    // A left press and release click when the release lies inside; the row at y == height still
    // counts, the column at x == width does not. A plain button returns to up either way, but a
    // grouped up button dragged off keeps its pressed face without being down. A down button keeps
    // the down face while pressed, and its release raises it only with AllowAllUp. Enabling does
    // not restore the up face: the disabled one stays until a press.
    const std::vector<Scenario> scenarios = {
        {"plain click",
         0,
         false,
         false,
         {{Op::PressIn, Pressed, false, 0}, {Op::ReleaseIn, Up, false, 1}}},
        {"plain dragged off to the right",
         0,
         false,
         false,
         {{Op::PressIn, Pressed, false, 0}, {Op::ReleaseRightEdge, Up, false, 0}}},
        {"plain released on the row below the bottom",
         0,
         false,
         false,
         {{Op::PressIn, Pressed, false, 0}, {Op::ReleaseRowBelow, Up, false, 1}}},
        {"plain released in the last column, between pixels",
         0,
         false,
         false,
         {{Op::PressIn, Pressed, false, 0}, {Op::ReleaseJustInside, Up, false, 1}}},
        {"plain released two rows down",
         0,
         false,
         false,
         {{Op::PressIn, Pressed, false, 0}, {Op::ReleaseTwoRowsDown, Up, false, 0}}},
        {"grouped up button dragged off keeps its pressed face",
         1,
         false,
         false,
         {{Op::PressIn, Pressed, false, 0},
          {Op::ReleaseRightEdge, Pressed, false, 0},
          {Op::PressIn, Pressed, false, 0},
          {Op::ReleaseIn, DownFace, true, 1}}},
        {"exclusive group: clicking the down button keeps it down and clicks",
         4,
         false,
         true,
         {{Op::PressIn, DownFace, true, 0}, {Op::ReleaseIn, DownFace, true, 1}}},
        {"all-up group: each click toggles",
         2,
         true,
         false,
         {{Op::PressIn, Pressed, false, 0},
          {Op::ReleaseIn, DownFace, true, 1},
          {Op::PressIn, DownFace, true, 1},
          {Op::ReleaseIn, Up, false, 2}}},
        {"down button released outside stays down without a click",
         2,
         true,
         true,
         {{Op::PressIn, DownFace, true, 0}, {Op::ReleaseRightEdge, DownFace, true, 0}}},
        {"Down on a plain button is refused", 0, false, false, {{Op::SetDownTrue, Up, false, 0}}},
        {"Down false refused without AllowAllUp",
         4,
         false,
         true,
         {{Op::SetDownFalse, DownFace, true, 0}}},
        {"Down false accepted with AllowAllUp", 8, true, true, {{Op::SetDownFalse, Up, false, 0}}},
        {"disable, enable: face stays disabled until pressed",
         0,
         false,
         false,
         {{Op::Disable, Disabled, false, 0},
          {Op::Enable, Disabled, false, 0},
          {Op::PressIn, Pressed, false, 0},
          {Op::ReleaseIn, Up, false, 1}}},
        {"a disabled button ignores the mouse",
         0,
         false,
         false,
         {{Op::Disable, Disabled, false, 0},
          {Op::PressIn, Disabled, false, 0},
          {Op::ReleaseIn, Disabled, false, 0}}},
        {"right button neither presses nor clicks",
         0,
         false,
         false,
         {{Op::PressRight, Up, false, 0}, {Op::ReleaseRight, Up, false, 0}}},
        {"Down set on a disabled button shows the down face",
         8,
         true,
         false,
         {{Op::Disable, Disabled, false, 0}, {Op::SetDownTrue, DownFace, true, 0}}},
    };
    for (const auto& s : scenarios) {
        // A fresh parent per scenario leaves the button without siblings, so its group has one
        // member.
        QWidget parent;
        auto* b = new TMyFlatSpeedButton(&parent);
        b->SetGroupIndex(s.group);
        b->SetAllowAllUp(s.allowAllUp);
        if (s.startDown)
            b->SetDown(true);
        // Counting starts after the set-up, so SetDown above cannot add to it.
        int clicks = 0;
        QObject::connect(b, &TMyFlatSpeedButton::Click, [&] { ++clicks; });
        int stepNo = 0;
        for (const auto& step : s.steps) {
            Apply(*b, step.op);
            ++stepNo;
            EXPECT_EQ(b->FaceState(), step.face) << s.name << ", step " << stepNo;
            EXPECT_EQ(b->Down(), step.down) << s.name << ", step " << stepNo;
            EXPECT_EQ(clicks, step.clicks) << s.name << ", step " << stepNo;
        }
    }
}

TEST(SpeedButton, MouseEventsReachTheOwnerFirst) {
    QWidget parent;
    // Both are locals: the button, declared second, is destroyed first and leaves its parent,
    // which would otherwise delete it.
    TMyFlatSpeedButton b(&parent);
    std::vector<std::string> log;
    QObject::connect(&b, &TMyFlatSpeedButton::MouseDown,
                     [&](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
                         log.push_back("down " + std::to_string(button) + " " + std::to_string(x) +
                                       "," + std::to_string(y) + " face " +
                                       std::to_string(b.FaceState()));
                     });
    QObject::connect(&b, &TMyFlatSpeedButton::MouseUp,
                     [&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
                         log.push_back("up " + std::to_string(x) + "," + std::to_string(y) +
                                       " face " + std::to_string(b.FaceState()));
                     });
    QObject::connect(&b, &TMyFlatSpeedButton::Click, [&] { log.push_back("click"); });
    Press(&b, {3, 4});
    Release(&b, {7, 8});
    Press(&b, {1, 2}, Qt::RightButton);
    // Face 0 in the press and 2 in the release show that the owner hears of an event before the
    // button acts on it; Click follows MouseUp. The right button's press is passed on too, though
    // it does not press the button.
    const std::vector<std::string> expected = {"down 1 3,4 face 0", "up 7,8 face 2", "click",
                                               "down 2 1,2 face 0"};
    EXPECT_EQ(log, expected);
}

TEST(SpeedButton, DoubleClickOnDownButton) {
    QWidget parent;
    TMyFlatSpeedButton b(&parent);
    b.SetGroupIndex(2);
    b.SetAllowAllUp(true);
    int doubleClicks = 0, downs = 0;
    QObject::connect(&b, &TMyFlatSpeedButton::DblClick, [&] { ++doubleClicks; });
    QObject::connect(&b, &TMyFlatSpeedButton::MouseDown, [&] { ++downs; });
    // Qt delivers a double click as press, release, double-click event, release; the double-click
    // event takes the place of a second press.
    auto doubleClick = [&] {
        Press(&b, {5, 5});
        Release(&b, {5, 5});
        SendMouse(&b, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton, Qt::LeftButton);
        Release(&b, {5, 5});
    };
    doubleClick(); // up: first release puts it down, the second press is a double click
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(downs, 2);
    EXPECT_FALSE(b.Down()); // the second release toggled it back up
    // With no group the first release leaves the button up, so DblClick, which the grouped button
    // raised while down, does not come.
    b.SetGroupIndex(0);
    doubleClick();
    EXPECT_EQ(doubleClicks, 1) << "a plain button is never down";
}

TEST(SpeedButton, ExclusiveGroupAmongSiblings) {
    // A group is made of buttons with the same parent and the same index. `other` and `otherGroup`
    // each lack one of the two and must keep their own state throughout.
    QWidget parent, elsewhere;
    std::vector<TMyFlatSpeedButton*> group;
    for (int i = 0; i < 4; ++i) {
        auto* b = new TMyFlatSpeedButton(&parent);
        b->SetGroupIndex(4);
        group.push_back(b);
    }
    auto* other = new TMyFlatSpeedButton(&elsewhere); // same index, other parent
    other->SetGroupIndex(4);
    other->SetDown(true);
    auto* otherGroup = new TMyFlatSpeedButton(&parent);
    otherGroup->SetGroupIndex(5);
    otherGroup->SetDown(true);

    // A click and SetDown both have to raise the sibling that is down: member 2 gives way to the
    // click on member 0, and later member 0 gives way to SetDown on member 3.
    group[2]->SetDown(true);
    ClickAt(group[0], {5, 5});
    auto downs = [&] {
        std::vector<bool> d;
        for (auto* b : group)
            d.push_back(b->Down());
        return d;
    };
    EXPECT_EQ(downs(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(group[2]->FaceState(), Up);
    group[3]->SetDown(true);
    EXPECT_EQ(downs(), (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(other->Down());
    EXPECT_TRUE(otherGroup->Down());

    // AllowAllUp is shared by the members of a group.
    group[1]->SetAllowAllUp(true);
    for (auto* b : group)
        EXPECT_TRUE(b->AllowAllUp());
    EXPECT_FALSE(other->AllowAllUp());
    EXPECT_FALSE(otherGroup->AllowAllUp());
    // A down button that joins the group pops the group's down member up.
    auto* late = new TMyFlatSpeedButton(&parent);
    // Member 3 is down at this point. The late button goes down in group 7 first and carries that
    // state into group 4, so the change of index alone must raise member 3.
    late->SetGroupIndex(7);
    late->SetAllowAllUp(true);
    late->SetDown(true);
    late->SetGroupIndex(4);
    EXPECT_FALSE(group[3]->Down());
}

TEST(SpeedButton, GlyphSetsNumGlyphsFromItsShape) {
    // A width that is a whole multiple of the height sets the count: 48 / 16 is 3, 108 / 27 is 4.
    // For 45 x 28 there is no whole quotient and the number set earlier stays, which is why
    // SetNumGlyphs comes before SetGlyph.
    struct Case {
        int width, height, before, after;
    } cases[] = {{48, 16, 1, 3}, {45, 28, 1, 1}, {45, 28, 2, 2}, {16, 16, 3, 1}, {108, 27, 1, 4}};
    for (const auto& c : cases) {
        TMyFlatSpeedButton b;
        b.SetNumGlyphs(c.before);
        QImage glyph(c.width, c.height, QImage::Format_RGB32);
        glyph.fill(Qt::red);
        b.SetGlyph(glyph);
        EXPECT_EQ(b.NumGlyphs(), c.after) << c.width << "x" << c.height;
    }
}

TEST(SpeedButton, CellByNumGlyphsAndFace) {
    // Rows: NumGlyphs 1..4; columns: Up, Disabled, Pressed, Down.
    const int expected[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 2, 2}, {0, 1, 2, 3}};
    // A face without a cell of its own falls back: with three cells down shares the pressed cell
    // 2, with two cells pressed and down use cell 0.
    for (int n = 1; n <= 4; ++n) {
        for (int face = 0; face < 4; ++face) {
            QWidget parent;
            auto* b = new TMyFlatSpeedButton(&parent);
            b->SetGlyph(Strip(n, 10, 10));
            ASSERT_EQ(b->NumGlyphs(), n);
            if (face == Disabled)
                b->SetEnabled(false);
            if (face == Pressed)
                Press(b, {5, 5});
            if (face == DownFace) {
                // Without a group index SetDown(true) would be refused and the face would stay up.
                b->SetGroupIndex(1);
                b->SetDown(true);
            }
            ASSERT_EQ(b->FaceState(), face);
            EXPECT_EQ(b->CellIndex(), expected[n - 1][face]) << n << " cells, face " << face;
            const QImage shown = b->FaceImage();
            ASSERT_EQ(shown.size(), QSize(10, 10));
            // A single cell has no separate disabled picture, so it is greyed instead of copied;
            // (5, 5) lies inside the ink and takes the shadow colour.
            if (n == 1 && face == Disabled)
                EXPECT_EQ(shown.pixel(5, 5), qRgb(160, 160, 160)) << "greyed single cell";
            else
                EXPECT_EQ(shown.pixel(5, 5), CellColour(expected[n - 1][face]))
                    << n << " cells, face " << face;
        }
    }
}

TEST(SpeedButton, DisabledThreeCellButtonShowsCellOneUntilPressed) {
    QWidget parent;
    auto* b = new TMyFlatSpeedButton(&parent);
    b->SetGlyph(Strip(3, 10, 10));
    b->SetEnabled(false);
    EXPECT_EQ(b->FaceImage().pixel(5, 5), CellColour(1));
    // Enabling leaves the face as it was; the press is what ends the disabled look.
    b->SetEnabled(true);
    EXPECT_EQ(b->FaceImage().pixel(5, 5), CellColour(1));
    Press(b, {5, 5});
    EXPECT_EQ(b->FaceImage().pixel(5, 5), CellColour(2));
}

TEST(SpeedButton, LastCellRunsToTheRightEdgeSqueezed) {
    QImage strip(100, 30, QImage::Format_RGB32); // 100 is no multiple of 30
    // Red holds the column number, so a pixel of the face tells which column of the strip it came
    // from.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            strip.setPixel(x, y, qRgb(x, 100, 50));
    strip.setPixel(0, 29, kMask);
    QWidget parent;
    auto* b = new TMyFlatSpeedButton(&parent);
    // The strip's shape gives no whole count, so this number survives SetGlyph. Cells are then 100
    // / 3 = 33 wide and start at 0, 33 and 66.
    b->SetNumGlyphs(3);
    b->SetGlyph(strip);
    ASSERT_EQ(b->NumGlyphs(), 3);
    EXPECT_EQ(b->FaceImage().width(), 33);
    EXPECT_EQ(qRed(b->FaceImage().pixel(32, 0)), 32);
    b->SetEnabled(false);
    EXPECT_EQ(qRed(b->FaceImage().pixel(0, 0)), 33);
    EXPECT_EQ(qRed(b->FaceImage().pixel(32, 0)), 65);
    b->SetEnabled(true);
    Press(b, {1, 1});
    const QImage squeezed = b->FaceImage();
    ASSERT_EQ(squeezed.width(), 33);
    // The last cell spans columns 66 to 99, 34 in all, and is squeezed to 33. With x up to 32, x *
    // 34 / 33 equals x, so the face ends with column 98 and column 99 drops out.
    for (int x = 0; x < 33; ++x)
        EXPECT_EQ(qRed(squeezed.pixel(x, 0)), 66 + x * 34 / 33) << "column " << x;
}

TEST(SpeedButton, MaskColourShowsTheSkinAndNothingElseIsDrawn) {
    QWidget parent;
    parent.resize(40, 40);
    // The parent has to paint its own background, since that is what must show through the masked
    // pixels.
    parent.setAutoFillBackground(true);
    QPalette skin;
    skin.setColor(QPalette::Window, QColor(200, 10, 10));
    parent.setPalette(skin);
    auto* b = new TMyFlatSpeedButton(&parent);
    b->setGeometry(0, 0, 30, 30); // larger than its 10 x 10 cells
    QImage strip = Strip(3, 10, 10);
    strip.setPixel(4, 4, kMask);
    b->SetGlyph(strip);
    // Rendering the parent draws the button over the skin. The cell sits unscaled at the top left,
    // so (15, 15) lies inside the button yet shows the skin.
    QImage shot(40, 40, QImage::Format_RGB32);
    parent.render(&shot);
    EXPECT_EQ(shot.pixel(0, 9), qRgb(200, 10, 10)) << "the mask pixel itself";
    EXPECT_EQ(shot.pixel(4, 4), qRgb(200, 10, 10)) << "a mask-coloured pixel inside";
    EXPECT_EQ(shot.pixel(5, 5), CellColour(0));
    EXPECT_EQ(shot.pixel(15, 15), qRgb(200, 10, 10)) << "outside the cell";
    EXPECT_EQ(shot.pixel(11, 2), qRgb(200, 10, 10)) << "the next cell is not drawn";
    b->SetGlyph(QImage());
    parent.render(&shot);
    EXPECT_EQ(shot.pixel(5, 5), qRgb(200, 10, 10)) << "no glyph, nothing drawn";
}

TEST(SpeedButton, GreyedSingleCellGlyph) {
    QImage glyph(10, 10, QImage::Format_RGB32);
    // The whole glyph starts in the mask colour, including the bottom-left pixel that defines it;
    // the 3 x 3 square set below is the ink.
    glyph.fill(kMask);
    for (int y = 3; y <= 5; ++y)
        for (int x = 3; x <= 5; ++x)
            glyph.setPixel(x, y, qRgb(0, 0, 200));
    QWidget parent;
    auto* b = new TMyFlatSpeedButton(&parent);
    b->SetGlyph(glyph);
    ASSERT_EQ(b->NumGlyphs(), 1);
    EXPECT_EQ(b->FaceImage().pixel(4, 4), qRgb(0, 0, 200));
    b->SetEnabled(false);
    // The grey ink covers 3 to 5 and lies over a white copy shifted by one, which covers 4 to 6.
    // So (4, 4) lies in both and must be grey, while (6, 4) and (6, 6) lie in the copy alone.
    const QImage grey = b->FaceImage();
    EXPECT_EQ(grey.pixel(4, 4), qRgb(160, 160, 160)) << "ink in the shadow colour";
    EXPECT_EQ(grey.pixel(6, 6), qRgb(255, 255, 255)) << "highlight one pixel right and down";
    EXPECT_EQ(grey.pixel(6, 4), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(grey.pixel(1, 1)), 0) << "the face around the ink is transparent";
    EXPECT_EQ(qAlpha(grey.pixel(0, 9)), 0);
}

TEST(SpeedButton, AcceleratorClicksEnabledButton) {
    QWidget parent;
    auto* b = new TMyFlatSpeedButton(&parent);
    b->SetCaption(QStringLiteral("&Play"));
    int clicks = 0;
    QObject::connect(b, &TMyFlatSpeedButton::Click, [&] { ++clicks; });
    // The letter after & matches in either case, and true means the button took the key and
    // clicked. Disabled, or without an & in the caption, it refuses.
    EXPECT_TRUE(b->DialogChar(QLatin1Char('p')));
    EXPECT_TRUE(b->DialogChar(QLatin1Char('P')));
    EXPECT_FALSE(b->DialogChar(QLatin1Char('l')));
    b->SetEnabled(false);
    EXPECT_FALSE(b->DialogChar(QLatin1Char('p')));
    b->SetEnabled(true);
    b->SetCaption(QStringLiteral("Play"));
    EXPECT_FALSE(b->DialogChar(QLatin1Char('p')));
    EXPECT_EQ(clicks, 2);
}

TEST(SpeedButton, AltAndTheAcceleratorLetterClickThroughTheWindow) {
    QWidget window;
    window.resize(100, 40);
    auto* b = new TMyFlatSpeedButton(&window);
    b->SetCaption(QStringLiteral("&Stop"));
    int clicks = 0;
    QObject::connect(b, &TMyFlatSpeedButton::Click, [&] { ++clicks; });
    window.show();
    // Qt serves shortcuts in the active window, so the test waits for that. The key then goes to
    // the window, not to the button.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    b->SetEnabled(false);
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
}

TEST(SpeedButton, ClickCopiesModalResultToTheForm) {
    QDialog dialog;
    dialog.setModal(true);
    auto* b = new TMyFlatSpeedButton(&dialog);
    b->SetModalResult(QDialog::Accepted);
    // show() and not exec(), so the test runs on while the modal dialog is open.
    dialog.show();
    ASSERT_TRUE(dialog.isVisible());
    bool clicked = false;
    QObject::connect(b, &TMyFlatSpeedButton::Click, [&] { clicked = true; });
    ClickAt(b, {5, 5});
    EXPECT_TRUE(clicked);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible()) << "a modal form closes with a modal result";

    // A form that is no QDialog has no result to set, so the number is left in its ModalResult
    // property.
    QWidget form;
    auto* plain = new TMyFlatSpeedButton(&form);
    plain->SetModalResult(7);
    ClickAt(plain, {5, 5});
    EXPECT_EQ(form.property("ModalResult").toInt(), 7);
}

TEST(SpeedButton, CompatibilityPropertiesOnlyRepaint) {
    QWidget parent;
    auto* b = new TMyFlatSpeedButton(&parent);
    b->SetGlyph(Strip(3, 10, 10));
    // The reference image: each setter must ask for exactly one repaint and leave the face like
    // this.
    const QImage before = b->FaceImage();
    const std::vector<std::function<void()>> setters = {
        [&] { b->SetTransparentMode(TMyFlatSpeedButton::tmAlways); },
        [&] { b->SetColor(Qt::green); },
        [&] { b->SetColorFocused(Qt::green); },
        [&] { b->SetColorDown(Qt::green); },
        [&] { b->SetColorBorder(Qt::green); },
        [&] { b->SetColorHighLight(Qt::green); },
        [&] { b->SetColorShadow(Qt::green); },
        [&] { b->SetAdvColorFocused(3); },
        [&] { b->SetAdvColorDown(3); },
        [&] { b->SetAdvColorBorder(3); },
        [&] { b->SetUseAdvColors(true); },
        [&] { b->SetLayout(TMyFlatSpeedButton::blGlyphLeft); },
        [&] { b->SetMargin(3); },
        [&] { b->SetSpacing(9); },
        [&] { b->SetFont(QFont(QStringLiteral("Sans"), 20)); },
        [&] { b->SetParentFont(false); },
        [&] { b->SetParentColor(false); },
    };
    for (size_t i = 0; i < setters.size(); ++i) {
        const int repaints = b->RepaintRequests();
        setters[i]();
        EXPECT_EQ(b->RepaintRequests(), repaints + 1) << "setter " << i;
        EXPECT_EQ(b->FaceImage(), before) << "setter " << i;
    }
    EXPECT_EQ(b->ColorFocused(), QColor(Qt::green));
}

TEST(SpeedButton, HintAndPointerCrossing) {
    QWidget window;
    window.resize(100, 40);
    auto* b = new TMyFlatSpeedButton(&window);
    b->SetHint(QStringLiteral("Play"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int enters = 0, leaves = 0;
    QObject::connect(b, &TMyFlatSpeedButton::MouseEnter, [&] { ++enters; });
    QObject::connect(b, &TMyFlatSpeedButton::MouseLeave, [&] { ++leaves; });
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(b, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(b, &leave);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(b->FaceState(), Up) << "crossing changes nothing visible";

    // A tip from an earlier call could be taken for the new one, so it is hidden and waited out
    // first. The help event is sent directly, without the delay of a resting pointer.
    auto askForHint = [&] {
        QToolTip::hideText();
        // The tip fades out on a timer.
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        QHelpEvent help(QEvent::ToolTip, QPoint(3, 3), b->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(b, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(askForHint(), QStringLiteral("Play"));
    // The hint text stays set; this switch alone must silence it.
    b->SetShowHint(false);
    EXPECT_EQ(askForHint(), QString());
}

TEST(SpeedButton, NewButtonDefaults) {
    TMyFlatSpeedButton b;
    EXPECT_EQ(b.size(), QSize(25, 25));
    EXPECT_EQ(b.NumGlyphs(), 1);
    EXPECT_EQ(b.GroupIndex(), 0);
    EXPECT_FALSE(b.Down());
    EXPECT_FALSE(b.AllowAllUp());
    EXPECT_TRUE(b.Enabled());
    EXPECT_EQ(b.ModalResult(), 0);
    EXPECT_EQ(b.ColorFocused(), QColor(235, 234, 225)); // 14805739
    EXPECT_EQ(b.ColorDown(), QColor(217, 214, 197));    // 12965593
    EXPECT_EQ(b.ColorBorder(), QColor(160, 149, 131));  // 8623776
    EXPECT_TRUE(b.FaceImage().isNull());
}
