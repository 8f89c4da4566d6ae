// The x axis unit, the tick labels under their ticks with the unit caption,
// and the y labels with their decimals, read back from the text grid.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "display/graph.h"
#include "display/graph_fixture.h"

namespace {

// Checks how the x axis unit is chosen, how each tick date becomes a label of up to five
// characters, and how tick labels, captions and y labels land on the text grid. Tests either write
// the current screen's graph fields directly or lay out a whole span with setUpScreen, then call
// the label functions and read the grid back. The functions share the record: the chosen unit and
// the tick dates feed the formatter, which stores the text that the drawing call puts on the
// display, so they run in that order.
class LabelsTest : public GraphTest {
protected:
    // The label under tick n, read downwards from row 15.
    static std::string labelOnDisplay(int n) {
        std::string label;
        // Tick n owns text column 9 + n, one character per row. Blanks are kept, so a short label
        // comes back padded to five characters.
        for (int row = 15; row <= 19; ++row) label += textRow(row)[9 + n];
        return label;
    }
    // The end date is marked invalid so that only the start year and the timespan decide the unit.
    // A start in 99999 therefore stays in years, although 46 years later the year has six digits.
    static void startIn(double year) {
        screen().graph.startDate.year = year;
        screen().graph.startDate.valid = 1;
        screen().graph.endDate.valid = 0;
    }
};

TEST_F(LabelsTest, UnitFollowsTheDaysPerTickInterval) {
    const double year = 365.2425;
    const double month = year / 12;
    struct Case {
        double timespan;
        double startYear;
        int unit;
    };
    // The 47 ticks leave 46 intervals, so each timespan is 46 times the days per tick. The pairs
    // sit on and just under a limit: 46.0 days is one day per tick and gives unit 5, 0.999 of that
    // gives unit 6.
    const Case cases[] = {
        {46 * 1000000 * year, -5000000, 1},
        {46 * 1000000 * year * 0.999, -5000000, 2},
        {46 * 2000 * year, 2000, 2},
        {46 * 2000 * year * 0.999, 2000, 3},
        {46.001 * year, 2000, 3},
        {46 * year * 0.999, 2000, 4},
        {46 * month / 2, 2000, 4},
        {46 * month / 2 * 0.999, 2000, 5},
        {46.0, 2000, 5},
        {46.0 * 0.999, 2000, 6},
        {46.0 / 24, 2000, 6},
        {46.0 / 24 * 0.999, 2000, 7},
        {minTimespan, 2000, 7},
        // A years label of six characters does not fit: thousands instead,
        // or millions when those would be six characters too.
        {46.001 * year, -123456, 2},
        {46.001 * year, 99999, 3},
        {46 * 2000 * year, -123456789, 1},
        {46.001 * year, -123456789, 1},
    };
    for (const Case& c : cases) {
        screen().timespan = c.timespan;
        startIn(c.startYear);
        chooseXAxisUnit(currentRecord());
        EXPECT_EQ(field(screen().graph.xAxisUnit), c.unit) << c.timespan << " " << c.startYear;
    }
    // Julian years are a little longer.
    screen().calendar = Calendar::julian;
    // The year lengths are set per screen, so they must be set again once the calendar changes. 46
    // Gregorian years are 16801.155 days, short of the 16801.5 days of 46 Julian years, so a tick
    // covers less than a year and the unit is 4.
    setYearLengths(1);
    screen().timespan = 46 * year;
    startIn(2000);
    chooseXAxisUnit(currentRecord());
    EXPECT_EQ(field(screen().graph.xAxisUnit), 4);
}

TEST_F(LabelsTest, YearsAxisEndingBeyondFiveDigitsTakesThousands) {
    // Starts in 99,990 and ends in 100,040: the last label would not fit.
    setUpScreen(dateFields(200000, 1, 1), dateFields(100000, 1, 1), 50 * 365.2425, 184);
    // Guards the premise: the start year still has five digits, and 50 years over 46 intervals
    // would otherwise give plain years. Only the end year, past 100000, can force unit 2.
    ASSERT_EQ(field(screen().graph.startDate.year), 99975);
    chooseXAxisUnit(currentRecord());
    EXPECT_EQ(field(screen().graph.xAxisUnit), 2);
}

TEST_F(LabelsTest, StartYearMinus123456ReadsAs123Thousand) {
    // Target column 0 puts the start date on the target itself. The timespan gives three years per
    // tick, which would be unit 3 for a shorter year.
    setUpScreen(dateFields(-123000, 1, 1), dateFields(-123450, 1, 1), 46 * 365.2425 * 3, 0);
    ASSERT_EQ(field(screen().graph.startDate.year), -123450);
    screen().graph.startDate.year = -123456;
    chooseXAxisUnit(currentRecord());
    EXPECT_EQ(field(screen().graph.xAxisUnit), 2);
    screen().graph.tickDates[0] = dateIn(Calendar::gregorian, -123456, 3, 1).dayNumber;
    formatTickLabel(currentRecord().graph, currentRecord().calendar, 0);
    EXPECT_STREQ(screen().graph.tickLabels[0], "123");
    drawTickLabel(currentRecord().graph, 0);
    EXPECT_EQ(labelOnDisplay(0), "123  ");
}

TEST_F(LabelsTest, TickLabelsOfEveryUnit) {
    struct Case {
        int unit;
        DateRecord moment;  // calendar fields, Gregorian
        const char* label;
    };
    // Scaled years are rounded and lose their sign: 4.5 million gives 5, 1998 gives 2 thousands,
    // and 2026 gives 0 millions. Two-part labels put the smaller unit first, and a year in them
    // keeps its last two digits without a leading zero, so year 5 reads "03 5". A unit outside the
    // table gives five blanks.
    const Case cases[] = {
        {1, dateFields(-4500000, 1, 1), "5"},
        {1, dateFields(2026, 12, 23), "0"},
        {2, dateFields(1998, 7, 16), "2"},
        {2, dateFields(-123456, 7, 16), "123"},
        {3, dateFields(1998, 7, 16), "1998"},
        {3, dateFields(-44, 3, 15), "44"},
        {3, dateFields(99999, 1, 1), "99999"},
        {4, dateFields(1998, 7, 16), "07 98"},
        {4, dateFields(5, 3, 5), "03 5"},
        {4, dateFields(-43, 3, 15), "03 43"},
        {5, dateFields(1998, 7, 16), "16 07"},
        {6, dateFields(1998, 7, 16, 14, 35), "14 16"},
        {7, dateFields(1998, 7, 16, 14, 35), "35 14"},
        {7, dateFields(1998, 7, 16, 0, 5), "05 00"},
        {9, dateFields(1998, 7, 16), "     "},
    };
    for (const Case& c : cases) {
        screen().graph.xAxisUnit = static_cast<int16_t>(c.unit);
        screen().graph.tickDates[10] = dateIn(Calendar::gregorian, c.moment.year, c.moment.month, c.moment.day, c.moment.hour, c.moment.minute).dayNumber;
        formatTickLabel(currentRecord().graph, currentRecord().calendar, 10);
        EXPECT_STREQ(screen().graph.tickLabels[10], c.label) << c.unit << " " << c.moment.year;
        drawTickLabel(currentRecord().graph, 10);
        std::string shown = c.label;
        // All cases reuse tick 10, so the padding also proves that a shorter label wipes the
        // longer one: "44" drawn over "1998" must leave three blanks.
        shown.resize(5, ' ');
        EXPECT_EQ(labelOnDisplay(10), shown);
    }
    screen().graph.tickDates[10] = -1.0;
    formatTickLabel(currentRecord().graph, currentRecord().calendar, 10);
    EXPECT_STREQ(screen().graph.tickLabels[10], "     ");
}

TEST_F(LabelsTest, TheJulianCalendarNamesItsOwnDays) {
    screen().calendar = Calendar::julian;
    screen().graph.xAxisUnit = 5;
    // 15 October 1582 Gregorian is 5 October Julian.
    screen().graph.tickDates[0] = 0.0;
    // Day number 0.0 is a real date, unlike -1.0. The calendar passed in decides its name; the
    // Gregorian one would give "15 10".
    formatTickLabel(currentRecord().graph, currentRecord().calendar, 0);
    EXPECT_STREQ(screen().graph.tickLabels[0], "05 10");
}

TEST_F(LabelsTest, LabelsStandDownwardsUnderTheirTicksBesideTheCaption) {
    // 15 days from 16 December 2026 02:50: hours and days.
    setUpScreen(dateFields(2055, 7, 16), dateFields(2026, 12, 23, 14, 50), 15.0);
    // A tick is 15 / 46 days, about 7.8 hours, which lies between an hour and a day and so gives
    // unit 6. Tick 46 is the end of the span, 15 days after the first at the same hour.
    sampleWave();
    EXPECT_EQ(field(screen().graph.xAxisUnit), 6);
    EXPECT_EQ(labelOnDisplay(0), "02 16");
    EXPECT_EQ(labelOnDisplay(46), "02 31");
    EXPECT_EQ(trimmedTextRow(16).substr(0, 9), "Hour     ");
    EXPECT_EQ(textRow(17).substr(0, 9), std::string(9, ' '));
    EXPECT_EQ(textRow(18).substr(0, 9), "Day      ");
    // Every tick has its label, nothing right of the last one.
    for (int row = 15; row <= 19; ++row) {
        // Row 17 holds the blank between hour and day in each label, so it cannot be checked for
        // gaps.
        if (row == 17) continue;
        EXPECT_EQ(textRow(row).substr(9, 47).find(' '), std::string::npos) << row;
        EXPECT_EQ(textRow(row).substr(56), std::string(24, ' ')) << row;
    }
}

TEST_F(LabelsTest, CaptionOfEveryUnitReplacesTheOneBefore) {
    struct Case {
        int unit;
        const char* row16;
        const char* row17;
        const char* row18;
    };
    // The order matters: captions with fewer or shorter lines follow fuller ones, and unit 0 comes
    // last to show that everything is erased. No tick labels are drawn here, so each trimmed row
    // holds the caption alone.
    const Case cases[] = {
        {7, "Minute", "", "Hour"}, {1, "Year", "/10^6", ""}, {2, "Year", "/10^3", ""}, {3, "Year", "", ""},
        {4, "Month", "", "Year"},  {5, "Day", "", "Month"},  {6, "Hour", "", "Day"},   {0, "", "", ""},
    };
    for (const Case& c : cases) {
        screen().graph.xAxisUnit = static_cast<int16_t>(c.unit);
        drawXAxisCaption(currentRecord().graph);
        EXPECT_EQ(trimmedTextRow(16), c.row16) << c.unit;
        EXPECT_EQ(trimmedTextRow(17), c.row17) << c.unit;
        EXPECT_EQ(trimmedTextRow(18), c.row18) << c.unit;
    }
}

TEST_F(LabelsTest, YDecimalsAreWhatTheLargestValueShowsInNineCharacters) {
    struct Case {
        double max;
        int decimals;
    };
    // Digits, point and sign share the nine characters: 123.456 uses three digits and the point,
    // leaving 5, and -0.25 loses one more to its sign. With eight or more digits before the point
    // the result stays at 0.
    const Case cases[] = {
        {9.999999, 7}, {0.0107537, 7}, {123.456, 5}, {1234567.5, 1}, {12345678.9, 0}, {-0.25, 6}, {1e20, 0},
    };
    for (const Case& c : cases) {
        chooseYDecimals(currentRecord().graph, c.max);
        EXPECT_EQ(field(screen().graph.yDecimals), c.decimals) << c.max;
    }
}

TEST_F(LabelsTest, YLabelsEndLeftOfTheAxisWithTheirDecimals) {
    // Tick n is drawn on row 14 - n, so the values rise from 0.5 on row 14 to 0.5 + 13 * 0.25 =
    // 3.75 on row 1.
    for (int n = 0; n < 14; ++n) screen().graph.yTickValues[n] = 0.5 + n * 0.25;
    screen().graph.yDecimals = 3;
    drawYLabels(currentRecord());
    EXPECT_EQ(textRow(14).substr(0, 9), "    0.500");
    EXPECT_EQ(textRow(1).substr(0, 9), "    3.750");

    // Upward-trending: a sign and one decimal less.
    screen().graphType = 1;
    screen().graph.yDecimals = 7;
    screen().graph.yTickValues[13] = 9.999999;
    screen().graph.yTickValues[0] = -0.8315122;
    drawYLabels(currentRecord());
    EXPECT_EQ(textRow(1).substr(0, 9), "+9.999999");
    EXPECT_EQ(textRow(14).substr(0, 9), "-0.831512");
    EXPECT_EQ(textRow(13).substr(0, 9), "+0.750000");
    // A shorter label leaves nothing of the longer one before it.
    screen().graph.yDecimals = 1;
    // One decimal less than 1 is none, so 9.999999 rounds up to +10 without a point. It still ends
    // in column 8, and the cells of the old nine characters before it are blank.
    drawYLabels(currentRecord());
    EXPECT_EQ(textRow(1).substr(0, 10), "      +10 ");
}

TEST_F(LabelsTest, SampledGraphLabelsItsYAxisFromTheValues) {
    setUpScreen(dateFields(2055, 7, 16), dateFields(2026, 12, 23, 14, 50), 15.0);
    sampleWave();
    // The values of these 15 days run from 0.010552158 to 0.010753731: nine
    // characters hold seven decimals, the top label is the largest value and
    // the bottom one the smallest, each rounded.
    EXPECT_EQ(field(screen().graph.yDecimals), 7);
    EXPECT_EQ(textRow(1).substr(0, 10), "0.0107537 ");
    EXPECT_EQ(textRow(14).substr(0, 10), "0.0105522 ");
    // Row 8 is tick 6 of 13, so its value is the smallest plus 6/13 of the range: 0.010552158 +
    // 0.000093034 = 0.010645192, rounded to seven decimals.
    EXPECT_EQ(textRow(8).substr(0, 10), "0.0106452 ");
}

TEST_F(LabelsTest, DamagedLabelFieldsStayInTheirCells) {
    // Labels without their zero byte, units and decimals beyond the tables.
    std::memset(screen().graph.tickLabels, 'X', sizeof screen().graph.tickLabels);
    screen().graph.xAxisUnit = -4;
    screen().graph.yDecimals = 300;
    for (int n = 0; n < 20; ++n) screen().graph.yTickValues[n] = 1e300;
    drawAllTickLabels(currentRecord().graph);
    drawXAxisCaption(currentRecord().graph);
    drawYLabels(currentRecord());
    // Ticks run from 0 to 46. Indexes 47, -1 and 60 must change neither the stored labels nor the
    // grid; a label drawn for 60 would show up in column 69.
    formatTickLabel(currentRecord().graph, currentRecord().calendar, 47);
    formatTickLabel(currentRecord().graph, currentRecord().calendar, -1);
    drawTickLabel(currentRecord().graph, 60);
    for (int row = 15; row <= 19; ++row) {
        EXPECT_EQ(textRow(row), std::string(9, ' ') + std::string(47, 'X') + std::string(24, ' ')) << row;
    }
    // Only the cells from column 9 on are checked: values too wide for nine characters must not
    // spill over the axis, whatever the label cells themselves show.
    for (int row = 1; row <= 14; ++row) EXPECT_EQ(textRow(row).substr(9), std::string(71, ' ')) << row;
}

}  // namespace
