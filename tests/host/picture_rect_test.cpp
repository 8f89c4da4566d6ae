#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "common/picture_rect.h"
#include "model/layout.h"

namespace {

// What must hold for every drawable size; returns a failure text or "".
::testing::AssertionResult laidOutWell(int width, int height, PictureScaling scaling) {
    const PictureLayout p = pictureLayout(width, height, scaling);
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
    const bool touchesASide = p.width == width || p.height == height;
    if (scaling == PictureScaling::largest && !touchesASide) {
        return fail("smaller than the drawable allows");
    }
    if (scaling == PictureScaling::wholeMultiples && p.height % displayHeight != 0 && !touchesASide) {
        return fail("neither whole display rows nor as large as the drawable allows");
    }
    if (scaling == PictureScaling::wholeMultiples && p.height % displayHeight == 0) {
        // One more whole step does not fit.
        const int taller = p.height + displayHeight;
        if (taller <= height && (4 * taller + 2) / 3 <= width) {
            return fail("not the largest whole multiple");
        }
    }
    // The crisp stage stays within the picture and is the largest whole
    // multiple that does, so the linear step enlarges by less than double.
    const auto brackets = [](int scale, int size, int picture) {
        return scale >= 1 && (scale == 1 || scale * size <= picture) && (scale + 1) * size > picture;
    };
    if (!brackets(p.nearestScaleX, displayWidth, p.width) || !brackets(p.nearestScaleY, displayHeight, p.height)) {
        return fail("the whole multiples do not lie just within the picture");
    }
    return ::testing::AssertionSuccess();
}

constexpr PictureScaling bothScalings[] = {PictureScaling::largest, PictureScaling::wholeMultiples};

TEST(PictureLayout, HoldsItsShapeOverDesktopSizes) {
    for (PictureScaling scaling : bothScalings) {
        for (int width = 640; width <= 3840; width += 7) {
            for (int height = 480; height <= 2160; height += 13) {
                ASSERT_TRUE(laidOutWell(width, height, scaling));
            }
        }
    }
}

TEST(PictureLayout, HoldsItsShapeInPortraitSmallAndOddSizes) {
    for (PictureScaling scaling : bothScalings) {
        for (int width = 1; width <= 700; width += 3) {
            for (int height = 1; height <= 2200; height += 17) {
                ASSERT_TRUE(laidOutWell(width, height, scaling));
            }
        }
        for (int width : {466, 467, 468, 639, 640, 641, 933, 934, 1279, 1280, 1281, 1399, 1401}) {
            for (int height : {349, 350, 351, 479, 480, 481, 699, 700, 959, 960, 961, 1049, 1050}) {
                ASSERT_TRUE(laidOutWell(width, height, scaling));
            }
        }
    }
}

TEST(PictureLayout, PlacesThePictureAtKnownSizes) {
    struct Case {
        PictureScaling scaling;
        int drawableWidth, drawableHeight;
        int x, y, width, height, nearestX, nearestY;
    };
    constexpr PictureScaling largest = PictureScaling::largest;
    constexpr PictureScaling whole = PictureScaling::wholeMultiples;
    const Case cases[] = {
        // Exactly 4:3: the picture fills the window.
        {largest, 640, 480, 0, 0, 640, 480, 1, 1},
        {largest, 800, 600, 0, 0, 800, 600, 1, 1},
        {largest, 1280, 960, 0, 0, 1280, 960, 2, 2},
        // A 5:4 screen: bars of 32 rows above and below.
        {largest, 1280, 1024, 0, 32, 1280, 960, 2, 2},
        // Wider than 4:3: the height decides (1000 x 500 takes 666.7 columns).
        {largest, 1000, 500, 166, 0, 667, 500, 1, 1},
        {largest, 1920, 1080, 240, 0, 1440, 1080, 2, 3},
        {largest, 3840, 2160, 480, 0, 2880, 2160, 4, 6},
        // Taller than 4:3: the width decides.
        {largest, 500, 800, 0, 212, 500, 375, 1, 1},
        {largest, 1080, 1920, 0, 555, 1080, 810, 1, 2},
        // Smaller than the display: still the largest 4:3, shrunk linearly.
        {largest, 400, 200, 66, 0, 267, 200, 1, 1},
        {largest, 300, 400, 0, 87, 300, 225, 1, 1},
        // A pixel off 4:3 either way: the picture fills the window.
        {largest, 1281, 961, 0, 0, 1281, 961, 2, 2},
        // A high-DPI window of 1280 x 800 points has 2560 x 1600 pixels: the
        // picture follows the pixels, not the points.
        {largest, 2560, 1600, 213, 0, 2133, 1600, 3, 4},
        // Whole multiples of 350 rows only: a black border all round.
        {whole, 800, 600, 166, 125, 467, 350, 1, 1},
        {whole, 1280, 960, 173, 130, 933, 700, 1, 2},
        {whole, 1280, 1024, 173, 162, 933, 700, 1, 2},
        {whole, 1920, 1080, 260, 15, 1400, 1050, 2, 3},
        // Not even one whole step fits: as large as the window allows.
        {whole, 400, 200, 66, 0, 267, 200, 1, 1},
    };
    for (const Case& c : cases) {
        const PictureLayout p = pictureLayout(c.drawableWidth, c.drawableHeight, c.scaling);
        SCOPED_TRACE(::testing::Message() << c.drawableWidth << " x " << c.drawableHeight
                                          << (c.scaling == whole ? ", whole multiples" : ""));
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

// The flash of a beep without a sound device: a band on all four sides,
// inside the window, around a picture that keeps its shape and is never
// larger than the one shown; a picture with room around it stays as it is.
TEST(FlashLayout, ShowsABandOnEverySideAndLeavesThePictureItsShape) {
    for (PictureScaling scaling : bothScalings) {
        for (int width = 320; width <= 3840; width += 37) {
            for (int height = 240; height <= 2160; height += 29) {
                const PictureLayout shown = pictureLayout(width, height, scaling);
                const FlashLayout flash = flashLayout(width, height, shown);
                const PictureLayout& p = flash.picture;
                SCOPED_TRACE(testing::Message() << width << " x " << height << ": picture " << p.width << " x "
                                                << p.height << " at " << p.x << ", " << p.y << ", band "
                                                << flash.border);
                ASSERT_GE(flash.border, 4);
                ASSERT_GE(p.x, flash.border);
                ASSERT_GE(p.y, flash.border);
                ASSERT_GE(width - p.x - p.width, flash.border);
                ASSERT_GE(height - p.y - p.height, flash.border);
                ASSERT_LE(std::abs(3 * p.width - 4 * p.height), 3);
                ASSERT_LE(p.height, shown.height);
                const bool room = std::min({shown.x, shown.y, width - shown.x - shown.width,
                                            height - shown.y - shown.height}) >= flash.border;
                if (room) {
                    ASSERT_EQ(p.x, shown.x);
                    ASSERT_EQ(p.y, shown.y);
                    ASSERT_EQ(p.width, shown.width);
                    ASSERT_EQ(p.height, shown.height);
                }
            }
        }
    }
    // A 1280 x 960 window that the picture fills: a band of 16 pixels, the
    // picture the 4:3 of the 1248 x 928 within it, 1237 x 928, centred;
    // whole multiples in 1280 x 1024 leave room.
    const FlashLayout filled = flashLayout(1280, 960, pictureLayout(1280, 960));
    EXPECT_EQ(filled.border, 16);
    EXPECT_EQ(filled.picture.width, 1237);
    EXPECT_EQ(filled.picture.height, 928);
    EXPECT_EQ(filled.picture.x, 16 + 5);
    EXPECT_EQ(filled.picture.y, 16);
    const PictureLayout multiples = pictureLayout(1280, 1024, PictureScaling::wholeMultiples);
    EXPECT_EQ(flashLayout(1280, 1024, multiples).picture.height, multiples.height);
    // Too small a window for a band keeps the picture and shows none.
    EXPECT_EQ(flashLayout(6, 6, pictureLayout(6, 6)).border, 0);
}

}  // namespace
