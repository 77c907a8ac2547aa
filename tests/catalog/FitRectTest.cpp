// Fitting the cover picture into its panel.
#include "catalog/FitRect.h"

#include <gtest/gtest.h>

TEST(FitRect, ScalesToTheLargestFittingSizeStandingOnTheBottom) {
    struct Case {
        QRect box, picture;
        // When true, the result's lower edge lies on the box's: a height of 27 in a box from 2 to
        // 97 gives top 97 - 27 = 70. When false, the spare height is halved: 2 + (95 - 27) / 2 =
        // 36.
        bool bottom;
        QRect want;
    };
    const QRect panel273(0, 2, 273, 95);
    // The tighter side sets the scale: 400x300 in 273x95 gives width 400 * 95 / 300 = 126.67, so
    // 127. An odd remainder loses its half in the offset: (400 - 127) / 2 = 136.5 gives left 136.
    const Case cases[] = {
        {panel273, {0, 0, 400, 300}, true, {73, 2, 127, 95}},
        {panel273, {0, 0, 50, 40}, true, {77, 2, 119, 95}},
        {panel273, {0, 0, 1000, 100}, true, {0, 70, 273, 27}},
        {{0, 2, 400, 95}, {0, 0, 400, 300}, true, {136, 2, 127, 95}},
        // centred down as well
        {panel273, {0, 0, 1000, 100}, false, {0, 36, 273, 27}},
        // halves round to the even neighbour: 10 * 95 / 20 = 47.5 -> 48
        {{0, 0, 300, 95}, {0, 0, 10, 20}, false, {126, 0, 48, 95}},
        {{0, 0, 300, 95}, {0, 0, 10, 20}, true, {126, 0, 48, 95}},
        {{0, 0, 300, 10}, {0, 0, 5, 4}, false, {144, 0, 12, 10}}, // 12.5 -> 12
    };
    for (const Case& c : cases) {
        const QRect r = FitRect(c.box, c.picture, c.bottom);
        EXPECT_EQ(r, c.want) << c.picture.width() << "x" << c.picture.height() << " in "
                             << c.box.width() << "x" << c.box.height() << " -> " << r.left() << ","
                             << r.top() << " " << r.width() << "x" << r.height();
    }
}

TEST(FitRect, AnEmptyPictureOrBoxGivesAnEmptyRectangle) {
    // A picture without width or height has no ratio to scale by, so the answer must be empty.
    EXPECT_TRUE(FitRect({0, 2, 273, 95}, {0, 0, 0, 0}, true).isEmpty());
    EXPECT_TRUE(FitRect({0, 2, 0, 95}, {0, 0, 40, 30}, true).isEmpty());
}
