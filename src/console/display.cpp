// The display: a 640 x 350 framebuffer of colour indices with the 80 x 25
// text grid laid over it. Both display modes draw text with the same 8 x 14
// glyphs into the framebuffer; the text cells remember what was drawn last
// so that tests and automation can read the display as text.
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstdint>
#include <cstring>

#include "console/console.h"
#include "console/font.h"
#include "console/keys.h"

static_assert(glyphWidth == charWidth && glyphHeight == charHeight);
static_assert(displayWidth == textColumns * charWidth && displayHeight == textRows * charHeight);

namespace {

Console& console() { return consoleState; }

int clampTo(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// Each row of glyph bits spread over the eight pixels of a cell row: byte x
// is 1 where bit 0x80 >> x is set. Multiplied by a colour below 16, it is
// the row of pixels in that colour (no byte carries into the next).
struct SpreadRows {
    uint64_t rows[256];
};

constexpr SpreadRows makeSpreadRows() {
    SpreadRows spread{};
    for (int bits = 0; bits < 256; ++bits) {
        uint64_t pixels = 0;
        for (int x = 0; x < charWidth; ++x) {
            if (bits & (0x80 >> x)) pixels |= uint64_t{1} << (8 * x);
        }
        spread.rows[bits] = pixels;
    }
    return spread;
}

constexpr SpreadRows spreadRows = makeSpreadRows();
static_assert(std::endian::native == std::endian::little, "pixel x of a cell row is byte x of its word");

// Replaces every pixel of the cell: the glyph in the colour, the rest 0.
// Text is written a character at a time, progress marks included, so this
// writes a cell row as one word.
void drawGlyph(int column, int row, uint8_t character, int colour) {
    Console& c = console();
    const uint8_t colourIndex = static_cast<uint8_t>(colour & 0x0F);
    for (int line = 0; line < charHeight; ++line) {
        const uint64_t pixels = spreadRows.rows[font8x14[character][line]] * colourIndex;
        std::memcpy(&c.frame[row * charHeight + line][column * charWidth], &pixels, sizeof pixels);
    }
    c.cellChar[row][column] = character;
    c.cellColour[row][column] = colourIndex;
}

// Moves the whole display up one text row and blanks the bottom row.
void scrollUp() {
    Console& c = console();
    const std::size_t rowBytes = sizeof c.frame[0] * charHeight;
    std::memmove(&c.frame[0][0], &c.frame[charHeight][0], sizeof c.frame - rowBytes);
    std::memset(&c.frame[displayHeight - charHeight][0], 0, rowBytes);
    std::memmove(&c.cellChar[0][0], &c.cellChar[1][0], sizeof c.cellChar - sizeof c.cellChar[0]);
    std::memset(&c.cellChar[textRows - 1][0], 0, sizeof c.cellChar[0]);
    std::memmove(&c.cellColour[0][0], &c.cellColour[1][0], sizeof c.cellColour - sizeof c.cellColour[0]);
    std::memset(&c.cellColour[textRows - 1][0], 0, sizeof c.cellColour[0]);
}

void lineFeed() {
    Console& c = console();
    if (c.cursorRow < textRows - 1) ++c.cursorRow;
    else scrollUp();
}

void drawMarkIfDue() {
    if (console().dueMark != 0) drawDueMark();
}

// One character of teletype output: backspace, carriage return and line
// feed move the cursor; anything else is drawn and the cursor advances,
// wrapping after column 79 and scrolling past row 24.
void teletype(uint8_t character) {
    drawMarkIfDue();
    Console& c = console();
    switch (character) {
        case 8:
            if (c.cursorColumn > 0) --c.cursorColumn;
            return;
        case 13:
            c.cursorColumn = 0;
            return;
        case 10:
            lineFeed();
            return;
        default:
            break;
    }
    drawGlyph(c.cursorColumn, c.cursorRow, character, c.textColour);
    if (++c.cursorColumn >= textColumns) {
        c.cursorColumn = 0;
        lineFeed();
    }
}

bool onDisplay(int x, int y) { return x >= 0 && x < displayWidth && y >= 0 && y < displayHeight; }

}  // namespace

int16_t getVideoMode() { return console().videoMode; }

void setVideoMode(int mode) {
    Console& c = console();
    c.videoMode = static_cast<int16_t>(mode);
    c.dueMark = 0;  // the mode set clears it with the rest
    std::memset(c.frame, 0, sizeof c.frame);
    std::memset(c.cellChar, 0, sizeof c.cellChar);
    std::memset(c.cellColour, 0, sizeof c.cellColour);
    c.cursorRow = 0;
    c.cursorColumn = 0;
}

// The cursor stays on the grid: a position off it is moved to the nearest
// cell, so that no later output can land outside the display.
void setCursor(int column, int row) {
    console().cursorColumn = static_cast<int16_t>(clampTo(column, 0, textColumns - 1));
    console().cursorRow = static_cast<int16_t>(clampTo(row, 0, textRows - 1));
}

CursorPosition getCursor() { return {console().cursorColumn, console().cursorRow}; }

void getCursorShape(int& startLine, int& endLine) {
    startLine = console().cursorStart;
    endLine = console().cursorEnd;
}

void setCursorShape(int startLine, int endLine) {
    console().cursorStart = static_cast<int16_t>(startLine);
    console().cursorEnd = static_cast<int16_t>(endLine);
}

void putPixel(int x, int y, int colour) {
    if (!onDisplay(x, y)) return;
    // Erasing the curve or the marker must never erase the x axis.
    if (colour == 0 && y == graphBaseY) return;
    drawMarkIfDue();
    console().frame[y][x] = static_cast<uint8_t>(colour & 0x0F);
}

int readPixel(int x, int y) {
    drawMarkIfDue();
    return onDisplay(x, y) ? console().frame[y][x] : 0;
}

void putCharAttr(uint8_t character, int colour, int count) {
    drawMarkIfDue();
    const Console& c = console();
    for (int column = c.cursorColumn; column < c.cursorColumn + count && column < textColumns; ++column) {
        drawGlyph(column, c.cursorRow, character, colour);
    }
}

void putText(const char* text) {
    for (const char* p = text; *p != '\0'; ++p) teletype(static_cast<uint8_t>(*p));
}

void putChar(char character) { teletype(static_cast<uint8_t>(character)); }

void putProgressMark(char character) {
    Console& c = console();
    // In the last column the character would move the cursor on to the next
    // row (and scroll from the last): that mark is output as it stands.
    if (c.cursorColumn >= textColumns - 1) {
        teletype(static_cast<uint8_t>(character));
        teletype(8);
        return;
    }
    c.dueMark = static_cast<uint8_t>(character);
    c.dueMarkColumn = c.cursorColumn;
    c.dueMarkRow = c.cursorRow;
    c.dueMarkColour = c.textColour;
}

void drawDueMark() {
    Console& c = console();
    if (c.dueMark == 0) return;
    drawGlyph(c.dueMarkColumn, c.dueMarkRow, c.dueMark, c.dueMarkColour);
    c.dueMark = 0;
}

void printText(const char* format, ...) {
    // Longer than the whole display, so nothing that fits on it is cut.
    char text[2 * textRows * textColumns + 1];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\n') teletype(13);
        teletype(static_cast<uint8_t>(*p));
    }
}

// Works on the framebuffer directly rather than through putPixel: inverting
// twice must give back the display as it was, x axis included.
void invertPixelRow(int y, int colour) {
    if (y < 0 || y >= displayHeight) return;
    drawMarkIfDue();
    uint8_t* pixels = console().frame[y];
    const uint8_t colourIndex = static_cast<uint8_t>(colour & 0x0F);
    for (int x = 0; x < displayWidth; ++x) pixels[x] = pixels[x] != 0 ? 0 : colourIndex;
}

bool invertScreen(int colour) {
    for (int y = 0; y < displayHeight; ++y) {
        if (keyWaiting() && getKey() == key::escape) return false;
        invertPixelRow(y, colour);
    }
    return true;
}

void invertBand() {
    for (int y = 280; y <= 307; ++y) invertPixelRow(y, 15);
}
