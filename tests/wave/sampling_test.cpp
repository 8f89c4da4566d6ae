// Validation before a graph, the span around the target, and the sampling
// of the wave over the 369 columns.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "console/prompts.h"
#include "display/graph_fixture.h"
#include "wave/sampling.h"
#include "wave/wave.h"

namespace {

class SamplingTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        // A screen that passes every check: 15 days around 23 December 2026.
        setUpScreen({2055, 7, 16}, {2026, 12, 23, 14, 50}, 15.0);
    }

    // The days to the zero date of column i: from the start date's days,
    // one column step less per column.
    static double daysToZero(int i) {
        const ScreenRecord& s = screen();
        return (s.zeroDate.dayNumber - s.startDate.dayNumber) - i * columnStep(1);
    }
};

// [SECTION] Validation

struct ValidationCase {
    const char* what;
    std::function<void(ScreenRecord&)> change;
    int16_t code;
};

TEST_F(SamplingTest, ChecksRunInTheirOrderAndGiveTheFirstFailure) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each broken check is paired with a later one where it can be, so the
    // table shows which of the two is reported.
    const ValidationCase cases[] = {
        {"acceptable screen", [](ScreenRecord&) {}, 0},
        {"no calendar, no zero date", [](ScreenRecord& s) { s.calendar = 'X'; s.zeroDate.valid = 0; }, -1},
        {"zero date invalid, target invalid", [](ScreenRecord& s) { s.zeroDate.valid = 0; s.targetDate.valid = 0; }, -2},
        {"zero date marked valid but no number", [nan](ScreenRecord& s) { s.zeroDate.dayNumber = nan; }, -2},
        {"target invalid, timespan unspecified", [](ScreenRecord& s) { s.targetDate.valid = 0; s.timespan = -1.0; }, -3},
        {"target after zero date", [](ScreenRecord& s) { s.targetDate.dayNumber = s.zeroDate.dayNumber + 0.001; }, -4},
        {"target on the zero date", [](ScreenRecord& s) { s.targetDate.dayNumber = s.zeroDate.dayNumber; }, 0},
        {"timespan unspecified, start invalid", [](ScreenRecord& s) { s.timespan = -1.0; s.startDate.valid = 0; }, -5},
        {"timespan 0", [](ScreenRecord& s) { s.timespan = 0.0; }, -6},
        {"timespan -2", [](ScreenRecord& s) { s.timespan = -2.0; }, -6},
        {"timespan not a number", [nan](ScreenRecord& s) { s.timespan = nan; }, -6},
        {"timespan infinite", [](ScreenRecord& s) { s.timespan = std::numeric_limits<double>::infinity(); }, -6},
        {"timespan just below 92 minutes", [](ScreenRecord& s) { s.timespan = std::nextafter(minTimespan, 0.0); }, -7},
        {"timespan exactly 92 minutes", [](ScreenRecord& s) { s.timespan = minTimespan; }, 0},
        {"start invalid, end invalid", [](ScreenRecord& s) { s.startDate.valid = 0; s.endDate.valid = 0; }, -8},
        {"end invalid", [](ScreenRecord& s) { s.endDate.valid = 0; }, -9},
        {"start in the year -7e9", [](ScreenRecord& s) { s.startDate.year = -7.0e9; }, 0},
        {"start in the year before", [](ScreenRecord& s) { s.startDate.year = -7.0e9 - 1; }, -10},
    };
    const ScreenRecord acceptable = screen();
    for (const ValidationCase& c : cases) {
        screen() = acceptable;
        c.change(screen());
        EXPECT_EQ(validateScreen(), c.code) << c.what;
    }
}

TEST_F(SamplingTest, ReportShowsTheMessageBeepsAndWaitsForAKey) {
    struct Report {
        int16_t code;
        std::string row;
    };
    const Report reports[] = {
        {-4, "Target date is later than zero date.  Please press a key ..."},
        {-7, "Timespan is less than 92 minutes.  Please press a key ..."},
        {-10, "Start date too early.  Please press a key ..."},
    };
    for (const Report& report : reports) {
        host.tones.clear();
        setCursor(0, statusRow);
        putText("an old question on the status row ................................ end");
        host.typeKeys("x");
        reportValidationError(report.code);
        EXPECT_EQ(trimmedTextRow(statusRow), report.row);
        EXPECT_EQ(host.tonesOf(350, 20), 1);
        EXPECT_EQ(host.keysLeft(), 0u);
    }
}

TEST_F(SamplingTest, GraphCommandOnAFailingScreenReportsAndDrawsNothing) {
    screen().timespan = -1.0;
    const ScreenRecord before = screen();
    const Frame frame = frameNow();
    host.onWait = [&](TestHost&) {
        EXPECT_EQ(trimmedTextRow(statusRow), "Timespan not specified.  Please press a key ...");
    };
    host.typeKeys("x");
    graphCommand();
    EXPECT_EQ(std::memcmp(&before, &screen(), sizeof before), 0);
    EXPECT_EQ(countPixels(0, 0, displayWidth - 1, graphBaseY, curveColour), 0);
    setCursor(0, statusRow);
    putBlanks(80);
    EXPECT_TRUE(sameFrame(frame, frameNow()));
}

// [SECTION] Span

TEST_F(SamplingTest, SpanPlacesTheTargetOnItsColumnAndRepairsAColumnOffTheGraph) {
    for (const int column : {400, -3, 369}) {
        screen().targetColumn = static_cast<int16_t>(column);
        ASSERT_EQ(setGraphSpan(1), 0);
        EXPECT_EQ(screen().targetColumn, 184) << column;
        EXPECT_DOUBLE_EQ(screen().startDate.dayNumber, screen().targetDate.dayNumber - 15.0 / 368 * 184);
        EXPECT_DOUBLE_EQ(screen().endDate.dayNumber, screen().startDate.dayNumber + 15.0);
    }
    screen().targetColumn = 0;
    ASSERT_EQ(setGraphSpan(1), 0);
    EXPECT_EQ(screen().startDate.dayNumber, screen().targetDate.dayNumber);
    // The calendar fields follow: 23 December 2026 14:50 plus 15 days.
    EXPECT_EQ(screen().endDate.year, 2027);
    EXPECT_EQ(screen().endDate.month, 1);
    EXPECT_EQ(screen().endDate.day, 7);
    EXPECT_EQ(screen().endDate.hour, 14);
    EXPECT_EQ(screen().endDate.minute, 50);
    EXPECT_EQ(screen().endDate.valid, 1);
    EXPECT_DOUBLE_EQ(columnStep(1), 15.0 / 368);
}

TEST_F(SamplingTest, SpanWithoutTargetOrTimespanOnlyClearsTheEdges) {
    struct Case {
        std::function<void(ScreenRecord&)> change;
        int16_t result;
    };
    const Case cases[] = {
        {[](ScreenRecord& s) { s.targetDate.valid = 0; }, -1},
        {[](ScreenRecord& s) { s.timespan = 0.0; }, -2},
        {[](ScreenRecord& s) { s.timespan = -1.0; s.targetColumn = 400; }, -2},
    };
    const ScreenRecord acceptable = screen();
    for (const Case& c : cases) {
        screen() = acceptable;
        c.change(screen());
        ScreenRecord expected = screen();
        expected.startDate.valid = 0;
        expected.endDate.valid = 0;
        EXPECT_EQ(setGraphSpan(1), c.result);
        EXPECT_EQ(std::memcmp(&expected, &screen(), sizeof expected), 0);
        EXPECT_EQ(columnStep(1), -1.0);
    }
}

// [SECTION] Sampling

TEST_F(SamplingTest, EveryColumnHoldsTheWaveAtItsDaysToTheZeroDate) {
    sampleWave(true);
    const ScreenRecord& s = screen();
    for (int i = 0; i < graphWidth; ++i) {
        ASSERT_EQ(program.columns.columnValues[i], waveValue(daysToZero(i), s.numberSet)) << i;
        ASSERT_EQ(program.columns.columnDates[i], s.startDate.dayNumber + i * columnStep(1)) << i;
    }
    for (int n = 0; n < xTickCount; ++n) ASSERT_EQ(s.tickDates[n], program.columns.columnDates[8 * n]) << n;
    EXPECT_EQ(s.graphDrawn, 1);
    EXPECT_EQ(program.columns.columnValuesCurrent, 1);
    EXPECT_DOUBLE_EQ(program.columns.valueRange, program.columns.valueMax - program.columns.valueMin);
}

TEST_F(SamplingTest, RowsRunFromTheSmallestOnTheAxisToTheLargestOnRow20) {
    // Several graphs, so that a value that rounds past the top is met.
    int largestOnTop = 0;
    for (int k = 0; k < 40; ++k) {
        screen().timespan = 3.0 + 7.3 * k;
        screen().numberSet = static_cast<int16_t>(k % 4);
        screen().graphType = static_cast<int16_t>(k % 3 == 0);
        ASSERT_EQ(setGraphSpan(1), 0);
        sampleWave(false);
        const SampledColumns& c = program.columns;
        for (int i = 0; i < graphWidth; ++i) {
            const int row = screen().plotY[i];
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
                ASSERT_LE(row, screen().plotY[i - 1]);
            }
        }
    }
    EXPECT_GE(largestOnTop, 40);
}

TEST_F(SamplingTest, YTicksSpanTheValuesFromTheSmallestUp) {
    sampleWave(true);
    const SampledColumns& c = program.columns;
    EXPECT_EQ(screen().yTickValues[0], c.valueMin);
    EXPECT_DOUBLE_EQ(screen().yTickValues[13], c.valueMax);
    EXPECT_DOUBLE_EQ(screen().yTickValues[5], c.valueMin + 5.0 / 13 * c.valueRange);
}

TEST_F(SamplingTest, AllValuesEqualLayTheCurveOnTheAxis) {
    // No such number set: every value is 0.
    screen().numberSet = 7;
    sampleWave(true);
    EXPECT_EQ(program.columns.valueRange, 0.0);
    for (int i = 0; i < graphWidth; ++i) ASSERT_EQ(screen().plotY[i], graphBaseY) << i;
}

TEST_F(SamplingTest, TargetOnTheZeroDateInTheLastColumnGivesEveryColumnAValue) {
    targetOnZeroDate(15.0, 368);
    for (const int graphType : {0, 1}) {
        screen().graphType = static_cast<int16_t>(graphType);
        sampleWave(true);
        EXPECT_EQ(program.columns.columnValues[368], graphType == 0 ? 0.0 : 9.999999);
        for (int i = 0; i < graphWidth; ++i) ASSERT_GE(screen().plotY[i], 20) << i;
        EXPECT_EQ(screen().tickDates[46], screen().zeroDate.dayNumber);
    }
}

TEST_F(SamplingTest, ColumnAHairAfterTheZeroDateCountsAsTheZeroDate) {
    struct Case {
        Moment zero;
        double afterZeroDays;  // how far the last column lands after the zero date
        bool hasValue;
    };
    // Near day 0 the tolerance is 1e-11 days; near day -10^6 it grows with
    // the day numbers, whose own rounding is about 1e-10 there.
    const Case cases[] = {
        {{1582, 10, 20}, 5e-12, true},
        {{1582, 10, 20}, 2e-11, false},
        {{-1156, 3, 1}, 2.5e-10, true},
        {{-1156, 3, 1}, 1.0 / 1440, false},
    };
    for (const Case& c : cases) {
        setUpScreen(c.zero, c.zero, 15.0, 368);
        // The edges as rounding can leave them: the last column a hair late.
        screen().endDate.dayNumber = screen().zeroDate.dayNumber + c.afterZeroDays;
        ASSERT_LT(daysToZero(368), 0.0);
        sampleWave(false);
        EXPECT_EQ(screen().plotY[368] != -1, c.hasValue) << c.zero.year << " " << c.afterZeroDays;
        EXPECT_EQ(program.columns.columnValues[368] == 0.0, c.hasValue);
        EXPECT_EQ(screen().plotY[367] != -1, true);
    }
}

TEST_F(SamplingTest, ColumnsAfterTheZeroDateHaveNoValueAndBlankTicks) {
    targetOnZeroDate(15.0, 184);
    sampleWave(true);
    const ScreenRecord& s = screen();
    for (int i = 0; i < graphWidth; ++i) {
        EXPECT_EQ(s.plotY[i] == -1, i > 184) << i;
        EXPECT_EQ(program.columns.columnValues[i] == -1.0, i > 184) << i;
    }
    for (int n = 0; n < xTickCount; ++n) {
        EXPECT_EQ(s.tickDates[n] == -1.0, n >= 24) << n;
        EXPECT_EQ(std::string(s.tickLabels[n]) == "     ", n >= 24) << n;
    }
    // Written under ticks 0 to 23 (hours and days), nothing under the others.
    EXPECT_EQ(textRow(15).substr(9, 24).find(' '), std::string::npos);
    EXPECT_EQ(textRow(15).substr(33, 23), std::string(23, ' '));
    EXPECT_EQ(trimmedTextRow(16).substr(0, 4), "Hour");
    // The values of the left half set the scale.
    EXPECT_EQ(program.columns.valueMin, 0.0);
    EXPECT_EQ(s.plotY[184], graphBaseY);
}

TEST_F(SamplingTest, SamplingWithoutLabelsLeavesTheLabelRowsAndShowsAPause) {
    setCursor(0, statusRow);
    putText("question");
    sampleWithPause();
    EXPECT_EQ(trimmedTextRow(statusRow), "");
    for (int row = 1; row < statusRow; ++row) EXPECT_EQ(trimmedTextRow(row), "") << row;
    EXPECT_EQ(screen().graphDrawn, 1);
    EXPECT_EQ(program.columns.columnValuesCurrent, 1);
    EXPECT_GE(screen().xAxisUnit, 1);
}

}  // namespace
