/*
 * Saves what the console shows in two forms: the frame as a 16-colour palette picture, and the
 * text cells followed by their colours as plain text. Both writers only read the console and
 * return false on failure, the closing of the file included, because buffered bytes may reach the
 * disk only then. The picture goes out row by row through libpng, while the text is built whole in
 * memory first.
 */
#include "headless/snapshot.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "common/text_grid.h"
#include "console/console_data.h"
#include "console/palette.h"

bool writeDisplayPng(const Console& console, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, so one branch cleans up after a
    // failed setup and a failed write alike. Keep objects with destructors out of the code below:
    // the jump would skip them.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::remove(path.c_str());
        return false;
    }
    png_init_io(png, file);
    // Pictures of runs that tests and automation make by the thousand: the
    // fastest compression, a few percent larger than the default's.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, displayWidth, displayHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int k = 0; k < 16; ++k) {
        // Each cast keeps the low byte: an entry 0xAA5500 gives red 0xAA, green 0x55, blue 0x00.
        palette[k].red = static_cast<png_byte>(displayPalette[k] >> 16);
        palette[k].green = static_cast<png_byte>(displayPalette[k] >> 8);
        palette[k].blue = static_cast<png_byte>(displayPalette[k]);
    }
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    for (int y = 0; y < displayHeight; ++y) {
        // Colour indices above 15 cannot occur: the console masks them.
        png_write_row(png, const_cast<png_bytep>(console.frame[y]));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

std::string textDump(const Console& console) {
    std::string text = textGridText(console);
    text += '\n';
    static constexpr char hexDigits[] = "0123456789abcdef";
    for (int row = 0; row < textRows; ++row) {
        // The mask keeps the index inside the 16 digits: 0x1E is written as e.
        for (int column = 0; column < textColumns; ++column) text += hexDigits[console.cellColour[row][column] & 0x0F];
        text += '\n';
    }
    return text;
}

bool writeTextDump(const Console& console, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const std::string text = textDump(console);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose stands first so that the file is closed after a short write too.
    return std::fclose(file) == 0 && written;
}
