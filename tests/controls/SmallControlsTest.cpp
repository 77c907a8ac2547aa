/*
 * Checks a slider whose thumb position and value follow each other, a label and a button whose
 * colours follow the pointer, and a wrapper that turns exceptions from signal reactions into
 * messages. Events are sent straight to the widgets and their signals are recorded, so no window
 * has to be shown. Most slider tests share a set-up in which the thumb travels 123 pixels for
 * values from 0 to 4; those that count reports from a drag or press clear the record first.
 */
#include "controls/ErrorReport.h"
#include "controls/FlatButton.h"
#include "controls/ImageSlider.h"
#include "controls/MessageBox.h"
#include "controls/UrlLabel.h"

#include "MouseInput.h"

#include <QEnterEvent>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {
// The main window's volume slider: thumb left edge 292 ... 415 at top 45.
struct VolumeSlider {
    // Declared before the slider, since members are initialised in order and the slider needs its
    // parent. The parent also deletes it.
    QWidget parent;
    TImageSlider* slider = new TImageSlider(&parent);
    std::vector<double> reported;
    VolumeSlider() {
        parent.resize(625, 92);
        slider->SetSliderMinValue(0);
        slider->SetSliderMaxValue(4);
        slider->SetThumbTrack(292, 415, 45);
        // Connected after the set-up, so the record starts empty.
        QObject::connect(slider, &TImageSlider::SliderPosChange,
                         [this](double v) { reported.push_back(v); });
    }
};
} // namespace

TEST(ImageSlider, SettingTheValue) {
    // The left edge is 292 + value * 123 / 4, rounded to the nearest pixel: 2 gives 353.5 and so
    // 354, 3.95 gives 413.46 and so 413. Values outside 0 to 4 are clamped first.
    struct Case {
        double requested, stored;
        int left;
    } cases[] = {{0, 0, 292},   {4, 4, 415},  {2, 2, 354},      {1, 1, 323},
                 {4.5, 4, 415}, {-1, 0, 292}, {3.95, 3.95, 413}};
    for (const auto& c : cases) {
        VolumeSlider v;
        v.slider->SetSliderPosValue(c.requested);
        EXPECT_DOUBLE_EQ(v.slider->SliderPosValue(), c.stored) << c.requested;
        EXPECT_EQ(v.slider->pos(), QPoint(c.left, 45)) << c.requested;
        ASSERT_EQ(v.reported.size(), 1u);
        EXPECT_DOUBLE_EQ(v.reported[0], c.requested) << "the handler gets the requested value";
    }
}

TEST(ImageSlider, RangeChangeKeepsValueInside) {
    VolumeSlider v;
    v.slider->SetSliderPosValue(3);
    v.slider->SetSliderMaxValue(2);
    EXPECT_DOUBLE_EQ(v.slider->SliderPosValue(), 2);
    EXPECT_EQ(v.slider->pos(), QPoint(415, 45));
    EXPECT_EQ(v.reported.size(), 1u) << "a range change reports nothing";
}

TEST(ImageSlider, DraggingTheThumb) {
    VolumeSlider v;
    v.slider->SetSliderPosValue(0);
    v.reported.clear();
    // The grab point, 5 pixels into the thumb, is kept during the drag: the pointer at 359 puts
    // the left edge at 354. The value comes from that pixel, 62 * 4 / 123 = 2.016, hence the
    // tolerance. Pointer positions are mapped anew for each move because the slider itself moves.
    Press(v.slider, {5, 7});
    // Pointer to parent x 292 + 5 + 61.5 px: half way.
    Move(v.slider, v.slider->mapFromParent(QPoint(297 + 62, 50)), Qt::LeftButton);
    ASSERT_EQ(v.reported.size(), 1u);
    EXPECT_NEAR(v.reported[0], 2.0, 0.02);
    EXPECT_EQ(v.slider->x(), 354);
    // Past the right end: clamped to the last position, value 4.
    Move(v.slider, v.slider->mapFromParent(QPoint(600, 50)), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(v.slider->SliderPosValue(), 4);
    EXPECT_EQ(v.slider->x(), 415);
    Release(v.slider, v.slider->mapFromParent(QPoint(600, 50)));
    const size_t count = v.reported.size();
    Move(v.slider, v.slider->mapFromParent(QPoint(300, 50)), Qt::NoButton);
    EXPECT_EQ(v.reported.size(), count) << "moving without the button changes nothing";
    EXPECT_EQ(v.slider->x(), 415);
}

TEST(ImageSlider, PressingTheTrackTakesTheThumbThereAndDragsOn) {
    VolumeSlider v;
    v.slider->SetSliderPosValue(0);
    v.reported.clear();
    // The track runs from 292 to 415 + 24 at 45 ... 45 + 14; the thumb comes
    // centred under the pointer.
    Press(&v.parent, {354 + 12, 50});
    ASSERT_EQ(v.reported.size(), 1u);
    // The pointer at 366 less half of the 24-pixel thumb gives 354. These events go to the parent,
    // not to the slider.
    EXPECT_DOUBLE_EQ(v.reported[0], 4.0 * (354 - 292) / (415 - 292));
    EXPECT_EQ(v.slider->x(), 354);
    Move(&v.parent, {600, 50}, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(v.slider->SliderPosValue(), 4);
    EXPECT_EQ(v.slider->x(), 415);
    Release(&v.parent, {600, 50});
    Move(&v.parent, {300, 50}, Qt::NoButton);
    EXPECT_EQ(v.slider->x(), 415) << "the drag ended with the release";

    // 293 - 12 is 281, left of the first thumb position, and clamps to 292. Row 58 is the last one
    // of the track.
    Press(&v.parent, {293, 58}); // the left end, pointer left of the centre
    EXPECT_DOUBLE_EQ(v.slider->SliderPosValue(), 0);
    Release(&v.parent, {293, 58});
    const size_t count = v.reported.size();
    // One pixel outside on each side: the far limits, 45 + 14 = 59 and 415 + 24 = 439, no longer
    // belong to the track.
    for (QPoint beside : {QPoint(354, 44), QPoint(354, 59), QPoint(291, 50), QPoint(439, 50)}) {
        Press(&v.parent, beside);
        Release(&v.parent, beside);
    }
    Press(&v.parent, {366, 50}, Qt::RightButton);
    EXPECT_EQ(v.reported.size(), count) << "beside the track or another button: nothing";
    EXPECT_EQ(v.slider->x(), 292);
}

TEST(ImageSlider, ThumbPictureSizesTheSlider) {
    TImageSlider slider;
    QImage thumb(24, 14, QImage::Format_RGB32);
    thumb.fill(QColor(1, 2, 3));
    slider.SetThumbPicture(thumb);
    EXPECT_EQ(slider.size(), QSize(24, 14));
    QImage shot(24, 14, QImage::Format_RGB32);
    slider.render(&shot);
    EXPECT_EQ(shot.pixel(10, 7), qRgb(1, 2, 3));
}

TEST(URLLabel, ColoursFollowThePointer) {
    QWidget parent;
    auto* label = new TURLLabel(&parent);
    label->setText(QStringLiteral("www.example.org"));
    EXPECT_EQ(label->TextColor(), QColor(49, 166, 119));
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(label->autoFillBackground());
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(label, &enter);
    EXPECT_EQ(label->TextColor(), QColor(2, 162, 138));
    int moves = 0, clicks = 0;
    QObject::connect(label, &TURLLabel::MouseMove, [&] { ++moves; });
    QObject::connect(label, &TURLLabel::Click, [&] { ++clicks; });
    Move(label, {3, 3}, Qt::NoButton);
    ClickAt(label, {3, 3});
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(clicks, 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    // After leaving, the label takes a third colour, not the one it had before the first visit.
    EXPECT_EQ(label->TextColor(), QColor(36, 123, 88));
    QApplication::sendEvent(label, &enter);
    EXPECT_EQ(label->TextColor(), QColor(2, 162, 138));
}

TEST(FlatButton, FaceColours) {
    QWidget parent;
    auto* button = new TFlatButton(&parent);
    EXPECT_EQ(button->size(), QSize(15, 13));
    EXPECT_EQ(button->FaceColor(), QColor(244, 235, 181));
    QImage shot(15, 13, QImage::Format_RGB32);
    button->render(&shot);
    EXPECT_EQ(shot.pixel(7, 6), qRgb(244, 235, 181));
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(button->FaceColor(), QColor(254, 227, 194));
    button->render(&shot);
    EXPECT_EQ(shot.pixel(0, 0), qRgb(254, 227, 194)) << "the focused border";
    // Pressed wins over hovered: no leave event has been sent yet.
    button->setDown(true);
    EXPECT_EQ(button->FaceColor(), QColor(254, 244, 231));
    button->setDown(false);
    int clicks = 0;
    QObject::connect(button, &TFlatButton::clicked, [&] { ++clicks; });
    ClickAt(button, {5, 5});
    EXPECT_EQ(clicks, 1);
}

// A reaction wrapped for a signal: its errors reach the message, the signal's
// argument reaches it, and the timer that raised it goes on ticking.
TEST(ReportingErrors, ErrorsOfSignalReactionsBecomeMessages) {
    // The handler refers to this local list, so it is taken away again at the end of the test.
    QStringList messages;
    SetMessageHandler([&messages](const QString& text) { messages << text; });
    TFlatButton button(nullptr);
    // Checkable makes the argument of clicked alternate, which shows that it gets through the
    // wrapper and that a throw does not stop the second click.
    button.setCheckable(true);
    std::vector<bool> seen;
    // Qt does not support exceptions that pass from a slot into its event loop, so the wrapper has
    // to catch them itself.
    QObject::connect(&button, &QAbstractButton::clicked, &button,
                     ReportingErrors([&seen](bool checked) {
                         seen.push_back(checked);
                         throw std::runtime_error("cannot write the list");
                     }));
    button.click();
    button.click();
    EXPECT_EQ(seen, std::vector<bool>({true, false}));
    EXPECT_EQ(messages, QStringList({QStringLiteral("cannot write the list"),
                                     QStringLiteral("cannot write the list")}));

    messages.clear();
    QTimer timer;
    timer.setInterval(10);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, &timer, ReportingErrors([&ticks] {
        ++ticks;
        throw 42; // not a std::exception
    }));
    timer.start();
    // A second tick can come only if the first throw left the timer running.
    EXPECT_TRUE(QTest::qWaitFor([&ticks] { return ticks >= 2; }, 2000));
    EXPECT_TRUE(timer.isActive());
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages[0], QStringLiteral("Unknown error"));
    SetMessageHandler({});
}
