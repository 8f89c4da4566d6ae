// The title line, the menu with its values, the data table, the key-help
// line, the screen-switching hint and the two standard messages, read back
// from the text grid.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/screen_graph.h"
#include "display/graph_fixture.h"
#include "display/panel.h"

namespace {

// Draws parts of the panel onto the text grid and reads characters and colours back from it. The
// menu tests call drawMenu before the values, which are written behind its labels. The tests
// change the current screen's record or the settings and then draw again without clearing the
// grid, so leftovers of an earlier draw would show up in the comparison. Expected texts depend on
// position: the menu starts at column 57 of 80, and the title and the data table lie to its left.
class PanelTest : public GraphTest {
protected:
    // The characters of a row drawn in the colour, in order.
    static std::string inColour(int row, int colour, int from = 0) {
        // Cells of other colours are skipped without a gap, so two coloured fields on one row come
        // back joined.
        std::string text;
        for (int column = from; column < textColumns; ++column) {
            if (consoleState.cellColour[row][column] == colour) {
                text += static_cast<char>(consoleState.cellChar[row][column]);
            }
        }
        return text;
    }
    // The row must reach at least to the given column: substr throws std::out_of_range when the
    // trimmed row is shorter, which ends the test instead of giving an empty string.
    static std::string rowFrom(int row, int column) { return trimmedTextRow(row).substr(column); }
};

TEST_F(PanelTest, MenuWithTheValuesOfTheCurrentScreen) {
    drawMenu();
    drawPanel();
    const char* expected[] = {
        "  Screen no. 1 of 12",   "A Calendar: Gregorian", "B Zero date: 16.07.2055", "C Target date",
        "D Number set: Belmaro",  "E Timespan",            "F Graph the wave",        "G Copy to clipboard",
        "H Graph type: downward", "I Resonances",          "J Print",                 "K Copy screen",
        "L Load/save screen set", "M Screen title",        "N Remove screen",         "O Wave factor: 64",
        "P Date format: U.K.",    "Q Quit    R Help",
    };
    for (int row = 0; row <= 17; ++row) EXPECT_EQ(rowFrom(row, 57), expected[row]) << row;
    EXPECT_EQ(textRow(0).substr(0, 57), "Vantoril, V1.23" + std::string(42, ' '));
    EXPECT_EQ(inColour(0, valueColour), "1");
    EXPECT_EQ(inColour(1, valueColour), "Gregorian");
    // The colon is at column 67: the menu starts at 57 and "A Calendar" takes ten characters.
    EXPECT_EQ(cellColourAt(67, 1), 7);  // ": " is plain
    EXPECT_EQ(inColour(2, valueColour), "16.07.2055");
    EXPECT_EQ(inColour(4, valueColour), "Belmaro");
    EXPECT_EQ(inColour(15, valueColour), "64");
}

TEST_F(PanelTest, ValuesFollowTheirSettingsAndLeaveNothingOfTheOldOnes) {
    // The first draw puts longer values on the grid for the second to replace. "Julian" over
    // "Gregorian" would read "Julianian" if the tail were not blanked.
    drawMenu();
    drawPanelValues(currentRecord());
    screen().calendar = Calendar::julian;
    screen().graphType = 1;
    screen().waveFactor = 24;
    screen().numberSet = 0;
    program.settings.dateFormat = 'A';
    std::strcpy(program.settings.dateSeparator, "/");
    drawPanelValues(currentRecord());
    EXPECT_EQ(rowFrom(1, 57), "A Calendar: Julian");
    EXPECT_EQ(rowFrom(2, 57), "B Zero date: 07/16/2055");
    EXPECT_EQ(rowFrom(4, 57), "D Number set: Orvane");
    EXPECT_EQ(rowFrom(8, 57), "H Graph type: upward");
    EXPECT_EQ(rowFrom(15, 57), "O Wave factor: 24");
    EXPECT_EQ(rowFrom(16, 57), "P Date format: U.S.");

    // Values a loaded file can hold: nothing after ": ", and no ": " at all
    // for a zero date that is not valid.
    screen().calendar = Calendar{'X'};
    // 257 has 1 as its low byte, so a lookup that narrowed the index to a byte would take it for
    // set 1 and show a name.
    screen().numberSet = 257;
    screen().zeroDate.valid = 0;
    drawPanelValues(currentRecord());
    EXPECT_EQ(rowFrom(1, 57), "A Calendar:");
    EXPECT_EQ(rowFrom(2, 57), "B Zero date");
    EXPECT_EQ(rowFrom(4, 57), "D Number set:");
}

TEST_F(PanelTest, ZeroDateTooLongForItsRowIsCutAtTheEdge) {
    drawMenu();
    screen().zeroDate = dateIn(Calendar::gregorian, -7000000000.0, 1, 1);
    drawPanelValues(currentRecord());
    // "B Zero date: " takes 13 columns from 57, which leaves columns 70 to 79 for the first ten
    // characters of the date.
    EXPECT_EQ(textRow(2).substr(57), "B Zero date: 01.01.-7,0");
    // Nothing ran on into the next row.
    EXPECT_EQ(textRow(3).substr(0, 57), std::string(57, ' '));
}

TEST_F(PanelTest, TitleFillsItsFieldAndNeverTheScreenNumber) {
    // The number goes on the grid first, so a title running past column 56 would overwrite it.
    drawScreenNumber(program.slots.currentScreen);
    screen().titleIsDefault = 0;
    const std::string title56(56, 'T');
    std::memcpy(screen().title, title56.c_str(), 57);
    drawTitleLine(currentRecord());
    EXPECT_EQ(trimmedTextRow(0), title56 + "   Screen no. 1 of 12");
    // A title without its zero byte ends where the panel starts.
    std::memset(screen().title, 'L', sizeof screen().title);
    drawTitleLine(currentRecord());
    EXPECT_EQ(trimmedTextRow(0), std::string(57, 'L') + "  Screen no. 1 of 12");
    // The default title comes back whenever the panel is drawn.
    screen().titleIsDefault = 1;
    drawPanel();
    EXPECT_EQ(trimmedTextRow(0).substr(0, 16), "Vantoril, V1.23 ");
    // Drawing the panel also writes the default text into the screen's record, replacing the bytes
    // set above.
    EXPECT_STREQ(screen().title, "Vantoril, V1.23");
}

TEST_F(PanelTest, DataTableShowsTheValidDatesUnderTheirHeader) {
    drawDataTable(currentRecord(), currentPowers());
    // Before setUpScreen supplies the dates, not even the header is drawn.
    for (int row = 21; row <= 24; ++row) EXPECT_EQ(textRow(row).substr(0, 62), std::string(62, ' ')) << row;

    setUpScreen(dateFields(2055, 7, 16), dateFields(2026, 12, 23, 14, 50), 15.0);
    drawDataTable(currentRecord(), currentPowers());
    EXPECT_EQ(trimmedTextRow(21), "         Date               Days to zero date   Value");
    // The edges lie half of the 15 days from the target: 23 December 14:50 less 7.5 days is 16
    // December 02:50, and plus 7.5 days is 31 December 02:50.
    EXPECT_EQ(textRow(22).substr(0, 17), "Left   16.12.2026");
    EXPECT_EQ(textRow(23).substr(0, 24), "Target 23.12.2026  14:50");
    EXPECT_EQ(textRow(24).substr(0, 17), "Right  31.12.2026");
    // From 23 December 2026 to 16 July 2055 is 10,432 days. The zero date stands at 06:00 and the
    // target at 14:50, 8 h 50 min later in the day, so 0.3681 is taken off.
    EXPECT_EQ(textRow(23).substr(28, 11), "10,431.6319");
    // Date and time are both in the value colour, and the plain blanks between them drop out.
    EXPECT_EQ(inColour(23, valueColour), "23.12.202614:50");

    // Only the target: header and target line.
    screen().graph.startDate.valid = 0;
    screen().graph.endDate.valid = 0;
    drawDataTable(currentRecord(), currentPowers());
    // The left and right lines of the previous draw were still on the grid, so the table has to
    // erase the line of a date that is no longer valid.
    EXPECT_EQ(trimmedTextRow(22), "");
    EXPECT_EQ(textRow(23).substr(0, 7), "Target ");
    EXPECT_EQ(trimmedTextRow(24), "");
}

TEST_F(PanelTest, TimeOfDayOnlyForShortSpansAndFourDigitYears) {
    struct Case {
        double year;
        double timespan;
        bool timeShown;
    };
    // The time needs a span below 184 days and a year of at most four characters, the minus sign
    // included: -999 fits, -1000 and 12000 do not.
    const Case cases[] = {{2026, 100.0, true}, {2026, 183.9, true}, {2026, 184.0, false},
                          {2026, 200.0, false}, {12000, 100.0, false}, {-999, 1.0, true}, {-1000, 1.0, false}};
    for (const Case& c : cases) {
        // The zero date in the year 20000 is later than every target here, so the days and the
        // value have a place on the line too.
        setUpScreen(dateFields(20000, 7, 16), dateFields(c.year, 12, 23, 14, 50), c.timespan);
        // Drawn alone, as after a move of the target, over a longer line.
        setCursor(0, 23);
        // Sixty characters cover columns 0 to 59, including the place of the time, so a line that
        // leaves the time out must blank it.
        putText("stale stale stale stale stale stale stale stale stale stale ");
        drawTargetLine(currentRecord(), currentPowers());
        // The time starts at column 19: seven for the label, ten for the date and two blanks.
        EXPECT_EQ(textRow(23).substr(19, 5) == "14:50", c.timeShown) << c.year << " " << c.timespan;
        EXPECT_EQ(textRow(23).find("stale"), std::string::npos);
        EXPECT_EQ(textRow(23).substr(62), std::string(18, ' '));
    }
}

TEST_F(PanelTest, KeyHelpNamesTheKeysThatWork) {
    // Without a graph the help leaves out + and - and the approach/recede keys.
    dropGraph(screen());
    drawKeyHelp(currentRecord());
    EXPECT_EQ(trimmedTextRow(20), "Home End [Ctrl] \x1b \x1a to move target date");
    EXPECT_EQ(textRow(20).substr(57), std::string(23, ' '));
    // Without a graph the marker stands above the axis.
    EXPECT_GT(countPixels(260, 175, 260, 202, markerColour), 0);

    recordGraphMade(screen());
    drawKeyHelp(currentRecord());
    EXPECT_EQ(trimmedTextRow(20).substr(0, 43), "Home End + - [Ctrl] \x1b \x1a to move target date");
    EXPECT_EQ(rowFrom(20, 57), "\x18 \x19 to approach/recede");
}

TEST_F(PanelTest, SwitchHintComesAndGoesWithTheKeyHelp) {
    recordGraphMade(screen());
    showSwitchHint();
    EXPECT_EQ(rowFrom(18, 57), "Use function keys or");
    EXPECT_EQ(rowFrom(19, 57), "PgUp/Dn for new screen");
    EXPECT_EQ(rowFrom(0, 57), "  Screen no. 1 of 12");
    EXPECT_NE(trimmedTextRow(20), "");
    clearSwitchHint();
    // Row 20 is included because clearing the hint also removes the key help that showing it had
    // drawn.
    for (int row = 18; row <= 20; ++row) EXPECT_EQ(trimmedTextRow(row), "") << row;
}

TEST_F(PanelTest, MessagesWaitForAKey) {
    // One key for each message: x ends the first, y the second.
    host.typeKeys("xy");
    needGraphMessage();
    // 35 characters: centred from column 22.
    EXPECT_EQ(textRow(20).substr(22, 34), "Draw graph first.  Press a key ...");
    EXPECT_EQ(host.tonesOf(350, 20), 1);
    showErrorNumber(-3);
    EXPECT_EQ(trimmedTextRow(20), "Error no. -3.  Press a key ...");
    // The count runs over the whole test, so still 1 means that the error message made no such
    // tone.
    EXPECT_EQ(host.tonesOf(350, 20), 1);
    EXPECT_EQ(host.keysLeft(), 0u);
}

}  // namespace
