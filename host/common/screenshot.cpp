#include "common/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/png_encoder.h"
#include "console/palette.h"

namespace {

uint8_t channel(unsigned rgb, int shift) {
    return uint8_t((rgb >> shift) & 0xFF);
}

// Writes the bytes to path, which must not exist yet; nothing is left
// behind when they cannot all be written.
bool writeNewFile(const char* path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path, "wbx");
    if (file == nullptr) {
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0) {
        written = false;
    }
    if (!written) {
        if (errno == 0) errno = EIO;
        const int error = errno;
        std::remove(path);
        errno = error;
    }
    return written;
}

std::vector<uint32_t> paletteOfDisplay() {
    return std::vector<uint32_t>(displayPalette, displayPalette + 16);
}

}  // namespace

std::vector<uint8_t> palettePictureBytes(const DisplayFrame& frame) {
    PngPicture picture;
    picture.width = displayWidth;
    picture.height = displayHeight;
    picture.bitDepth = 4;
    picture.colour = PngColour::palette;
    picture.palette = paletteOfDisplay();
    picture.pixelsPerUnitX = displayPixelsPerUnitX;
    picture.pixelsPerUnitY = displayPixelsPerUnitY;
    picture.rows.reserve(displayWidth / 2 * displayHeight);
    // Two pixels to a byte, the left one in the high half.
    for (int y = 0; y < displayHeight; ++y) {
        for (int x = 0; x < displayWidth; x += 2) {
            picture.rows.push_back(uint8_t(((frame[y][x] & 15) << 4) | (frame[y][x + 1] & 15)));
        }
    }
    return encodePng(picture);
}

std::vector<uint8_t> aspectPictureBytes(const DisplayFrame& frame) {
    PngPicture picture;
    picture.width = aspectPictureWidth;
    picture.height = aspectPictureHeight;
    picture.bitDepth = 8;
    picture.colour = PngColour::rgb;
    picture.pixelsPerUnitX = 1;
    picture.pixelsPerUnitY = 1;
    // Each row against the one above: the text rows and the areas of one
    // colour repeat from row to row.
    picture.filter = PngRowFilter::up;
    picture.rows.resize(std::size_t{aspectPictureWidth} * 3 * aspectPictureHeight);
    for (int y = 0; y < aspectPictureHeight; ++y) {
        aspectPictureRow(frame, y, picture.rows.data() + std::size_t{aspectPictureWidth} * 3 * std::size_t(y));
    }
    return encodePng(picture);
}

bool writePalettePicture(const char* path, const DisplayFrame& frame) {
    return writeNewFile(path, palettePictureBytes(frame));
}

void aspectPictureRow(const DisplayFrame& frame, int row, uint8_t* rgb) {
    static_assert(aspectPictureWidth == displayWidth, "columns are taken one to one");
    static_assert(aspectPictureHeight > displayHeight, "a picture row covers at most two display rows");
    // In units of 1 / aspectPictureHeight display rows, picture row `row`
    // covers [row * displayHeight, (row + 1) * displayHeight) and display
    // row s covers [s * aspectPictureHeight, (s + 1) * aspectPictureHeight).
    const int top = row * displayHeight;
    const int bottom = top + displayHeight;
    const int first = top / aspectPictureHeight;
    const int last = (bottom - 1) / aspectPictureHeight;  // first or first + 1
    const int split = last * aspectPictureHeight;
    const int weightFirst = (last == first ? bottom : split) - top;
    const int weightLast = last == first ? 0 : bottom - split;
    for (int x = 0; x < displayWidth; ++x) {
        const unsigned a = displayPalette[frame[first][x] & 15];
        const unsigned b = displayPalette[frame[last][x] & 15];
        for (int c = 0; c < 3; ++c) {
            const int shift = 16 - 8 * c;
            rgb[3 * x + c] = uint8_t((channel(a, shift) * weightFirst + channel(b, shift) * weightLast +
                                      displayHeight / 2) / displayHeight);
        }
    }
}

bool writeAspectPicture(const char* path, const DisplayFrame& frame) {
    return writeNewFile(path, aspectPictureBytes(frame));
}

int saveScreenshot(const char* directory, const DisplayFrame& frame, ScreenshotFailure* failure) {
    ScreenshotFailure noted;
    ScreenshotFailure& why = failure != nullptr ? *failure : noted;
    why = {};
    char displayPath[4096];
    char aspectPath[4096];
    for (int number = 1; number <= 9999; ++number) {
        std::snprintf(displayPath, sizeof displayPath, "%s/VANT%04d.PNG", directory, number);
        std::snprintf(aspectPath, sizeof aspectPath, "%s/VANT%04d-4x3.PNG", directory, number);
        errno = 0;
        if (!writePalettePicture(displayPath, frame)) {
            if (errno == EEXIST) {
                continue;
            }
            why = {number, errno != 0 ? errno : EIO};
            return 0;
        }
        // The number is ours now; a 4:3 picture left from an earlier run
        // under it is replaced.
        std::remove(aspectPath);
        errno = 0;
        if (!writeAspectPicture(aspectPath, frame)) {
            why = {number, errno != 0 ? errno : EIO};
            // Half a save would read as a whole one in the directory.
            std::remove(displayPath);
            return 0;
        }
        return number;
    }
    why = {0, EEXIST};
    return 0;
}

std::string screenshotAnnouncement(int number, const ScreenshotFailure& failure) {
    char text[160];
    if (number > 0) {
        std::snprintf(text, sizeof text, "saved VANT%04d.PNG", number);
    } else if (failure.number == 0) {
        std::snprintf(text, sizeof text, "could not save the picture: VANT0001.PNG to VANT9999.PNG all exist");
    } else {
        std::snprintf(text, sizeof text, "could not save VANT%04d.PNG: %s", failure.number,
                      std::strerror(failure.error));
    }
    return text;
}
