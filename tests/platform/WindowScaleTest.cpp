#include "platform/WindowScale.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(WindowScaleTest, TheLargestWholeFactorThatFitsWithTheFrameAndNeverAboveTheWish) {
    struct TCase {
        int wanted;
        TDesktopRoom room;
        int scale;
    };
    const TCase cases[] = {
        // A 1280 by 1024 screen without a window manager: up to 4 times (1280 by 960).
        {1, {1280, 1024, 0, 0}, 1},
        {3, {1280, 1024, 0, 0}, 3},
        {4, {1280, 1024, 0, 0}, 4},
        {5, {1280, 1024, 0, 0}, 4},
        {16, {1280, 1024, 0, 0}, 4},
        // A title bar that tips the height over: 4 x 240 + 70 > 1024.
        {4, {1280, 1024, 0, 70}, 3},
        // A side frame of 2 pixels on an exactly fitting width.
        {4, {1282, 1024, 2, 0}, 4},
        {4, {1281, 1024, 2, 0}, 3},
        // A full-HD desktop less its panel: the height decides.
        {8, {1920, 1048, 4, 30}, 4},
        // A desktop smaller than one picture still gets the one-picture window.
        {2, {300, 200, 0, 0}, 1},
        // The desktop unknown: the wish stands; a wish below 1 is 1.
        {6, {0, 0, 0, 0}, 6},
        {0, {1280, 1024, 0, 0}, 1},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FitWindowScale(c.wanted, c.room), c.scale)
            << c.wanted << " in " << c.room.UsableWidth << "x" << c.room.UsableHeight << " frame "
            << c.room.FrameWidth << "x" << c.room.FrameHeight;
}

} // namespace
} // namespace tavrel
