/*
 * Checks drawing on the emulated console by comparing pixels, text cells and cursor after each
 * call. Every test starts in graphics mode, acts through calls such as putText, putPixel and
 * invertScreen, and reads the result back through helpers or straight from the global
 * consoleState. That state is shared, so what one call leaves behind is the starting point of the
 * next one in the same test. Where timing matters, the host's onPoll callback steps in during a
 * poll, to type keys or to take a snapshot halfway.
 */
#include <cstring>
#include <vector>

#include "console/console.h"
#include "console/font.h"
#include "console/keys.h"
#include "support/program_test.h"

namespace {

class DisplayTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Setting the mode clears the display and homes the cursor, so tests can count pixels
        // against colour 0 and print without placing the cursor first.
        setVideoMode(graphicsMode);
    }
};

// The cell's pixels are the glyph's bits in the colour, everything else 0.
void expectGlyph(int column, int row, uint8_t character, int colour) {
    // The top bit of a glyph line is the leftmost pixel: x = 0 tests 0x80, x = 7 tests 0x01. A
    // failed ASSERT leaves this helper at the first wrong pixel, but the calling test goes on.
    for (int line = 0; line < charHeight; ++line) {
        for (int x = 0; x < charWidth; ++x) {
            const bool set = font8x14[character][line] & (0x80 >> x);
            ASSERT_EQ(pixelAt(column * charWidth + x, row * charHeight + line), set ? colour : 0)
                << "character " << int(character) << " pixel " << x << "," << line;
        }
    }
}

TEST_F(DisplayTest, TextIsDrawnWithTheGlyphInTheTextColourOverCellColourZero) {
    // With colour 9 everywhere, the zeros expectGlyph finds must have been written by putText, and
    // the 9 in the next cell shows that it stopped at the cell's edge.
    std::memset(consoleState.frame, 9, sizeof consoleState.frame);
    setCursor(10, 3);
    putText("Ab");
    expectGlyph(10, 3, 'A', 7);
    expectGlyph(11, 3, 'b', 7);
    EXPECT_EQ(textRow(3).substr(10, 2), "Ab");
    EXPECT_EQ(cellColourAt(10, 3), 7);
    const auto [column, row] = getCursor();
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 12);
    EXPECT_EQ(pixelAt(12 * charWidth, 3 * charHeight), 9);  // the next cell is untouched
}

TEST_F(DisplayTest, PutCharAttrDrawsInItsColourAndLeavesTheCursor) {
    setCursor(79, 5);
    putCharAttr(26, 14, 1);
    expectGlyph(79, 5, 26, 14);
    EXPECT_EQ(cellColourAt(79, 5), 14);
    const auto [column, row] = getCursor();
    EXPECT_EQ(column, 79);
    // A count beyond the end of the row stops at column 79 and never scrolls.
    setCursor(78, 24);
    putCharAttr('x', 3, 5);
    EXPECT_EQ(trimmedTextRow(24).substr(78), "xx");
    // A scroll would have carried the two x up into this row.
    EXPECT_EQ(textRow(23), std::string(80, ' '));
}

TEST_F(DisplayTest, TeletypeWrapsAfterColumn79AndScrollsPastRow24) {
    setCursor(0, 0);
    putText("top");
    setCursor(78, 24);
    putText("ab");
    // 'b' went into column 79 of row 24: the display moved up one row.
    EXPECT_EQ(textRow(23).substr(78), "ab");
    // The row that scrolls in is blank in the text cells and, below, colour 0 in the pixels; both
    // have to move together.
    EXPECT_EQ(textRow(24), std::string(80, ' '));
    EXPECT_EQ(trimmedTextRow(0), "");
    EXPECT_EQ(countPixels(0, 24 * charHeight, displayWidth - 1, displayHeight - 1, 0), displayWidth * charHeight);
    expectGlyph(79, 23, 'b', 7);
    const auto [column, row] = getCursor();
    EXPECT_EQ(row, 24);
    EXPECT_EQ(column, 0);

    setCursor(70, 10);
    // Ten of the twelve characters fill columns 70 to 79 and the last two go on at column 0 of row
    // 11. Row 10 is not the last row, so nothing scrolls.
    putText("0123456789XY");
    EXPECT_EQ(textRow(10).substr(70), "0123456789");
    EXPECT_EQ(trimmedTextRow(11), "XY");
}

TEST_F(DisplayTest, ControlCharactersMoveTheCursorWithoutDrawing) {
    struct Case {
        const char* text;
        int startColumn, startRow;
        int column, row;
    };
    // Backspace stops at column 0 instead of going up a row, and a line feed keeps the column. In
    // the last case the cursor goes from 5 to 7 and back to 5.
    const Case cases[] = {
        {"\b", 5, 3, 4, 3},     {"\b", 0, 3, 0, 3},         {"\r", 5, 3, 0, 3},
        {"\n", 5, 3, 5, 4},     {"\r\n", 5, 3, 0, 4},       {"ab\b\b", 5, 3, 5, 3},
    };
    for (const Case& c : cases) {
        setVideoMode(graphicsMode);
        setCursor(c.startColumn, c.startRow);
        putText(c.text);
        const auto [column, row] = getCursor();
        EXPECT_EQ(column, c.column) << c.text;
        EXPECT_EQ(row, c.row) << c.text;
    }
    // Backspace does not erase.
    setVideoMode(graphicsMode);
    putText("ab\b");
    EXPECT_EQ(trimmedTextRow(0), "ab");
}

TEST_F(DisplayTest, LineFeedOnTheLastRowScrolls) {
    setCursor(0, 24);
    putText("last");
    putChar('\n');
    EXPECT_EQ(trimmedTextRow(23), "last");
    EXPECT_EQ(trimmedTextRow(24), "");
}

TEST_F(DisplayTest, PrintTextWritesLineEndsAsCarriageReturnAndLineFeed) {
    setCursor(5, 3);
    // "n=42" ends with the cursor in column 9. A bare line feed would put the y there on row 4,
    // with blanks before it, and the comparison with "y" would fail.
    printText("%s=%d\n%c", "n", 42, 'y');
    EXPECT_EQ(textRow(3).substr(5, 4), "n=42");
    EXPECT_EQ(trimmedTextRow(4), "y");
}

TEST_F(DisplayTest, PutPixelNeverErasesTheXAxisRow) {
    struct Case {
        int y, before, colour, after;
    };
    const Case cases[] = {
        {graphBaseY, 11, 0, 11},  // erasing the curve leaves the axis
        {graphBaseY, 0, 11, 11},
        {graphBaseY, 11, 14, 14},
        {100, 14, 0, 0},
        {graphBaseY + 1, 14, 0, 0},
    };
    for (const Case& c : cases) {
        // Written straight into the frame, row index first, because putPixel itself could not put
        // colour 0 over a coloured pixel on the axis row.
        consoleState.frame[c.y][200] = static_cast<uint8_t>(c.before);
        putPixel(200, c.y, c.colour);
        EXPECT_EQ(readPixel(200, c.y), c.after) << "y " << c.y << " colour " << c.colour;
    }
    // Off the display nothing is written and nothing is read.
    putPixel(-1, 0, 5);
    putPixel(640, 0, 5);
    putPixel(0, 350, 5);
    EXPECT_EQ(readPixel(640, 0), 0);
    // The whole display is searched because a missing bounds check could land elsewhere: x = 640
    // in row 0 is the memory of pixel 0 in row 1. No case above uses colour 5.
    EXPECT_EQ(countPixels(0, 0, displayWidth - 1, displayHeight - 1, 5), 0);
}

TEST_F(DisplayTest, SettingTheModeClearsPixelsTextCellsAndCursor) {
    setCursor(30, 12);
    putText("text");
    putPixel(5, 5, 15);
    setVideoMode(textMode);
    EXPECT_EQ(getVideoMode(), textMode);
    EXPECT_EQ(countPixels(0, 0, displayWidth - 1, displayHeight - 1, 0), displayWidth * displayHeight);
    EXPECT_EQ(consoleState.cellChar[12][30], 0);
    const auto [column, row] = getCursor();
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 0);
    // Text mode draws the same glyphs.
    putText("Z");
    expectGlyph(0, 0, 'Z', 7);
}

TEST_F(DisplayTest, CursorStaysOnTheGrid) {
    // Each coordinate is clamped by itself, 85 to 79 and 30 to 24, and negative ones to 0.
    setCursor(85, 30);
    const auto [column, row] = getCursor();
    EXPECT_EQ(column, 79);
    EXPECT_EQ(row, 24);
    setCursor(-3, -1);
    EXPECT_EQ(getCursor().column, 0);
    EXPECT_EQ(getCursor().row, 0);
    setCursorShape(32, 0);
    int start, end;
    getCursorShape(start, end);
    EXPECT_EQ(start, 32);
    EXPECT_EQ(end, 0);
}

TEST_F(DisplayTest, InvertingTheAxisRowTwiceGivesItBack) {
    // Unlike putPixel, the inversion also clears pixels on the x-axis row.
    for (int x = 0; x < displayWidth; x += 3) consoleState.frame[graphBaseY][x] = 15;
    uint8_t before[displayWidth];
    std::memcpy(before, consoleState.frame[graphBaseY], displayWidth);
    // Every third pixel holds 15 and the others 0, so one pass shows both directions: pixel 0 goes
    // from 15 to 0, pixel 1 from 0 to 15.
    invertPixelRow(graphBaseY, 15);
    EXPECT_EQ(consoleState.frame[graphBaseY][0], 0);
    EXPECT_EQ(consoleState.frame[graphBaseY][1], 15);
    invertPixelRow(graphBaseY, 15);
    EXPECT_EQ(std::memcmp(before, consoleState.frame[graphBaseY], displayWidth), 0);
}

TEST_F(DisplayTest, InvertBandCoversTextRows20And21) {
    invertBand();
    // Text rows are 14 pixels high: row 20 starts at 280 and row 21 ends at 307. The pixel rows on
    // either side, 279 and 308, must stay 0.
    EXPECT_EQ(countPixels(0, 280, 639, 307, 15), 640 * 28);
    EXPECT_EQ(countPixels(0, 279, 639, 279, 0), 640);
    EXPECT_EQ(countPixels(0, 308, 639, 308, 0), 640);
}

TEST_F(DisplayTest, InvertScreenStopsOnEscapeWithTheRowsDoneSoFar) {
    // Escape arrives at the tenth poll, while row 9 is about to be inverted.
    host.onPoll = [](TestHost& h) {
        if (h.pollCount == 10) h.typeAhead("<Esc>");
    };
    // One poll comes before each row, so the first nine polls let rows 0 to 8 through, and 350 - 9
    // = 341 rows stay untouched.
    EXPECT_FALSE(invertScreen(15));
    EXPECT_EQ(countPixels(0, 0, 639, 8, 15), 640 * 9);
    EXPECT_EQ(countPixels(0, 9, 639, 349, 0), 640 * 341);
}

TEST_F(DisplayTest, InvertScreenDiscardsOtherKeysAndFinishes) {
    host.onPoll = [](TestHost& h) {
        if (h.pollCount == 5 || h.pollCount == 200) h.typeAhead("x<Enter>");
    };
    EXPECT_TRUE(invertScreen(12));
    EXPECT_EQ(countPixels(0, 0, 639, 349, 12), 640 * 350);
    // The keys must be gone from the host and from the console's own queue, or a later read would
    // receive them.
    EXPECT_EQ(host.keysLeft(), 0u);
    EXPECT_EQ(consoleState.keyCount, 0);
}

// What the display holds: every pixel, every text cell and the cursor.
struct DisplayContents {
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> cells;
    int cursorColumn;
    int cursorRow;
    bool operator==(const DisplayContents&) const = default;
};

DisplayContents displayContents() {
    const Console& c = consoleState;
    // sizeof serves as the element count here and for the cells below, which holds only while the
    // elements are one byte wide; a wider type would read past the array.
    DisplayContents contents{{&c.frame[0][0], &c.frame[0][0] + sizeof c.frame}, {}, c.cursorColumn, c.cursorRow};
    contents.cells.assign(&c.cellChar[0][0], &c.cellChar[0][0] + sizeof c.cellChar);
    contents.cells.insert(contents.cells.end(), &c.cellColour[0][0], &c.cellColour[0][0] + sizeof c.cellColour);
    return contents;
}

// A run of progress marks is drawn only as far as it is seen, and leaves the
// display as putText of each mark and a backspace leaves it: in a frame shown
// between the marks, and after whatever comes next.
TEST_F(DisplayTest, ProgressMarksShowAndLeaveWhatTheirTextWould) {
    struct Case {
        const char* name;
        int column;
        int row;
        void (*next)();
    };
    // "\by" steps back to column 39 and writes there, leaving the mark in column 40 in view. The
    // case that reads a pixel copies its colour to the corner, so a wrong answer shows up in the
    // compared display.
    const Case cases[] = {
        {"nothing after them", 40, statusRow, [] {}},
        {"text over them", 40, statusRow, [] { putText("x"); }},
        {"text beside them", 40, statusRow, [] { putText("\by"); }},
        {"the cursor moved and text written", 40, statusRow, [] { setCursor(3, 2); putText("z"); }},
        {"a pixel in their cell", 40, statusRow, [] { putPixel(40 * charWidth + 2, statusRow * charHeight + 5, 4); }},
        {"a pixel read in their cell", 40, statusRow,
         [] { putPixel(0, 0, readPixel(40 * charWidth + 3, statusRow * charHeight + 6)); }},
        {"a row inverted", 40, statusRow, [] { invertPixelRow(statusRow * charHeight + 4, 9); }},
        {"a scroll", 40, statusRow, [] { setCursor(0, textRows - 1); putText("\n"); }},
        {"another colour", 40, statusRow, [] { consoleState.textColour = 12; putText("c"); }},
        // In the last column each mark moves the cursor on, on the last row
        // scrolling the display.
        {"in the last column", textColumns - 1, statusRow, [] {}},
        {"in the last cell", textColumns - 1, textRows - 1, [] { putText("w"); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Seven marks, a frame shown, six more, then the case's next step.
        const auto marks = [&](bool asText, DisplayContents& shown) {
            setVideoMode(graphicsMode);
            // One case leaves 12 as the text colour, and both runs of a case must start alike.
            consoleState.textColour = 7;
            setCursor(0, 0);
            putText("before");
            setCursor(test.column, test.row);
            host.onPoll = [&shown](TestHost&) { shown = displayContents(); };
            for (int n = 0; n < 13; ++n) {
                // The signs alternate so that a mark drawn one step late is noticed: after n = 6
                // and after n = 12 a '*' is due, and the one before it was a '+'.
                const char mark = n % 2 == 0 ? '*' : '+';
                if (asText) putText(mark == '*' ? "*\b" : "+\b");
                else putProgressMark(mark);
                // This polls the host, which runs the callback above and stores the display as it
                // stands after seven marks.
                if (n == 6) keyWaiting();
            }
            test.next();
            // displayContents reads consoleState directly, so a mark still waiting to be drawn has
            // to be drawn before the snapshot.
            drawDueMark();
            // The callback refers to a snapshot that lives for one case, and a later poll would
            // overwrite it or write to an object that is gone.
            host.onPoll = nullptr;
            return displayContents();
        };
        DisplayContents shownByText;
        DisplayContents shownByMarks;
        const DisplayContents byText = marks(true, shownByText);
        const DisplayContents byMarks = marks(false, shownByMarks);
        EXPECT_TRUE(shownByMarks == shownByText);
        EXPECT_TRUE(byMarks == byText);
    }
}

}  // namespace
