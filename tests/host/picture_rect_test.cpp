#include <gtest/gtest.h>

#include <cstdlib>

#include "sdl/picture_rect.h"
#include "model/layout.h"

namespace {

// What must hold for every drawable size; returns a failure text or "".
::testing::AssertionResult laidOutWell(int width, int height) {
    const PictureLayout p = pictureLayout(width, height);
    auto fail = [&](const char* what) {
        return ::testing::AssertionFailure()
               << what << " in " << width << " x " << height << ": picture " << p.width << " x " << p.height
               << " at " << p.x << ", " << p.y;
    };
    if (p.x < 0 || p.y < 0 || p.x + p.width > width || p.y + p.height > height || p.width < 1 || p.height < 1) {
        return fail("not inside the drawable");
    }
    if (std::abs((width - p.width - p.x) - p.x) > 1 || std::abs((height - p.height - p.y) - p.y) > 1) {
        return fail("not centred");
    }
    // 4:3 within one pixel of the width.
    if (std::abs(3 * p.width - 4 * p.height) > 3) {
        return fail("not 4:3");
    }
    const int fitting = largestWholeScale(width, height);
    if (fitting >= 1) {
        if (p.height != fitting * displayHeight) {
            return fail("not the largest whole vertical scale");
        }
    } else if (p.width != width && p.height != height) {
        // Smaller than one whole step: as large as the drawable allows.
        return fail("a plain fit that touches neither side");
    }
    // The crisp stage covers the picture, so the linear step only shrinks,
    // and by less than one step.
    if (p.nearestScaleX * displayWidth < p.width || (p.nearestScaleX - 1) * displayWidth >= p.width ||
        p.nearestScaleY * displayHeight < p.height || (p.nearestScaleY - 1) * displayHeight >= p.height) {
        return fail("the whole multiples do not bracket the picture");
    }
    return ::testing::AssertionSuccess();
}

TEST(PictureLayout, HoldsItsShapeOverDesktopSizes) {
    for (int width = 640; width <= 3840; width += 7) {
        for (int height = 480; height <= 2160; height += 13) {
            ASSERT_TRUE(laidOutWell(width, height));
        }
    }
}

TEST(PictureLayout, HoldsItsShapeInPortraitSmallAndOddSizes) {
    for (int width = 1; width <= 700; width += 3) {
        for (int height = 1; height <= 2200; height += 17) {
            ASSERT_TRUE(laidOutWell(width, height));
        }
    }
    for (int width : {466, 467, 468, 933, 934, 1399, 1401}) {
        for (int height : {349, 350, 351, 699, 700, 1049, 1050}) {
            ASSERT_TRUE(laidOutWell(width, height));
        }
    }
}

TEST(PictureLayout, PlacesThePictureAtKnownSizes) {
    struct Case {
        int drawableWidth, drawableHeight;
        int x, y, width, height, nearestX, nearestY;
    };
    const Case cases[] = {
        // The smallest window of the desktop sizes: one whole step.
        {640, 480, 86, 65, 467, 350, 1, 1},
        {1024, 768, 45, 34, 933, 700, 2, 2},
        {1920, 1080, 260, 15, 1400, 1050, 3, 3},
        {2560, 1440, 346, 20, 1867, 1400, 3, 4},
        {3840, 2160, 520, 30, 2800, 2100, 5, 6},
        // Portrait: the width limits the scale.
        {1080, 1920, 73, 610, 933, 700, 2, 2},
        // Smaller than one step: a plain 4:3 fit, wider or taller than 4:3.
        {400, 200, 66, 0, 267, 200, 1, 1},
        {300, 400, 0, 87, 300, 225, 1, 1},
        // A high-DPI window of 1280 x 800 points has 2560 x 1600 pixels: the
        // scale follows the pixels (4), not the points (2).
        {2560, 1600, 346, 100, 1867, 1400, 3, 4},
    };
    for (const Case& c : cases) {
        const PictureLayout p = pictureLayout(c.drawableWidth, c.drawableHeight);
        SCOPED_TRACE(::testing::Message() << c.drawableWidth << " x " << c.drawableHeight);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        EXPECT_EQ(p.nearestScaleX, c.nearestX);
        EXPECT_EQ(p.nearestScaleY, c.nearestY);
    }
}

TEST(PictureLayout, EmptyDrawableGivesEmptyPicture) {
    for (auto [w, h] : {std::pair{0, 0}, {0, 480}, {640, 0}, {-5, 100}}) {
        const PictureLayout p = pictureLayout(w, h);
        EXPECT_EQ(p.width * p.height, 0) << w << " x " << h;
    }
}

TEST(PictureLayout, OpeningScaleIsTheLargestThatFits) {
    EXPECT_EQ(largestWholeScale(1920, 1080 - 48), 2);
    EXPECT_EQ(largestWholeScale(1920, 1200 - 48), 3);
    EXPECT_EQ(largestWholeScale(466, 2000), 0);
    EXPECT_EQ(largestWholeScale(467, 350), 1);
    EXPECT_EQ(largestWholeScale(3840, 2160), 6);
}

}  // namespace
