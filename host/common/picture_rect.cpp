/*
 * Fits the display into a drawable as a centred 4:3 rectangle, computed in whole pixels.
 * pictureLayout settles the size first, through largestWholeScale when whole multiples are wanted,
 * and derives the offsets and nearest-neighbour scales from it. flashLayout starts from a finished
 * layout and makes a new one only when the band does not fit around it.
 */
#include "common/picture_rect.h"

#include <algorithm>

#include "model/layout.h"

int pictureWidthForHeight(int height) {
    // round(height * 4 / 3) in integers
    return (8 * height + 3) / 6;
}

int largestWholeScale(int availableWidth, int availableHeight) {
    int scale = availableHeight / displayHeight;
    // The height gives only an upper bound: 1000 x 1100 allows 3 by height, but 1050 rows need
    // 1400 columns, so the scale drops to 2 (933 x 700).
    while (scale > 0 && pictureWidthForHeight(scale * displayHeight) > availableWidth) {
        --scale;
    }
    return std::max(scale, 0);
}

FlashLayout flashLayout(int drawableWidth, int drawableHeight, const PictureLayout& shown) {
    FlashLayout flash;
    flash.picture = shown;
    // About a sixtieth of the window's smaller side: seen at a glance, small
    // beside the picture.
    flash.border = std::max(4, std::min(drawableWidth, drawableHeight) / 60);
    const int right = drawableWidth - shown.x - shown.width;
    const int bottom = drawableHeight - shown.y - shown.height;
    if (std::min({shown.x, shown.y, right, bottom}) >= flash.border) return flash;
    const int innerWidth = drawableWidth - 2 * flash.border;
    const int innerHeight = drawableHeight - 2 * flash.border;
    // In a window 8 pixels a side the border of 4 leaves nothing inside, so the picture stays as
    // shown and no band is reported.
    if (innerWidth < 1 || innerHeight < 1) {
        flash.border = 0;
        return flash;
    }
    // Laid out as if the inner area were the whole window, hence the border added to x and y
    // below. The scaling here is `largest`, even where the shown picture used whole multiples.
    flash.picture = pictureLayout(innerWidth, innerHeight);
    flash.picture.x += flash.border;
    flash.picture.y += flash.border;
    return flash;
}

PictureLayout pictureLayout(int drawableWidth, int drawableHeight, PictureScaling scaling) {
    PictureLayout layout;
    if (drawableWidth < 1 || drawableHeight < 1) {
        layout.width = 0;
        layout.height = 0;
        return layout;
    }
    const int scale = scaling == PictureScaling::wholeMultiples ? largestWholeScale(drawableWidth, drawableHeight) : 0;
    if (scale >= 1) {
        layout.height = scale * displayHeight;
        layout.width = pictureWidthForHeight(layout.height);
    } else if (3 * drawableWidth >= 4 * drawableHeight) {
        // 4:3 or wider: the height decides, bars left and right.
        layout.height = drawableHeight;
        layout.width = std::min(drawableWidth, pictureWidthForHeight(drawableHeight));
    } else {
        // Taller than 4:3: the width decides, bars above and below.
        layout.width = drawableWidth;
        layout.height = std::min(drawableHeight, (6 * drawableWidth + 4) / 8);
    }
    layout.width = std::max(layout.width, 1);
    layout.height = std::max(layout.height, 1);
    layout.x = (drawableWidth - layout.width) / 2;
    layout.y = (drawableHeight - layout.height) / 2;
    // The division rounds down: a 933 x 700 picture gets 1 across and 2 down.
    layout.nearestScaleX = std::max(1, layout.width / displayWidth);
    layout.nearestScaleY = std::max(1, layout.height / displayHeight);
    return layout;
}
