// Where the 640 x 350 display goes in the window. The display was made for a
// 4:3 screen, so its pixels are taller than wide; the picture keeps that
// shape, centred, with black bars where the window's shape differs.
#pragma once

struct PictureLayout {
    // The picture's rectangle in the window's drawable pixels (not its
    // logical size: on a high-DPI screen the two differ).
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The crisp stage: the display is first scaled by these whole multiples
    // with nearest-neighbour sampling, then linearly to the rectangle.
    int nearestScaleX = 1;
    int nearestScaleY = 1;
};

// The width of a 4:3 picture of the given height, rounded to the nearest pixel.
int pictureWidthForHeight(int height);

// The largest whole vertical scale n (350 x n rows, width at 4:3) that fits
// into the given size; 0 when not even one fits.
int largestWholeScale(int availableWidth, int availableHeight);

// The picture in a drawable of the given size: the largest whole vertical
// scale that fits, so that every text row has the same height; where not
// even one fits, the largest 4:3 rectangle inside the drawable.
PictureLayout pictureLayout(int drawableWidth, int drawableHeight);
