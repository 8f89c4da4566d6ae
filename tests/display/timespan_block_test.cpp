// The timespan as the panel's block shows it on the text grid and as one
// line of a printed report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/console.h"
#include "display/panel.h"
#include "display/panel_cells.h"
#include "display/panel_lines.h"
#include "model/layout.h"
#include "model/state.h"
#include "support/program_test.h"

namespace {

class PanelTextTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        setVideoMode(graphicsMode);
        program.slots.currentScreen = 1;
        screen().calendar = Calendar::gregorian;
    }
    static Screen& screen() { return program.slots.screens[1]; }

    // The timespan block as four rows of text from the block's column;
    // shown tells whether the timespan could be shown.
    std::string block(double timespanDays, bool* shown = nullptr) {
        const bool specified = timespanText(timespanDays, screen().calendar);
        if (shown != nullptr) *shown = specified;
        std::string text;
        for (int row = tableRow; row < tableRow + 4; ++row) {
            const std::string line = rowText(row, timespanColumn);
            if (line.empty()) continue;
            if (!text.empty()) text += '|';
            text += line;
        }
        return text;
    }

    std::string streamed(double timespanDays, bool* shown = nullptr) {
        std::FILE* file = std::tmpfile();
        TextStream stream;
        attachStream(stream, fileno(file), false);
        const bool specified = timespanText(stream, timespanDays, screen().calendar);
        if (shown != nullptr) *shown = specified;
        closeStream(stream);
        std::rewind(file);
        char buffer[256] = {};
        const std::size_t length = std::fread(buffer, 1, sizeof buffer - 1, file);
        std::fclose(file);
        return std::string(buffer, length);
    }
};

TEST_F(PanelTextTest, TimespanInTheBlockAndInAStream) {
    struct Case {
        double days;
        const char* console;  // rows joined by '|'
        const char* stream;
    };
    const double year = 365.2425;
    const Case cases[] = {
        {400, "Timespan:|1 year|and 1 month|and 4 days", "1 year and 1 month and 4 days"},
        {10957.5, "Timespan:|30 years|and 5 hours|and 24 minutes", "30 years and 5 hours and 24 minutes"},
        {31, "Timespan:|1 month|and 13 hours|and 30 minutes", "1 month and 13 hours and 30 minutes"},
        {366.2425, "Timespan:|1 year|and 1 day", "1 year and 1 day"},
        {0.5, "Timespan:|12 hours", "12 hours"},
        {46.0 / 720, "Timespan:|1 hour|and 32 minutes", "1 hour and 32 minutes"},
        {year, "Timespan:|1 year", "1 year"},
        {2 * year, "Timespan:|2 years", "2 years"},
        {15, "Timespan:|15 days", "15 days"},
        {1 + 1.0 / 1440, "Timespan:|1 day|and 1 minute", "1 day and 1 minute"},
        // A year number of 13 characters leaves room only for " yrs".
        {7000000000.0 * year, "Timespan:|7,000,000,000 yrs", "7,000,000,000 years"},
        {123456 * year, "Timespan:|123,456 years", "123,456 years"},
        // A hair below a whole day is that day, never 24 hours.
        {5 - 0.0000005, "Timespan:|5 days", "5 days"},
        {2 - 0.0000001, "Timespan:|2 days", "2 days"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        bool shownInBlock = false, shownInStream = false;
        EXPECT_EQ(block(c.days, &shownInBlock), c.console);
        EXPECT_EQ(streamed(c.days, &shownInStream), std::string("\n   timespan:  ") + c.stream);
        EXPECT_TRUE(shownInBlock);
        EXPECT_TRUE(shownInStream);
    }
}

TEST_F(PanelTextTest, WholeYearsAndMonthsReadAsTyped) {
    // A timespan typed in years and months is their sum of products with
    // the Gregorian lengths, which often comes out a few units of its last
    // bit below the whole number; it still reads as typed.
    const double year = 365.2425;
    const double month = year / 12;
    struct Case {
        double days;
        const char* console;
    };
    const Case cases[] = {
        {23 * year, "Timespan:|23 years"},
        {29 * year, "Timespan:|29 years"},
        {year + month, "Timespan:|1 year|and 1 month"},
        {5 * month, "Timespan:|5 months"},
        {10 * month, "Timespan:|10 months"},
        {7000000002.0 * year, "Timespan:|7,000,000,002 yrs"},
        // Not a hair but a minute below two years.
        {2 * year - 1.0 / 1440, "Timespan:|1 year|and 11 months|and 30 days"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(block(c.days), c.console);
    }
}

TEST_F(PanelTextTest, TimespanPartsAreInTheValueColour) {
    block(400);
    EXPECT_EQ(valueColoured(tableRow), "");
    EXPECT_EQ(valueColoured(tableRow + 1), "1 year");
    EXPECT_EQ(valueColoured(tableRow + 2), "and1 month");
    EXPECT_EQ(valueColoured(tableRow + 3), "and4 days");
}

TEST_F(PanelTextTest, JulianYearsAreLonger) {
    screen().calendar = Calendar::julian;
    EXPECT_EQ(block(365.25), "Timespan:|1 year");
    EXPECT_EQ(block(365.2425), "Timespan:|11 months|and 30 days|and 10 hours");
}

// A screen loaded with a letter that is no calendar measures in Julian
// years, as everything but 'G' does, and so does the panel that shows it.
TEST_F(PanelTextTest, AScreenWithAStrayCalendarLetterShowsJulianYears) {
    for (char letter : {'X', '\0', 'g'}) {
        SCOPED_TRACE(static_cast<int>(letter));
        screen().calendar = Calendar{letter};
        screen().timespan = 2 * 365.25;
        drawPanel();
        EXPECT_EQ(rowText(tableRow + 1, timespanColumn), "2 years");
        EXPECT_EQ(rowText(tableRow + 2, timespanColumn), "");
        EXPECT_EQ(block(2 * 365.2425), "Timespan:|1 year|and 11 months|and 30 days");
    }
}

TEST_F(PanelTextTest, TimespanOutOfRangeIsUnspecifiedAndMarked) {
    for (double days : {46.0 / 720 - 0.0001, 0.0, -1.0, 7000010000.0 * 365.2425 * 1.000001, double(NAN)}) {
        SCOPED_TRACE(days);
        bool shown = true;
        EXPECT_EQ(block(days, &shown), "Timespan:|unspecified");
        EXPECT_FALSE(shown);
        EXPECT_EQ(valueColoured(tableRow + 1), "unspecified");
        shown = true;
        EXPECT_EQ(streamed(days, &shown), "\n   timespan:  unspecified");
        EXPECT_FALSE(shown);
        // The panel marks the screen's timespan as not specified.
        screen().timespan = days;
        drawPanel();
        EXPECT_EQ(rowText(tableRow + 1, timespanColumn), "unspecified");
        EXPECT_EQ(screen().timespan, -1.0);
    }
    // A timespan the panel can show stays as it is.
    screen().timespan = 15.0;
    drawPanel();
    EXPECT_EQ(screen().timespan, 15.0);
    // The longest timespan there is still reads.
    EXPECT_EQ(block(7000010000.0 * 365.2425), "Timespan:|7,000,010,000 yrs");
}

TEST_F(PanelTextTest, TimespanBlockClearsWhatWasThereButNotTheLastCell) {
    for (int row = tableRow; row < textRows; ++row) {
        for (int column = timespanColumn - 1; column < textColumns; ++column) consoleState.cellChar[row][column] = 'X';
    }
    block(0.5);
    EXPECT_EQ(rowText(tableRow, timespanColumn), "Timespan:");
    EXPECT_EQ(rowText(tableRow + 1, timespanColumn), "12 hours");
    EXPECT_EQ(rowText(tableRow + 2, timespanColumn), "");
    EXPECT_EQ(rowText(tableRow + 3, timespanColumn, textColumns - 2), "");
    // The cell left of the block and the display's last cell are untouched.
    EXPECT_EQ(consoleState.cellChar[tableRow][timespanColumn - 1], 'X');
    EXPECT_EQ(consoleState.cellChar[textRows - 1][textColumns - 1], 'X');
}

}  // namespace
