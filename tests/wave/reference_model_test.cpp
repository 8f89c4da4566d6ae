// The reference model of the tests pinned to values worked out by hand, so
// that the tests comparing with it compare with something known to be right.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/reference_model.h"

namespace {

using namespace reference;

TEST(ReferenceModel, DayNumbersCountedByHand) {
    struct Case {
        Calendar calendar;
        double year;
        int month, day, hour, minute;
        double expected;
        const char* derivation;
    };
    const Case cases[] = {
        {Calendar::gregorian, 1582, 10, 15, 6, 0, 0.0, "the origin of the scale"},
        {Calendar::julian, 1582, 10, 5, 6, 0, 0.0, "the same day in the other calendar"},
        {Calendar::julian, 1582, 10, 4, 6, 0, -1.0, "the day before"},
        {Calendar::gregorian, 1582, 10, 15, 0, 0, -0.25, "midnight, six hours before 06:00"},
        {Calendar::gregorian, 1582, 10, 15, 23, 59, 0.75 - 1.0 / 1440, "a minute before the next midnight"},
        // 16 more days to the end of October, 30 of November, 31 of December.
        {Calendar::gregorian, 1583, 1, 1, 6, 0, 78.0, "16 + 30 + 31 + 1"},
        {Calendar::julian, 1583, 1, 1, 6, 0, 88.0, "26 + 30 + 31 + 1"},
        // 1583 to 1982: 400 years, leap years 1584 to 1980 less 1700, 1800, 1900.
        {Calendar::gregorian, 1983, 1, 1, 6, 0, 78.0 + 400 * 365 + 97, "400 years with 97 leap days"},
        {Calendar::julian, 1983, 1, 1, 6, 0, 88.0 + 400 * 365 + 100, "400 years with 100 leap days"},
        // 1983 to 2011: 29 years, leap years 1984 to 2008; then 355 days into 2012.
        {Calendar::gregorian, 2012, 12, 21, 6, 0, 146175.0 + 29 * 365 + 7 + 335 + 20, "10,592 days more, then 1 Dec is day 336"},
        // The Julian calendar has gained three leap days more since 1582: 13 days behind.
        {Calendar::julian, 2012, 12, 8, 6, 0, 157122.0, "13 days behind in 2012"},
        {Calendar::gregorian, 1900, 2, 29, 6, 0, NAN, "no 29 February in a Gregorian century year"},
        {Calendar::julian, 1900, 2, 29, 6, 0, 115931.0, "which the Julian calendar has: 13 March 1900 G, 12 days behind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.derivation);
        const double got = dayNumber(c.calendar, c.year, c.month, c.day, c.hour, c.minute);
        if (std::isnan(c.expected)) EXPECT_TRUE(std::isnan(got));
        else EXPECT_NEAR(got, c.expected, 1e-12);
    }
}

TEST(ReferenceModel, DatesOfDayNumbersAndBack) {
    // 0.8 day after 06:00 on 21 December 2012 is 19 h 12 min later: 01:12 next day.
    const Date late = dateOf(157122.8, Calendar::gregorian);
    EXPECT_EQ(late.year, 2012);
    EXPECT_EQ(late.month, 12);
    EXPECT_EQ(late.day, 22);
    EXPECT_EQ(late.hour, 1);
    EXPECT_EQ(late.minute, 12);
    // 31 December of year 0 (a leap year): the day before 1 January of year 1.
    const Date yearZero = dateOf(dayNumber(Calendar::gregorian, 1, 1, 1) - 1.0, Calendar::gregorian);
    EXPECT_EQ(yearZero.year, 0);
    EXPECT_EQ(yearZero.month, 12);
    EXPECT_EQ(yearZero.day, 31);
    // Every day of four years around 2000 and around year 0, both ways.
    for (Calendar calendar : {Calendar::gregorian, Calendar::julian}) {
        for (double start : {150000.0, -579000.0}) {
            for (double n = start; n < start + 4 * 366; n += 1.0) {
                const Date d = dateOf(n + 0.5, calendar);
                ASSERT_EQ(dayNumber(calendar, d.year, d.month, d.day, d.hour, d.minute), n + 0.5) << n;
            }
        }
    }
}

TEST(ReferenceModel, WaveWorkedOutTermByTerm) {
    // Set index 3, x = 0.5: no power of 64 fits, so only finer copies. The
    // first reads entry 32 (8); every further one reads 0.5 * 64^i mod 384 =
    // 128, entry 128 (12). So (8/64 + 12 (1/64^2 + 1/64^3 + ...)) / 64^3,
    // the series being 12/4096 * 64/63 up to the terms too small to count.
    const double atHalf = (8.0 / 64 + 12.0 / 4096 * 64 / 63) / 262144;
    EXPECT_NEAR(wave(0.5, 3, 64, 0), atHalf, 1e-15);
    // x = 1000: entry 1000 mod 384 = 232 (24); 1000/64 = 15.625 between
    // entries 15 (3) and 16 (2): 2.375, times 64 is 152; then the finer copies
    // all read 1000 * 64^i mod 384 = 256, entry 256 (51): 51/63 in all.
    const double atThousand = (24 + 152 + 51.0 / 63) / 262144;
    EXPECT_NEAR(wave(1000, 3, 64, 0), atThousand, 1e-14);
    EXPECT_NEAR(wave(1000, 3, 64, 1), -std::log10(atThousand), 1e-9);
    // At the zero date there is nothing to sum; the upward form is capped.
    EXPECT_EQ(wave(0, 3, 64, 0), 0.0);
    EXPECT_EQ(wave(0, 3, 64, 1), 9.999999);
    // A set that does not exist gives 0 in either form.
    EXPECT_EQ(wave(1000, 4, 64, 1), 0.0);
}

TEST(ReferenceModel, GraphOfATargetOnTheZeroDate) {
    // 368 days with the target, on the zero date, in the last column: one
    // day per column, x = 368 - i, and the last column has the value 0,
    // the smallest a downward-trending graph can have.
    const double zero = dayNumber(Calendar::gregorian, 2055, 7, 16);
    const Graph last = graph({.zero = zero, .target = zero, .timespan = 368, .targetColumn = 368});
    EXPECT_EQ(last.start, zero - 368);
    EXPECT_EQ(last.step, 1.0);
    EXPECT_EQ(last.values[368], 0.0);
    EXPECT_EQ(last.rows[368], 203);
    EXPECT_NEAR(last.values[0], wave(368, 3, 64, 0), 0.0);
    int top = 0;
    for (int row : last.rows) top += row == 20;
    EXPECT_GE(top, 1);
    // With the target in the middle column every column after it has no value.
    const Graph middle = graph({.zero = zero, .target = zero, .timespan = 368, .targetColumn = 184});
    for (int i = 0; i < columns; ++i) EXPECT_EQ(middle.rows[i] == -1, i > 184) << i;
    EXPECT_EQ(middle.tickDates[23], zero);
    EXPECT_EQ(middle.tickDates[24], -1.0);
}

TEST(ReferenceModel, DivergenceOfShiftedCurves) {
    // Every row shifted by h: no slope differs, S = 369 h; divergence S/4/369.
    const std::vector<int> flat(columns, 100);
    for (int h : {0, 3, 4, 8}) {
        EXPECT_EQ(divergence(flat, std::vector<int>(columns, 100 + h)), 369 * h / 4 / 369) << h;
    }
    // One inner column 211 rows off: its height once, its two slopes three times each.
    std::vector<int> bump = flat;
    bump[200] = 100 - 211;
    EXPECT_EQ(divergence(flat, bump), 211 * 7 / 4 / 369);
}

}  // namespace
