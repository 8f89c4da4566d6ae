// Validation before a graph, the span around the target, and the sampling
// of the wave over the 369 columns, on screen records of the test's own:
// no program state and no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "support/builders.h"
#include "wave/axis_units.h"
#include "wave/sampling.h"
#include "wave/wave.h"

namespace {

class SamplingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A screen that passes every check: 15 days around 23 December 2026.
        screen = screenRecord({.target = dateFields(2026, 12, 23, 14, 50), .timespan = 15.0});
        place();
        fillPowers(powers, 64);
    }

    // The span laid out as the data entry does.
    void place() { ASSERT_EQ(setGraphSpan(screen), GraphSpan::placed); }

    const SampledGraph& sample() {
        sampleGraph(screen, powers, *graph);
        return *graph;
    }

    Screen screen;
    double powers[powersPerRow] = {};
    std::unique_ptr<SampledGraph> graph = std::make_unique<SampledGraph>();
};

// [SECTION] Validation

struct ValidationCase {
    const char* what;
    std::function<void(Screen&)> change;
    Validation code;
};

TEST_F(SamplingTest, ChecksRunInTheirOrderAndGiveTheFirstFailure) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each broken check is paired with a later one where it can be, so the
    // table shows which of the two is reported.
    const ValidationCase cases[] = {
        {"acceptable screen", [](Screen&) {}, Validation::ok},
        {"no calendar, no zero date", [](Screen& s) { s.calendar = Calendar{'X'}; s.zeroDate.valid = 0; }, Validation::calendarNotSpecified},
        {"zero date invalid, target invalid", [](Screen& s) { s.zeroDate.valid = 0; s.targetDate.valid = 0; }, Validation::zeroDateNotValid},
        {"zero date marked valid but no number", [nan](Screen& s) { s.zeroDate.dayNumber = nan; }, Validation::zeroDateNotValid},
        {"target invalid, timespan unspecified", [](Screen& s) { s.targetDate.valid = 0; s.timespan = -1.0; }, Validation::targetDateNotValid},
        {"target after zero date", [](Screen& s) { s.targetDate.dayNumber = s.zeroDate.dayNumber + 0.001; }, Validation::targetAfterZeroDate},
        {"target on the zero date", [](Screen& s) { s.targetDate.dayNumber = s.zeroDate.dayNumber; }, Validation::ok},
        {"timespan unspecified, start invalid", [](Screen& s) { s.timespan = -1.0; s.graph.startDate.valid = 0; }, Validation::timespanNotSpecified},
        {"timespan 0", [](Screen& s) { s.timespan = 0.0; }, Validation::timespanInvalid},
        {"timespan -2", [](Screen& s) { s.timespan = -2.0; }, Validation::timespanInvalid},
        {"timespan not a number", [nan](Screen& s) { s.timespan = nan; }, Validation::timespanInvalid},
        {"timespan infinite", [](Screen& s) { s.timespan = std::numeric_limits<double>::infinity(); }, Validation::timespanInvalid},
        {"timespan just below 92 minutes", [](Screen& s) { s.timespan = std::nextafter(minTimespan, 0.0); }, Validation::timespanTooShort},
        {"timespan exactly 92 minutes", [](Screen& s) { s.timespan = minTimespan; }, Validation::ok},
        {"start invalid, end invalid", [](Screen& s) { s.graph.startDate.valid = 0; s.graph.endDate.valid = 0; }, Validation::startDateNotValid},
        {"end invalid", [](Screen& s) { s.graph.endDate.valid = 0; }, Validation::endDateNotValid},
        {"start in the year -7e9", [](Screen& s) { s.graph.startDate.year = -7.0e9; }, Validation::ok},
        {"start in the year before", [](Screen& s) { s.graph.startDate.year = -7.0e9 - 1; }, Validation::startDateTooEarly},
    };
    const Screen acceptable = screen;
    for (const ValidationCase& c : cases) {
        screen = acceptable;
        c.change(screen);
        EXPECT_EQ(validateScreen(screen), c.code) << c.what;
    }
    // The outcomes keep the codes the program has always given them.
    EXPECT_EQ(static_cast<int>(Validation::calendarNotSpecified), -1);
    EXPECT_EQ(static_cast<int>(Validation::timespanTooShort), -7);
    EXPECT_EQ(static_cast<int>(Validation::startDateTooEarly), -10);
}

// [SECTION] Span

TEST_F(SamplingTest, SpanPlacesTheTargetOnItsColumnAndRepairsAColumnOffTheGraph) {
    for (const int column : {400, -3, 369}) {
        screen.targetColumn = static_cast<int16_t>(column);
        place();
        EXPECT_EQ(field(screen.targetColumn), 184) << column;
        EXPECT_DOUBLE_EQ(field(screen.graph.startDate.dayNumber), field(screen.targetDate.dayNumber) - 15.0 / 368 * 184);
        EXPECT_DOUBLE_EQ(field(screen.graph.endDate.dayNumber), field(screen.graph.startDate.dayNumber) + 15.0);
    }
    screen.targetColumn = 0;
    place();
    EXPECT_EQ(field(screen.graph.startDate.dayNumber), field(screen.targetDate.dayNumber));
    // The calendar fields follow: 23 December 2026 14:50 plus 15 days.
    EXPECT_EQ(field(screen.graph.endDate.year), 2027);
    EXPECT_EQ(field(screen.graph.endDate.month), 1);
    EXPECT_EQ(field(screen.graph.endDate.day), 7);
    EXPECT_EQ(field(screen.graph.endDate.hour), 14);
    EXPECT_EQ(field(screen.graph.endDate.minute), 50);
    EXPECT_EQ(field(screen.graph.endDate.valid), 1);
    EXPECT_DOUBLE_EQ(columnStep(screen), 15.0 / 368);
}

TEST_F(SamplingTest, SpanWithoutTargetOrTimespanOnlyClearsTheEdges) {
    struct Case {
        std::function<void(Screen&)> change;
        GraphSpan result;
    };
    const Case cases[] = {
        {[](Screen& s) { s.targetDate.valid = 0; }, GraphSpan::targetDateNotValid},
        {[](Screen& s) { s.timespan = 0.0; }, GraphSpan::timespanNotPositive},
        {[](Screen& s) { s.timespan = -1.0; s.targetColumn = 400; }, GraphSpan::timespanNotPositive},
    };
    const Screen acceptable = screen;
    for (const Case& c : cases) {
        screen = acceptable;
        c.change(screen);
        Screen expected = screen;
        expected.graph.startDate.valid = 0;
        expected.graph.endDate.valid = 0;
        EXPECT_EQ(setGraphSpan(screen), c.result);
        EXPECT_EQ(std::memcmp(&expected, &screen, sizeof expected), 0);
        EXPECT_EQ(columnStep(screen), -1.0);
    }
}

// [SECTION] Sampling

// 368 days from 1000 days before the default zero date (day 172669): one
// whole day per column, so that every column's moment and days to the zero
// date are whole numbers known beforehand.
TEST_F(SamplingTest, EveryColumnHoldsTheWaveAtItsDaysToTheZeroDate) {
    screen = screenRecord({.target = dateFields(2052, 10, 19), .timespan = 368.0, .column = 0});
    place();
    ASSERT_EQ(field(screen.targetDate.dayNumber), 172669.0 - 1000);
    const SampledGraph& g = sample();
    const struct {
        int column;
        double dayNumber, daysToZero;
    } spots[] = {{0, 171669, 1000}, {1, 171670, 999}, {8, 171677, 992}, {184, 171853, 816}, {368, 172037, 632}};
    for (const auto& spot : spots) {
        EXPECT_EQ(g.columnDates[spot.column], spot.dayNumber) << spot.column;
        EXPECT_EQ(g.columnValues[spot.column], waveValue(spot.daysToZero, 3, 0, powers)) << spot.column;
        EXPECT_TRUE(g.hasValue[spot.column]);
    }
    for (int i = 0; i < graphWidth; ++i) {
        ASSERT_EQ(g.columnDates[i], 171669.0 + i) << i;
        ASSERT_EQ(g.columnValues[i], waveValue(1000.0 - i, 3, 0, powers)) << i;
    }
    for (int n = 0; n < xTickCount; ++n) ASSERT_EQ(g.tickDates[n], 171669.0 + 8 * n) << n;
    // The extremes are those of the columns.
    EXPECT_EQ(g.valueMax, *std::max_element(g.columnValues, g.columnValues + graphWidth));
    EXPECT_EQ(g.valueMin, *std::min_element(g.columnValues, g.columnValues + graphWidth));
    EXPECT_EQ(g.valueRange, g.valueMax - g.valueMin);
    // 368 days, 8 days a tick: days.
    EXPECT_EQ(g.xAxisUnit, xUnit::days);
}

TEST_F(SamplingTest, RowsRunFromTheSmallestOnTheAxisToTheLargestOnRow20) {
    // Several graphs, so that a value that rounds past the top is met.
    int largestOnTop = 0;
    for (int k = 0; k < 40; ++k) {
        screen.timespan = 3.0 + 7.3 * k;
        screen.numberSet = static_cast<int16_t>(k % 4);
        screen.graphType = static_cast<int16_t>(k % 3 == 0);
        place();
        const SampledGraph& c = sample();
        for (int i = 0; i < graphWidth; ++i) {
            const int row = c.plotY[i];
            ASSERT_GE(row, 20) << k << " " << i;
            ASSERT_LE(row, 203) << k << " " << i;
            if (c.columnValues[i] == c.valueMin) {
                EXPECT_EQ(row, 203);
            }
            if (c.columnValues[i] == c.valueMax) {
                EXPECT_EQ(row, 20);
                ++largestOnTop;
            }
            // Larger values never stand lower.
            if (i > 0 && c.columnValues[i] > c.columnValues[i - 1]) {
                ASSERT_LE(row, c.plotY[i - 1]);
            }
        }
    }
    EXPECT_GE(largestOnTop, 40);
}

// The row is the integer part of 203 - (v - min) * 183 / range, never the
// nearest row: values made to land just below and just above a half row.
TEST_F(SamplingTest, RowIsTheIntegerPartNotTheNearestRow) {
    const SampledGraph& g = sample();
    for (int i = 0; i < graphWidth; ++i) {
        const long double exact =
            203.0L - (static_cast<long double>(g.columnValues[i]) - g.valueMin) * 183.0L / g.valueRange;
        const long double whole = std::floor(exact);
        // Skip the few columns that lie within rounding of a whole row.
        if (exact - whole < 1e-9L || whole + 1 - exact < 1e-9L) continue;
        ASSERT_EQ(g.plotY[i], std::max(20, static_cast<int>(whole))) << i << " " << static_cast<double>(exact);
    }
}

TEST_F(SamplingTest, YTicksSpanTheValuesFromTheSmallestUp) {
    const SampledGraph& c = sample();
    EXPECT_EQ(c.yTickValues[0], c.valueMin);
    EXPECT_DOUBLE_EQ(c.yTickValues[13], c.valueMax);
    EXPECT_DOUBLE_EQ(c.yTickValues[5], c.valueMin + 5.0 / 13 * c.valueRange);
}

TEST_F(SamplingTest, AllValuesEqualLayTheCurveOnTheAxis) {
    // No such number set: every value is 0.
    screen.numberSet = 7;
    const SampledGraph& g = sample();
    EXPECT_EQ(g.valueRange, 0.0);
    for (int i = 0; i < graphWidth; ++i) ASSERT_EQ(g.plotY[i], graphBaseY) << i;
}

TEST_F(SamplingTest, TargetOnTheZeroDateInTheLastColumnGivesEveryColumnAValue) {
    screen = screenRecord({.timespan = 15.0, .column = 368});
    place();
    for (const int graphType : {0, 1}) {
        screen.graphType = static_cast<int16_t>(graphType);
        const SampledGraph& g = sample();
        EXPECT_EQ(g.columnValues[368], graphType == 0 ? 0.0 : 9.999999);
        for (int i = 0; i < graphWidth; ++i) ASSERT_GE(g.plotY[i], 20) << i;
        EXPECT_EQ(g.tickDates[46], field(screen.zeroDate.dayNumber));
    }
}

TEST_F(SamplingTest, ColumnAHairAfterTheZeroDateCountsAsTheZeroDate) {
    struct Case {
        DateRecord zero;
        double afterZeroDays;  // how far the last column lands after the zero date
        bool hasValue;
    };
    // Near day 0 the tolerance is 1e-11 days; near day -10^6 it grows with
    // the day numbers, whose own rounding is about 1e-10 there.
    const Case cases[] = {
        {dateFields(1582, 10, 20), 5e-12, true},
        {dateFields(1582, 10, 20), 2e-11, false},
        {dateFields(-1156, 3, 1), 2.5e-10, true},
        {dateFields(-1156, 3, 1), 1.0 / 1440, false},
    };
    for (const Case& c : cases) {
        screen = screenRecord({.zero = c.zero, .target = c.zero, .timespan = 15.0, .column = 368});
        place();
        // The edges as rounding can leave them: the last column a hair late.
        screen.graph.endDate.dayNumber = screen.zeroDate.dayNumber + c.afterZeroDays;
        ASSERT_LT((screen.zeroDate.dayNumber - screen.graph.startDate.dayNumber) - 368 * columnStep(screen), 0.0);
        const SampledGraph& g = sample();
        EXPECT_EQ(g.plotY[368] != -1, c.hasValue) << c.zero.year << " " << c.afterZeroDays;
        EXPECT_EQ(g.columnValues[368] == 0.0, c.hasValue);
        EXPECT_NE(g.plotY[367], -1);
    }
}

// A zero date near day 0 and a long timespan ending on it: the rounding of
// the last column's days comes from the start date and the timespan, a few
// units of their last bit, so the tolerance must follow them and not the
// zero date alone.
TEST_F(SamplingTest, LongGraphEndingOnAZeroDateNearDayZeroKeepsItsLastColumn) {
    for (const double timespan : {1.0e6, 1.0e8, 1.0e10, 1.0e12}) {
        screen = screenRecord({.zero = dateFields(1582, 10, 20), .target = dateFields(1582, 10, 20),
                               .timespan = timespan, .column = 368});
        place();
        ASSERT_EQ(field(screen.zeroDate.dayNumber), 5.0);
        // The end three units of the timespan's last bit late.
        const double lastBit = std::nextafter(timespan, 2 * timespan) - timespan;
        screen.graph.endDate.dayNumber = screen.zeroDate.dayNumber + 3 * lastBit;
        ASSERT_LT((screen.zeroDate.dayNumber - screen.graph.startDate.dayNumber) - 368 * columnStep(screen), 0.0);
        const SampledGraph& g = sample();
        EXPECT_TRUE(g.hasValue[368]) << timespan;
        EXPECT_EQ(g.columnValues[368], 0.0) << timespan;
        EXPECT_EQ(g.plotY[368], graphBaseY) << timespan;
    }
}

TEST_F(SamplingTest, ColumnsAfterTheZeroDateHaveNoValueAndNoTickDate) {
    screen = screenRecord({.timespan = 15.0, .column = 184});
    place();
    const SampledGraph& g = sample();
    for (int i = 0; i < graphWidth; ++i) {
        EXPECT_EQ(g.plotY[i] == -1, i > 184) << i;
        EXPECT_EQ(g.hasValue[i], i <= 184) << i;
        EXPECT_EQ(g.columnValues[i] == -1.0, i > 184) << i;
    }
    for (int n = 0; n < xTickCount; ++n) EXPECT_EQ(g.tickDates[n] == -1.0, n >= 24) << n;
    // The values of the left half set the scale.
    EXPECT_EQ(g.valueMin, 0.0);
    EXPECT_EQ(g.plotY[184], graphBaseY);
}

TEST_F(SamplingTest, EachColumnIsReportedOnceInOrder) {
    int next = 0;
    sampleGraph(screen, powers, *graph, [&next](int column) {
        EXPECT_EQ(column, next);
        ++next;
    });
    EXPECT_EQ(next, graphWidth);
}

}  // namespace
