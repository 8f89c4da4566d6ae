/*
 * Saves the display as two PNG files: a 4-bit palette picture with its pixel shape recorded, and
 * an RGB picture resampled to square pixels. saveScreenshot finds a number by trying to create the
 * palette file, then writes the second under the same number. Both writers create the file, run
 * their libpng steps inside writePng and end in finishFile, which removes a file that was not
 * written completely.
 */
#include "sdl/screenshot.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "console/palette.h"

namespace {

png_byte channel(unsigned rgb, int shift) {
    return png_byte((rgb >> shift) & 0xFF);
}

// Opens path for writing only when it does not exist yet.
FILE* createNewFile(const char* path) {
    // The x mode makes checking and creating one step: an existing file is never overwritten, and
    // fopen fails with EEXIST, which saveScreenshot relies on.
    return std::fopen(path, "wbx");
}

// Runs the libpng writing steps of write() on an open file; false on any
// libpng error.
template <typename Write>
bool writePng(FILE* file, Write write) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports errors by jumping back here, so this must be set before the first call that
    // writes. Both structures exist by now and are freed together.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    write(png, info);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool finishFile(FILE* file, const char* path, bool written) {
    // Buffered data may reach the disk only on closing, so a full disk can show up here first; the
    // picture then counts as not written.
    if (std::fclose(file) != 0) {
        written = false;
    }
    if (!written) {
        std::remove(path);
    }
    return written;
}

}  // namespace

bool writePalettePicture(const char* path, const DisplayFrame& frame) {
    FILE* file = createNewFile(path);
    if (file == nullptr) {
        return false;
    }
    const bool written = writePng(file, [&frame](png_structp png, png_infop info) {
        png_set_IHDR(png, info, displayWidth, displayHeight, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_color palette[16];
        for (int i = 0; i < 16; ++i) {
            palette[i] = {channel(displayPalette[i], 16), channel(displayPalette[i], 8), channel(displayPalette[i], 0)};
        }
        png_set_PLTE(png, info, palette, 16);
        png_set_pHYs(png, info, displayPixelsPerUnitX, displayPixelsPerUnitY, PNG_RESOLUTION_UNKNOWN);
        png_write_info(png, info);
        // Two pixels to a byte, the left one in the high half.
        png_byte row[displayWidth / 2];
        for (int y = 0; y < displayHeight; ++y) {
            for (int x = 0; x < displayWidth; x += 2) {
                // Left colour 14 and right colour 1 give 0xE1. Masking keeps an index above 15
                // from spilling into its neighbour.
                row[x / 2] = png_byte(((frame[y][x] & 15) << 4) | (frame[y][x + 1] & 15));
            }
            png_write_row(png, row);
        }
    });
    return finishFile(file, path, written);
}

// Averages the one or two display rows under a picture row, weighted by overlap; the weights
// always add up to displayHeight. For row 1 of 480 over 350 rows: top 350, bottom 700, first 0,
// last 1, split 480, so display row 0 weighs 130 and row 1 weighs 220.
void aspectPictureRow(const DisplayFrame& frame, int row, uint8_t* rgb) {
    static_assert(aspectPictureWidth == displayWidth, "columns are taken one to one");
    static_assert(aspectPictureHeight > displayHeight, "a picture row covers at most two display rows");
    // In units of 1 / aspectPictureHeight display rows, picture row `row`
    // covers [row * displayHeight, (row + 1) * displayHeight) and display
    // row s covers [s * aspectPictureHeight, (s + 1) * aspectPictureHeight).
    const int top = row * displayHeight;
    const int bottom = top + displayHeight;
    const int first = top / aspectPictureHeight;
    // The end is exclusive, hence the minus one: for picture row 479, 167999 / 480 is 349, the
    // last display row, where 168000 / 480 would give 350, outside the frame.
    const int last = (bottom - 1) / aspectPictureHeight;  // first or first + 1
    const int split = last * aspectPictureHeight;
    const int weightFirst = (last == first ? bottom : split) - top;
    const int weightLast = last == first ? 0 : bottom - split;
    for (int x = 0; x < displayWidth; ++x) {
        const unsigned a = displayPalette[frame[first][x] & 15];
        const unsigned b = displayPalette[frame[last][x] & 15];
        for (int c = 0; c < 3; ++c) {
            const int shift = 16 - 8 * c;
            // Adding half the divisor rounds to nearest: white weighing 130 over black weighing
            // 220 gives (33150 + 175) / 350 = 95.
            rgb[3 * x + c] = uint8_t((channel(a, shift) * weightFirst + channel(b, shift) * weightLast +
                                      displayHeight / 2) / displayHeight);
        }
    }
}

bool writeAspectPicture(const char* path, const DisplayFrame& frame) {
    FILE* file = createNewFile(path);
    if (file == nullptr) {
        return false;
    }
    const bool written = writePng(file, [&frame](png_structp png, png_infop info) {
        png_set_IHDR(png, info, aspectPictureWidth, aspectPictureHeight, 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // The resampling has already made the picture 4:3, so its pixels are recorded as square.
        png_set_pHYs(png, info, 1, 1, PNG_RESOLUTION_UNKNOWN);
        png_write_info(png, info);
        png_byte row[aspectPictureWidth * 3];
        for (int y = 0; y < aspectPictureHeight; ++y) {
            aspectPictureRow(frame, y, row);
            png_write_row(png, row);
        }
    });
    return finishFile(file, path, written);
}

int saveScreenshot(const char* directory, const DisplayFrame& frame) {
    char displayPath[4096];
    char aspectPath[4096];
    for (int number = 1; number <= 9999; ++number) {
        std::snprintf(displayPath, sizeof displayPath, "%s/VANT%04d.PNG", directory, number);
        std::snprintf(aspectPath, sizeof aspectPath, "%s/VANT%04d-4x3.PNG", directory, number);
        // A failure inside libpng need not set errno; clearing it keeps an old EEXIST from being
        // taken for a number in use.
        errno = 0;
        if (!writePalettePicture(displayPath, frame)) {
            // Only a taken number moves on to the next. Other failures, such as a missing
            // directory, would recur for each number, so they end the search.
            if (errno == EEXIST) {
                continue;
            }
            return 0;
        }
        // The number is ours now; a 4:3 picture left from an earlier run
        // under it is replaced.
        std::remove(aspectPath);
        // This writer also refuses an existing file, so it depends on the removal just before.
        if (!writeAspectPicture(aspectPath, frame)) {
            return 0;
        }
        return number;
    }
    return 0;
}
