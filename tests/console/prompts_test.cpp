/*
 * Exercises the prompts built on the display and the keyboard: placed and coloured text, cleared
 * rows, single-key questions and the line editor. The tests place the cursor, queue keys on the
 * test host, make the call and then look at its answer, the cells, the cursor and the beeps.
 * Refused keys are counted as tones of 350 Hz and length 10. The last row and column get special
 * care, since writing the final cell in the ordinary way scrolls the display.
 */
#include <cstring>

#include "console/console.h"
#include "console/keys.h"
#include "console/prompts.h"
#include "support/program_test.h"

namespace {

class PromptsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        setVideoMode(graphicsMode);
    }
    static int cursorColumn() {
        const auto [column, row] = getCursor();
        return column;
    }
    static int cursorRow() {
        const auto [column, row] = getCursor();
        return row;
    }
};

TEST_F(PromptsTest, CentredTextStartsAtHalfOf79MinusItsLength) {
    struct Case {
        const char* text;
        int column;
    };
    // The column is (79 - length) / 2, rounded down: 15 characters give 32, and both 2 and 3 give
    // 38.
    const Case cases[] = {{"Press a key ...", 32}, {"ab", 38}, {"abc", 38}, {"", 39}};
    for (const Case& c : cases) {
        setVideoMode(graphicsMode);
        putCentred(c.text, 23);
        // A blank row has no first character, so the empty text must give npos; only the cursor
        // shows its column, 39.
        EXPECT_EQ(textRow(23).find_first_not_of(' '), std::strlen(c.text) ? std::size_t(c.column) : std::string::npos) << c.text;
        EXPECT_EQ(cursorColumn(), c.column + int(std::strlen(c.text)));
        EXPECT_EQ(cursorRow(), 23);
    }
    // A text of 79 characters starts at column 0; a longer one still does.
    const std::string longest(79, 'x');
    putCentred(longest.c_str(), 5);
    EXPECT_EQ(textRow(5), longest + " ");
    const std::string tooLong(85, 'y');
    putCentred(tooLong.c_str(), 2);
    // The formula would give (79 - 85) / 2 = -3 here, so the start has to be held at column 0.
    EXPECT_EQ(textRow(2), std::string(80, 'y'));
}

TEST_F(PromptsTest, CentredAndColouredTextUsesItsColourAndMovesTheCursor) {
    putCentredInColour("Vantoril, V1.23", 1, 14);
    EXPECT_EQ(trimmedTextRow(1), std::string(32, ' ') + "Vantoril, V1.23");
    // The 15 characters run from column 32 to 46, which leaves the cursor at 47.
    for (int column = 32; column < 47; ++column) EXPECT_EQ(cellColourAt(column, 1), 14);
    EXPECT_EQ(cursorColumn(), 47);
    setCursor(76, 3);
    putColoured("abcd", 11);
    EXPECT_EQ(textRow(3).substr(76), "abcd");
    EXPECT_EQ(cellColourAt(79, 3), 11);
    EXPECT_EQ(cursorRow(), 4);
    EXPECT_EQ(cursorColumn(), 0);
    // On the last row the text does not scroll the display.
    setCursor(78, 24);
    putColoured("zz", 11);
    EXPECT_EQ(textRow(24).substr(78), "zz");
    // Had the display scrolled, this text would now be in row 2.
    EXPECT_EQ(trimmedTextRow(3).substr(76), "abcd");
}

TEST_F(PromptsTest, ClearRowWrites80BlanksOr79OnTheLastRow) {
    for (int row = 0; row < textRows; ++row) {
        setCursor(0, row);
        putText("row");
    }
    clearRow(20);
    EXPECT_EQ(textRow(20), std::string(80, ' '));
    EXPECT_EQ(consoleState.cellChar[20][79], ' ');
    EXPECT_EQ(trimmedTextRow(21), "row");
    EXPECT_EQ(cursorRow(), 20);
    EXPECT_EQ(cursorColumn(), 0);

    clearRow(24);
    EXPECT_EQ(trimmedTextRow(0), "row");  // nothing scrolled
    EXPECT_EQ(consoleState.cellChar[24][78], ' ');
    // The cell still holds the 0 of the mode change, so no blank was written there. An 80th blank
    // would have scrolled "row" off the top.
    EXPECT_EQ(consoleState.cellChar[24][79], 0);
    EXPECT_EQ(cursorRow(), 24);

    clearTwoRows(22);
    EXPECT_EQ(trimmedTextRow(22), "");
    EXPECT_EQ(trimmedTextRow(23), "");
    // Row 21 lies just above the two cleared rows and must keep its text.
    EXPECT_EQ(trimmedTextRow(24 - 3), "row");
    EXPECT_EQ(cursorRow(), 22);
}

TEST_F(PromptsTest, PutBlanksWritesAtMost80) {
    setCursor(0, 10);
    putText("x");
    setCursor(0, 10);
    putBlanks(0);
    putBlanks(-5);
    EXPECT_EQ(trimmedTextRow(10), "x");
    // 200 is cut to 80: the blanks fill row 10, the cursor wraps to row 11, and the 0 in its first
    // cell shows that no further blank came.
    putBlanks(200);
    EXPECT_EQ(cursorRow(), 11);
    EXPECT_EQ(cursorColumn(), 0);
    EXPECT_EQ(consoleState.cellChar[11][0], 0);
}

TEST_F(PromptsTest, AskKeyDiscardsEarlierKeysFoldsLettersAndBeepsAtOthers) {
    const int16_t keys[] = {key::enter, key::escape, 'Q'};
    // 'x' and 'y' are typed before the question and thrown away unheard.
    ASSERT_TRUE(storeKeystroke('x'));
    host.typeAhead("y");
    host.typeKeys("ab<F1>1q");
    EXPECT_EQ(askKey(keys), 'Q');
    // 'a', 'b', F1 and '1' are refused with one beep each, and 'q' is accepted as 'Q'. A beep for
    // 'x' or 'y' would raise the count.
    EXPECT_EQ(host.tonesOf(350, 10), 4);
    EXPECT_EQ(host.tones.size(), 4u);
    // Keys typed while the prompt waits are not discarded again.
    host.tones.clear();
    host.typeKeys("z<Esc>");
    EXPECT_EQ(askKey(keys), key::escape);
    EXPECT_EQ(host.tonesOf(350, 10), 1);
}

TEST_F(PromptsTest, AskKeyAcceptsFunctionKeysAboveThe16BitSignBoundary) {
    // F12 is 0x8600, which is -31232 in an int16_t. Compared as an int with the unsigned code
    // 34304, it would never match.
    const int16_t keys[] = {key::f11, key::f12, key::pageUp};
    host.typeKeys("<F12>");
    EXPECT_EQ(askKey(keys), key::f12);
    EXPECT_TRUE(host.tones.empty());
}

TEST_F(PromptsTest, AskYesNoAndItsDefault) {
    struct Case {
        const char* keys;
        int16_t defaultKey;
        int16_t answer;
    };
    // The default takes the place of Enter only: with 'Y' set, Enter gives 'Y' but 'n' still gives
    // 'N'. With 0, Enter is returned as itself.
    const Case cases[] = {
        {"<Enter>", 0, key::enter}, {"<Enter>", 'N', 'N'}, {"<Enter>", 'Y', 'Y'},
        {"y", 0, 'Y'},              {"n", 'Y', 'N'},       {"xY", 0, 'Y'},
    };
    for (const Case& c : cases) {
        setVideoMode(graphicsMode);
        host.typeKeys(c.keys);
        EXPECT_EQ(askYesNo(c.defaultKey), c.answer) << c.keys << " default " << c.defaultKey;
        EXPECT_EQ(trimmedTextRow(0), " (Y/N)");
    }
    // The tones are not cleared between cases, so this one beep, for the 'x' of the last case, is
    // the total for all six.
    EXPECT_EQ(host.tonesOf(350, 10), 1);
}

TEST_F(PromptsTest, EditLineIsLimitedByTheCursorColumn) {
    // Columns 70 to 78 hold nine characters, fewer than the maximum of 12, and column 79 stays
    // unwritten.
    setCursor(70, 20);
    host.typeKeys("abcdefghij<Enter>");
    char line[13];
    EXPECT_STREQ(editLine(line, 12), "abcdefghi");
    EXPECT_EQ(host.tonesOf(350, 10), 1);  // the tenth character
    EXPECT_EQ(textRow(20).substr(70), "abcdefghi ");
    EXPECT_EQ(consoleState.cellChar[20][79], 0);
}

TEST_F(PromptsTest, EditLineKeepsToItsMaximum) {
    setCursor(0, 20);
    host.typeKeys("12345<Enter>");
    // There is room for three characters and the closing zero, which has to come from editLine
    // because the buffer is filled with '#' first.
    char line[4];
    std::memset(line, '#', sizeof line);
    EXPECT_STREQ(editLine(line, 3), "123");
    EXPECT_EQ(host.tonesOf(350, 10), 2);
}

TEST_F(PromptsTest, EditLineBackspaceAndLeftEraseTheLastCharacter) {
    setCursor(10, 20);
    // The first backspace finds nothing and beeps. "ab", a backspace and "c" leave "ac"; two Lefts
    // empty it and the third beeps. Escape and Up beep without ending the input, so 'x' and 'y'
    // remain.
    host.typeKeys("<BS>ab<BS>c<Left><Left><Left>x<Esc><Up>y<Enter>");
    char line[20];
    EXPECT_STREQ(editLine(line, 19), "xy");
    // Backspace and Left on the empty line, Escape and Up: four short beeps.
    EXPECT_EQ(host.tonesOf(350, 10), 4);
    EXPECT_EQ(trimmedTextRow(20), std::string(10, ' ') + "xy");
    EXPECT_EQ(cursorColumn(), 12);
}

TEST_F(PromptsTest, EditLineKeepsKeysTypedBeforeIt) {
    ASSERT_TRUE(storeKeystroke('k'));
    // Unlike askKey, the editor must not flush: 'k' from the buffer and 'l' from the host both
    // become text, in that order.
    host.typeAhead("l");
    host.typeKeys("<Enter>");
    char line[5];
    EXPECT_STREQ(editLine(line, 4), "kl");
}

TEST_F(PromptsTest, EditLineTakesCodePage437Characters) {
    host.typeKeys("\u00FC\u00B0<Enter>");
    char line[5];
    EXPECT_STREQ(editLine(line, 4), "\x81\xF8");
}

TEST_F(PromptsTest, AQuitRequestEndsPromptsAtOnce) {
    consoleState.quitRequested = true;
    const int16_t keys[] = {'Y', 'N'};
    // Escape is returned although it is not among the allowed keys, so callers must expect it. The
    // editor likewise gives an empty text and not the old contents.
    EXPECT_EQ(askKey(keys), key::escape);
    char line[8] = "old";
    EXPECT_STREQ(editLine(line, 7), "");
    EXPECT_TRUE(host.tones.empty());
}

}  // namespace
