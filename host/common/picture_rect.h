// Where the 640 x 350 display goes in the window. The display was made for a
// 4:3 screen, so its pixels are taller than wide; the picture keeps that
// shape, centred, with black bars where the window's shape differs.
#pragma once

// How the picture is sized in the window.
enum class PictureScaling {
    // The largest 4:3 rectangle that fits: no border beyond the bars that
    // the window's shape leaves.
    largest,
    // The largest whole multiple of the display's 350 rows that fits, so
    // that every display row and every text row is equally tall; a black
    // border in exchange. Where not even one fits, as `largest`.
    wholeMultiples,
};

struct PictureLayout {
    // The picture's rectangle in the window's drawable pixels (not its
    // logical size: on a high-DPI screen the two differ).
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The crisp stage: the display is first scaled by these whole multiples
    // with nearest-neighbour sampling (the largest that do not exceed the
    // picture, at least 1), then linearly to the rectangle, so that linear
    // blending only ever spreads an edge over one pixel.
    int nearestScaleX = 1;
    int nearestScaleY = 1;
};

// The width of a 4:3 picture of the given height, rounded to the nearest pixel.
int pictureWidthForHeight(int height);

// The largest whole vertical scale n (350 x n rows, width at 4:3) that fits
// into the given size; 0 when not even one fits.
int largestWholeScale(int availableWidth, int availableHeight);

// The picture in a drawable of the given size.
PictureLayout pictureLayout(int drawableWidth, int drawableHeight,
                            PictureScaling scaling = PictureScaling::largest);

// A beep seen instead of heard: a band of `border` pixels around the
// picture, in the window outside it. Where the picture leaves less than
// that on a side, it is drawn smaller for the beep's length, so that the
// band shows on all four sides; the picture's own pixels stay as they are.
struct FlashLayout {
    PictureLayout picture;
    int border = 0;
};
FlashLayout flashLayout(int drawableWidth, int drawableHeight, const PictureLayout& shown);
