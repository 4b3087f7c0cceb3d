// Dialog units become pixels from the dialog font's base units.
#include <gtest/gtest.h>

#include "platform/ports/DialogUnits.h"

using namespace qmx;

TEST(DialogUnits, AverageCharWidthFollowsThePlatformsFormula) {
    // Half of (alphabet width / 26 + 1), rounded down: 52 letters of 6 pixels give 6.
    EXPECT_EQ(averageCharWidth(312), 6);
    EXPECT_EQ(averageCharWidth(300), 6);   // 300 / 26 = 11 -> 6
    EXPECT_EQ(averageCharWidth(285), 5);   // 285 / 26 = 10 -> 5
    EXPECT_EQ(averageCharWidth(364), 7);
    EXPECT_EQ(averageCharWidth(0), 0);
}

TEST(DialogUnits, RectanglesScaleWithTheFontsBaseUnits) {
    struct Case {
        DialogRect units;
        DialogBaseUnits base;
        DialogRect pixels;
    };
    const Case cases[] = {
        // The scheduler's nozzle-check switch and day box with the classic 6 x 13 base units.
        {{6, 49, 70, 10}, {6, 13}, {9, 80, 105, 16}},    // 79.625 -> 80, 16.25 -> 16
        {{168, 90, 55, 16}, {6, 13}, {252, 146, 83, 26}},  // 82.5 -> 83 (halves away from zero)
        // A larger font keeps the proportions.
        {{6, 49, 70, 10}, {7, 16}, {11, 98, 123, 20}},   // 10.5 -> 11, 122.5 -> 123
        {{0, 0, 248, 247}, {6, 13}, {0, 0, 372, 401}},    // 401.375 -> 401
        {{-4, -8, 4, 8}, {6, 13}, {-6, -13, 6, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.units.x << "," << c.units.y << " " << c.units.width << "x" << c.units.height);
        EXPECT_EQ(toPixels(c.units, c.base), c.pixels);
    }
}
