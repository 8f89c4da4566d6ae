// Moving along the graph through the keys of the main loop: the target
// moved, the segments offered, the jumps to the extremes, zoom and seek.
// Expected graphs come from the wave engine (the graph's own sampling of
// the same inputs), expected dates from the span's arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "console/keys.h"
#include "display/graph_area.h"
#include "display/graph_fixture.h"
#include "display/navigation.h"
#include "display/zoom_steps.h"
#include "shell/dispatch.h"
#include "wave/wave.h"

namespace {

constexpr int longBeep = 20;
constexpr int dotRow = graphBaseY + charHeight;
const DateRecord kZero = dateFields(2055, 7, 16);
const DateRecord kTarget = dateFields(2026, 12, 23, 14, 50);

class NavigationTest : public GraphTest {
protected:
    // The screen on the display as the main loop leaves it after 'F'.
    void graph(double timespanDays, int column = 184, const DateRecord& target = kTarget,
               const DateRecord& zero = kZero) {
        setUpScreen(zero, target, timespanDays, column);
        drawAxes();
        drawPanel();
        sampleWave(true);
        plotGraph();
    }

    // A key of the main loop, with the keys its prompts will read.
    void press(int16_t keyCode, const char* answers = "") {
        host.typeKeys(answers);
        dispatch(keyCode);
    }

    int longBeeps() const { return host.tonesOf(350, longBeep); }

    // The rows the graph's own sampling gives the current record's inputs.
    static std::vector<int> engineRows() {
        ScreenRecord saved = screen();
        sampleWave(false);
        std::vector<int> rows(screen().plotY, screen().plotY + graphWidth);
        screen() = saved;
        return rows;
    }
    static std::vector<int> recordRows() { return {screen().plotY, screen().plotY + graphWidth}; }

    static bool sameRecord(const ScreenRecord& a, const ScreenRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    // The calendar fields belong to the day number.
    static void expectFieldsOf(const DateRecord& date, char calendar) {
        DateRecord derived = date;
        dateFromDayNumber(derived, calendar);
        EXPECT_EQ(field(date.year), field(derived.year));
        EXPECT_EQ(field(date.month), field(derived.month));
        EXPECT_EQ(field(date.day), field(derived.day));
        EXPECT_EQ(field(date.hour), field(derived.hour));
        EXPECT_EQ(field(date.minute), field(derived.minute));
        EXPECT_EQ(field(date.valid), 1);
    }

    static int dotsOf(int colour) {
        int count = 0;
        for (int k = 0; k < xTickCount; ++k) count += pixelAt(graphOriginX + charWidth * k, dotRow) == colour;
        return count;
    }
};

// [SECTION] The six movement keys

enum class Lands { start, end, steps, unchanged };

struct MoveCase {
    const char* name;
    int column;              // the target's column before
    bool drawn;              // with a graph on the display
    bool targetOnZero;       // the target is the zero date, so the span ends there
    std::vector<int16_t> keys;
    int expectedColumn;
    Lands lands;
    int steps;               // columns the target date moved, for Lands::steps
    int beeps;
};

class MoveTargetTest : public NavigationTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTargetTest, MovesMarkerAndDate) {
    const MoveCase& c = GetParam();
    // With the target on the zero date the span ends where the target stands.
    if (c.targetOnZero) graph(15.0, c.column, kZero);
    else graph(15.0, c.column);
    if (!c.drawn) {
        screen().graphDrawn = 0;
        clearGraphArea();
    }
    const ScreenRecord before = screen();
    const double step = columnStep(screen());
    for (const int16_t k : c.keys) press(k);

    EXPECT_EQ(field(screen().targetColumn), c.expectedColumn);
    EXPECT_EQ(longBeeps(), c.beeps);
    switch (c.lands) {
    case Lands::start:
        EXPECT_EQ(field(screen().targetDate.dayNumber), field(before.startDate.dayNumber));
        break;
    case Lands::end:
        EXPECT_EQ(field(screen().targetDate.dayNumber), field(before.endDate.dayNumber));
        break;
    case Lands::steps:
        EXPECT_NEAR(field(screen().targetDate.dayNumber), before.targetDate.dayNumber + c.steps * step, 1e-9);
        break;
    case Lands::unchanged:
        EXPECT_EQ(field(screen().targetDate.dayNumber), field(before.targetDate.dayNumber));
        break;
    }
    expectFieldsOf(screen().targetDate, screen().calendar);
    // The span never moves with the target.
    EXPECT_EQ(field(screen().startDate.dayNumber), field(before.startDate.dayNumber));
    EXPECT_EQ(field(screen().endDate.dayNumber), field(before.endDate.dayNumber));
    // The marker hangs in its new column (none where the curve runs on the
    // axis or has no value).
    const int row = screen().plotY[c.expectedColumn];
    if (c.drawn && c.expectedColumn != 0 && row >= 0 && row < graphBaseY - 3) {
        const int x = graphOriginX + c.expectedColumn;
        EXPECT_GT(countPixels(x, 0, x, graphBaseY - 1, markerColour), 0) << c.name;
    }
}

using K = std::vector<int16_t>;
INSTANTIATE_TEST_SUITE_P(
    Keys, MoveTargetTest,
    ::testing::Values(
        MoveCase{"LeftFromFive", 5, true, false, K{key::left}, 4, Lands::steps, -1, 0},
        MoveCase{"CtrlLeftFromFiveCopiesTheStart", 5, true, false, K{key::ctrlLeft}, 0, Lands::start, 0, 0},
        MoveCase{"CtrlLeftFromTheMiddle", 184, true, false, K{key::ctrlLeft}, 176, Lands::steps, -8, 0},
        MoveCase{"HomeCopiesTheStart", 184, true, false, K{key::home}, 0, Lands::start, 0, 0},
        MoveCase{"RightTwice", 184, true, false, K{key::right, key::right}, 186, Lands::steps, 2, 0},
        MoveCase{"CtrlRightFromTheMiddle", 184, true, false, K{key::ctrlRight}, 192, Lands::steps, 8, 0},
        MoveCase{"CtrlRightFrom364CopiesTheEnd", 364, true, false, K{key::ctrlRight}, 368, Lands::end, 0, 0},
        MoveCase{"EndCopiesTheEnd", 184, true, false, K{key::end}, 368, Lands::end, 0, 0},
        MoveCase{"HomeAtColumnZeroBeeps", 0, true, false, K{key::home}, 0, Lands::unchanged, 0, 1},
        MoveCase{"EndAtTheLastColumnBeeps", 368, true, false, K{key::end}, 368, Lands::unchanged, 0, 1},
        MoveCase{"LeftAtZeroWithoutGraphBeeps", 0, false, false, K{key::left}, 0, Lands::unchanged, 0, 1},
        MoveCase{"RightAtTheEndWithoutGraphBeeps", 368, false, false, K{key::right}, 368, Lands::unchanged, 0, 1},
        MoveCase{"WithoutGraphTheDateStillMoves", 184, false, false, K{key::left}, 183, Lands::steps, -1, 0},
        // The target on the zero date at column 368: the graph ends on it.
        MoveCase{"NextSegmentPastTheZeroDateBeeps", 368, true, true, K{key::right}, 368, Lands::unchanged, 0, 1},
        MoveCase{"CtrlRightWouldPassTheZeroDate", 368, true, true, K{key::ctrlLeft, key::right, key::right,
                 key::right, key::right, key::ctrlRight}, 364, Lands::steps, -4, 1},
        MoveCase{"EndOnAGraphEndingOnTheZeroDate", 368, true, true, K{key::home, key::end}, 368, Lands::end, 0, 0},
        // At column 184 with the target on the zero date, the column after it
        // lies after the zero date.
        MoveCase{"RightPastTheZeroDateBeeps", 184, true, true, K{key::right}, 184, Lands::unchanged, 0, 1},
        MoveCase{"EndPastTheZeroDateBeeps", 184, true, true, K{key::end}, 184, Lands::unchanged, 0, 1}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, WithoutASpanOnlyTheMarkerMoves) {
    setUpScreen(kZero, kTarget, 15.0);
    screen().startDate.valid = 0;
    screen().endDate.valid = 0;
    const double target = screen().targetDate.dayNumber;
    press(key::ctrlRight);
    press(key::right);
    EXPECT_EQ(field(screen().targetColumn), 193);
    EXPECT_EQ(field(screen().targetDate.dayNumber), target);
    // The percentage under the axis of a graphless screen: 193 of 368.
    EXPECT_NE(trimmedTextRow(graphBottomRow + 1).find("52.4%"), std::string::npos);
}

TEST_F(NavigationTest, TheTargetLineFollowsTheTarget) {
    graph(15.0);
    press(key::home);
    const std::string line = trimmedTextRow(tableRow + 2);
    EXPECT_EQ(line.substr(0, 17), "Target 16.12.2026");
    // The time of day of the start date, 7.5 days before 14:50.
    EXPECT_NE(line.find("02:50"), std::string::npos);
}

// [SECTION] The prior and the next segment

struct SegmentCase {
    const char* name;
    int16_t keyCode;
    int column;
    const char* answer;
    bool shown;
};

class SegmentTest : public NavigationTest, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(SegmentTest, OffersTheNeighbouringTimespan) {
    const SegmentCase& c = GetParam();
    graph(15.0, c.column);
    const ScreenRecord before = screen();
    press(c.keyCode, c.answer);
    const bool prior = c.keyCode == key::left;
    if (!c.shown) {
        EXPECT_TRUE(sameRecord(screen(), before));
        return;
    }
    // The new graph meets the old one where the old one began or ended.
    if (prior) EXPECT_NEAR(field(screen().endDate.dayNumber), before.startDate.dayNumber, 1e-9);
    else EXPECT_NEAR(field(screen().startDate.dayNumber), before.endDate.dayNumber, 1e-9);
    EXPECT_EQ(field(screen().targetColumn), c.column);
    EXPECT_EQ(field(screen().targetDate.dayNumber), before.targetDate.dayNumber + (prior ? -15.0 : 15.0));
    EXPECT_EQ(field(screen().graphDrawn), 1);
    EXPECT_EQ(recordRows(), engineRows());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SegmentTest,
    ::testing::Values(SegmentCase{"PriorYes", key::left, 0, "y", true},
                      SegmentCase{"PriorNo", key::left, 0, "n", false},
                      SegmentCase{"PriorEnterIsNo", key::left, 0, "<Enter>", false},
                      SegmentCase{"NextYes", key::right, 368, "y", true},
                      SegmentCase{"NextNo", key::right, 368, "n", false}),
    [](const ::testing::TestParamInfo<SegmentCase>& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, SegmentQuestionIsOnTheStatusRow) {
    graph(15.0, 0);
    host.onWait = [](TestHost&) { EXPECT_EQ(trimmedTextRow(statusRow), "Display prior segment of wave? (Y/N)"); };
    press(key::left, "n");
}

TEST_F(NavigationTest, PriorSegmentBeforeTheEarliestYearOnlyBeeps) {
    // A graph starting in the earliest year allowed: one timespan earlier is too early.
    graph(20 * 365.2425, 0, dateFields(-7.0e9 + 5, 1, 1), dateFields(-7.0e9 + 100, 1, 1));
    ASSERT_EQ(field(screen().graphDrawn), 1);
    const ScreenRecord before = screen();
    press(key::left, "y");
    EXPECT_EQ(longBeeps(), 1);
    EXPECT_TRUE(sameRecord(screen(), before));
    EXPECT_EQ(host.keysLeft(), 1u);  // no question was asked
}

// [SECTION] Jumps to the largest and smallest value

TEST_F(NavigationTest, JumpsLandOnTheFirstColumnOfTheExtreme) {
    graph(15.0);
    const double* values = program.sampled.columnValues;
    for (const int16_t k : {key::plus, key::minus}) {
        press(k);
        const double extreme = k == key::plus ? program.sampled.valueMax : program.sampled.valueMin;
        const int expected = static_cast<int>(std::find(values, values + graphWidth, extreme) - values);
        EXPECT_EQ(field(screen().targetColumn), expected);
        EXPECT_NEAR(field(screen().targetDate.dayNumber), screen().startDate.dayNumber + expected * columnStep(screen()), 1e-9);
        expectFieldsOf(screen().targetDate, screen().calendar);
    }
}

TEST_F(NavigationTest, OfTwoEqualExtremesTheLeftmostWins) {
    graph(15.0);
    // A curve with its largest value at columns 250 and 100 and its
    // smallest at 300 and 30.
    SampledGraph& columns = program.sampled;
    for (int i = 0; i < graphWidth; ++i) columns.columnValues[i] = 5.0;
    columns.columnValues[250] = columns.columnValues[100] = 7.0;
    columns.columnValues[300] = columns.columnValues[30] = 3.0;
    columns.valueMax = 7.0;
    columns.valueMin = 3.0;
    press(key::plus);
    EXPECT_EQ(field(screen().targetColumn), 100);
    press(key::minus);
    EXPECT_EQ(field(screen().targetColumn), 30);
}

TEST_F(NavigationTest, JumpSamplesFirstWhenTheValuesAreNotCurrent) {
    graph(15.0);
    program.columnValuesCurrent = false;
    std::fill(program.sampled.columnValues, program.sampled.columnValues + graphWidth, 0.0);
    press(key::plus);
    EXPECT_TRUE(program.columnValuesCurrent);
    EXPECT_EQ(program.sampled.columnValues[screen().targetColumn], program.sampled.valueMax);
    EXPECT_EQ(trimmedTextRow(statusRow).substr(0, 13), "Home End + - ");
}

TEST_F(NavigationTest, JumpWithoutASpanOrAnExtremeOnlyBeeps) {
    graph(15.0);
    const ScreenRecord before = screen();
    // No column equals the extreme: nothing had a value.
    std::fill(program.sampled.columnValues, program.sampled.columnValues + graphWidth, -1.0);
    program.sampled.valueMax = -1000000000.0;
    press(key::plus);
    screen().startDate.valid = 0;
    press(key::minus);
    EXPECT_EQ(longBeeps(), 2);
    screen().startDate.valid = 1;
    EXPECT_TRUE(sameRecord(screen(), before));
}

TEST_F(NavigationTest, JumpsAndZoomWithoutAGraphGiveTheShortBeep) {
    setUpScreen(kZero, kTarget, 15.0);
    for (const int16_t k : {key::plus, key::minus, key::up, key::down}) press(k);
    EXPECT_EQ(host.tonesOf(350, 10), 4);
    EXPECT_EQ(field(screen().graphDrawn), 0);
}

// [SECTION] Single steps

struct StepCase {
    const char* name;
    int16_t keyCode;
    double timespanMinutes;
    const char* factor;
    double expectedMinutes;  // 0: nothing changes
};

class SingleStepTest : public NavigationTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SingleStepTest, OneStepOfTheFactor) {
    const StepCase& c = GetParam();
    graph(c.timespanMinutes / 1440);
    const ScreenRecord before = screen();
    press(c.keyCode, (std::string("n") + c.factor + "<Enter>").c_str());
    if (c.expectedMinutes == 0) {
        EXPECT_TRUE(sameRecord(screen(), before));
        EXPECT_EQ(host.keysLeft(), 0u);
        return;
    }
    EXPECT_DOUBLE_EQ(field(screen().timespan), c.expectedMinutes / 1440);
    EXPECT_EQ(field(screen().targetColumn), 184);
    EXPECT_EQ(field(screen().targetDate.dayNumber), field(before.targetDate.dayNumber));
    EXPECT_NEAR(field(screen().startDate.dayNumber), before.targetDate.dayNumber - screen().timespan / 368 * 184, 1e-9);
    EXPECT_EQ(recordRows(), engineRows());
    EXPECT_TRUE(program.columnValuesCurrent);
}

INSTANTIATE_TEST_SUITE_P(
    Factors, SingleStepTest,
    ::testing::Values(StepCase{"ApproachByTwo", key::up, 21600, "2", 10800},
                      StepCase{"RecedeByTwo", key::down, 21600, "2", 43200},
                      StepCase{"RecedeByOneAndAHalf", key::down, 21600, "1.5", 32400},
                      // 100 minutes halved is 50, below the shortest timespan.
                      StepCase{"ApproachStopsAtTheShortest", key::up, 100, "2", 92},
                      StepCase{"FactorOne", key::up, 21600, "1", 0},
                      StepCase{"FactorBelowOne", key::down, 21600, "0.5", 0},
                      StepCase{"Letters", key::up, 21600, "x", 0},
                      StepCase{"NotANumber", key::up, 21600, "nan", 0},
                      StepCase{"Infinite", key::down, 21600, "inf", 0},
                      StepCase{"Empty", key::up, 21600, "", 0}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, TheLimitsOfTheTimespanAreTold) {
    struct Limit {
        int16_t keyCode;
        double timespan;
        const char* answers;  // one step or continuous, then the key for the message
        const char* message;
    };
    // A continuous zoom has labelled the status row before the limit is told.
    const Limit limits[] = {
        {key::up, minTimespan, "nx", "Current timespan is the minimum.  Press a key ..."},
        {key::down, longestTimespan(365.2425), "nx", "Current timespan is the maximum.  Press a key ..."},
        {key::up, minTimespan, "yx", "Zoom:  Current timespan is the minimum.  Press a key ..."},
        {key::down, longestTimespan(365.2425), "yx", "Zoom:  Current timespan is the maximum.  Press a key ..."},
    };
    for (const Limit& limit : limits) {
        SCOPED_TRACE(limit.message);
        graph(15.0);
        screen().timespan = limit.timespan;
        const ScreenRecord before = screen();
        const int beeps = longBeeps();
        std::string shown;
        host.onWait = [&](TestHost&) { shown = trimmedTextRow(statusRow); };
        press(limit.keyCode, limit.answers);
        EXPECT_EQ(shown, limit.message);
        EXPECT_EQ(longBeeps() - beeps, 1);
        EXPECT_TRUE(sameRecord(screen(), before));
        host.onWait = nullptr;
    }
}

TEST_F(NavigationTest, RecessionStartingTooEarlyLeavesTheScreen) {
    graph(1000 * 365.2425, 184, dateFields(-6.9999999e9, 1, 1), dateFields(-6.9999e9, 1, 1));
    ASSERT_EQ(field(screen().graphDrawn), 1);
    const ScreenRecord before = screen();
    std::string shown;
    host.onWait = [&](TestHost&) { shown = trimmedTextRow(statusRow); };
    press(key::down, "n1000000<Enter>x");
    EXPECT_EQ(shown, "Starting date for graph is too early.  Press a key ...");
    EXPECT_EQ(longBeeps(), 0);
    EXPECT_TRUE(sameRecord(screen(), before));
}

// [SECTION] Continuous zoom

TEST_F(NavigationTest, ContinuousApproachEndsOnTheShortestTimespan) {
    graph(15.0);
    std::vector<double> timespans;
    std::vector<std::string> zoomLines;
    std::vector<int> yellowDots;
    bool labelsShown = false;
    host.onPause = [&](TestHost&) {
        // The labels of the graph the zoom started from are gone while it
        // runs: they would name the wrong dates and values.
        for (int row = 1; row <= graphBottomRow; ++row)
            labelsShown |= textRow(row).find_first_not_of(' ', 0) < graphLeftColumn;
        for (int row = xLabelRow; row < statusRow - 1; ++row)
            labelsShown |= textRow(row).find_first_not_of(' ', 0) < panelColumn;
        timespans.push_back(screen().timespan);
        zoomLines.push_back(trimmedTextRow(statusRow - 1));
        yellowDots.push_back(dotsOf(curveColour));
        // Each step's curve is the engine's for its span.
        EXPECT_EQ(recordRows(), engineRows());
    };
    press(key::up, "y2<Enter>");

    // 15 days halved until 84 minutes would be below 92: eight steps, the
    // last the one that reached the shortest timespan.
    const std::vector<double> expected = {10800, 5400, 2700, 1350, 675, 337.5, 168.75, 92};
    ASSERT_EQ(timespans.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_DOUBLE_EQ(timespans[k] * 1440, expected[k]) << k;
    EXPECT_EQ(host.pauses, std::vector<int>(expected.size(), zoomPauseMilliseconds));
    for (const std::string& line : zoomLines) EXPECT_EQ(line, "Zoom: approach factor = 2.  Press Escape to quit.");
    // The dots under the ticks appear in one step and go in the next.
    EXPECT_EQ(yellowDots, (std::vector<int>{47, 0, 47, 0, 47, 0, 47, 0}));
    EXPECT_FALSE(labelsShown);

    // The end: the zoom line gone, labels for the final span.
    EXPECT_EQ(textRow(statusRow - 1).find("Zoom"), std::string::npos);
    EXPECT_EQ(field(screen().timespan), minTimespan);
    EXPECT_EQ(field(screen().xAxisUnit), 7);
    EXPECT_EQ(std::string(screen().tickLabels[0], 5), "04 14");  // 14:50 - 46 minutes
    EXPECT_TRUE(program.columnValuesCurrent);
    EXPECT_EQ(recordRows(), engineRows());
}

TEST_F(NavigationTest, ContinuousRecessionStopsAtTheLongestTimespan) {
    // The target on the zero date at the right edge, late enough for the
    // longest timespan to start in the earliest year allowed.
    const DateRecord late = dateFields(20000, 1, 1);
    graph(15.0, 368, late, late);
    const double longest = longestTimespan(365.2425);
    press(key::down, "y999999999<Enter>");
    EXPECT_DOUBLE_EQ(field(screen().timespan), longest);
    ASSERT_FALSE(host.pauses.empty());
    EXPECT_EQ(recordRows(), engineRows());
}

TEST_F(NavigationTest, RecessionEndsBeforeTheEarliestStart) {
    graph(15.0, 368);
    press(key::down, "y100000000<Enter>");
    // 15e8 days, then the longest timespan, which would end at the target and
    // start before the earliest year.
    EXPECT_EQ(host.pauses.size(), 1u);
    EXPECT_DOUBLE_EQ(field(screen().timespan), 15e8);
    EXPECT_GE(field(screen().startDate.year), earliestGraphYear);
}

struct SeekCase {
    const char* name;
    int16_t jump;
    const char* question;
    const char* line;
};

class SeekTest : public NavigationTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(SeekTest, TheTargetFollowsTheExtremeAtEveryStep) {
    const SeekCase& c = GetParam();
    graph(15.0);
    press(c.jump);
    ASSERT_NE(field(screen().targetColumn), 0);
    ASSERT_NE(field(screen().targetColumn), 368);
    std::vector<std::string> questions;
    host.onWait = [&](TestHost&) { questions.push_back(trimmedTextRow(statusRow)); };
    int steps = 0;
    const bool maximum = c.jump == key::plus;
    host.onPause = [&](TestHost&) {
        ++steps;
        const SampledGraph& columns = program.sampled;
        const double extreme = maximum ? columns.valueMax : columns.valueMin;
        const int first = static_cast<int>(std::find(columns.columnValues, columns.columnValues + graphWidth, extreme) -
                                           columns.columnValues);
        EXPECT_EQ(field(screen().targetColumn), first) << "step " << steps;
        EXPECT_EQ(trimmedTextRow(statusRow - 1), c.line);
    };
    press(key::up, "yy");
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[1], std::string("Zoom:  ") + c.question + " (Y/N)");
    // 1.25 at a time from 15 days to 92 minutes.
    EXPECT_EQ(steps, static_cast<int>(std::ceil(std::log(15.0 / minTimespan) / std::log(1.25))));
    EXPECT_EQ(field(screen().timespan), minTimespan);
}

INSTANTIATE_TEST_SUITE_P(
    Extremes, SeekTest,
    ::testing::Values(SeekCase{"Maximum", key::plus, "Seek maximum?", "Seeking maximum, seek factor = 1.25.  Press Escape to quit."},
                      SeekCase{"Minimum", key::minus, "Seek minimum?", "Seeking minimum, seek factor = 1.25.  Press Escape to quit."}),
    [](const ::testing::TestParamInfo<SeekCase>& info) { return std::string(info.param.name); });

// The program-wide column values may be another screen's (after a switch)
// or this screen's with their flag cleared (after a redraw): the seek is
// offered on this screen's own graph either way.
TEST_F(NavigationTest, TheSeekIsOfferedOnThisScreensOwnGraph) {
    struct Case {
        const char* name;
        int16_t jump;          // 0: the target stays on column 100, no extreme
        bool staleOnTarget;    // the stale values put an extreme on the target's column
        const char* answers;
        const char* asked;
    };
    const Case cases[] = {
        {"OnTheMaximumAfterARedraw", key::plus, false, "yn<Enter>", "Zoom:  Seek maximum? (Y/N)"},
        {"OnTheMinimumAfterARedraw", key::minus, false, "yn<Enter>", "Zoom:  Seek minimum? (Y/N)"},
        {"NoExtremeWhereStaleValuesHaveOne", 0, true, "y<Enter>", "Zoom:  Approach factor? (>1.0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        graph(15.0, 100);
        if (c.jump != 0) press(c.jump);
        SampledGraph& columns = program.sampled;
        const int t = screen().targetColumn;
        if (c.jump == 0) {
            ASSERT_TRUE(columns.columnValues[t] != columns.valueMax && columns.columnValues[t] != columns.valueMin);
        }
        // Values of some other graph, flagged as not this screen's.
        for (int i = 0; i < graphWidth; ++i) columns.columnValues[i] = 0.5;
        columns.valueMax = columns.valueMin = c.staleOnTarget ? 0.5 : 0.25;
        program.columnValuesCurrent = false;
        std::vector<std::string> rows;
        host.onWait = [&](TestHost&) { rows.push_back(trimmedTextRow(statusRow)); };
        press(key::up, c.answers);
        host.onWait = nullptr;
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[1], c.asked);
        EXPECT_EQ(host.keysLeft(), 0u);
    }
}

// The seek follows an extreme inward; with the target on the first or the
// last column there is no neighbour on one side, so it is not offered there
// even when that column holds the largest value.
TEST_F(NavigationTest, TheSeekIsNotOfferedOnTheFirstOrLastColumn) {
    const struct {
        int column;
        bool offered;
    } cases[] = {{0, false}, {1, true}, {367, true}, {368, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        graph(15.0, c.column);
        ASSERT_EQ(field(screen().targetColumn), c.column);
        // This screen's values, with the largest on the target's column.
        SampledGraph& columns = program.sampled;
        for (int i = 0; i < graphWidth; ++i) columns.columnValues[i] = 0.25;
        columns.columnValues[c.column] = 0.5;
        columns.valueMax = 0.5;
        columns.valueMin = 0.25;
        program.columnValuesCurrent = true;
        std::vector<std::string> rows;
        host.onWait = [&](TestHost&) { rows.push_back(trimmedTextRow(statusRow)); };
        press(key::up, c.offered ? "yn<Enter>" : "y<Enter>");
        host.onWait = nullptr;
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[1], c.offered ? "Zoom:  Seek maximum? (Y/N)" : "Zoom:  Approach factor? (>1.0)");
        EXPECT_EQ(host.keysLeft(), 0u);
    }
}

TEST_F(NavigationTest, DecliningTheSeekAsksForTheFactor) {
    graph(15.0);
    press(key::plus);
    std::vector<std::string> rows;
    host.onWait = [&](TestHost&) { rows.push_back(trimmedTextRow(statusRow)); };
    press(key::up, "yn<Enter>");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], "Zoom:  Seek maximum? (Y/N) N  Approach factor? (>1.0)");
    EXPECT_TRUE(host.pauses.empty());
}

TEST_F(NavigationTest, EscapeDuringTheFirstStepLeavesTheScreenAsItWas) {
    graph(15.0);
    drawKeyHelp();
    const ScreenRecord before = screen();
    const Frame shown = frameNow();
    host.onPoll = [](TestHost& h) {
        if (h.pollCount == 100) h.typeAhead("<Esc>");
    };
    press(key::up, "y2<Enter>");
    drawKeyHelp();  // as the main loop does before the next key
    EXPECT_TRUE(host.pauses.empty());
    EXPECT_TRUE(sameRecord(screen(), before));
    // Labels written afresh, the dots and the zoom line gone: the same display.
    EXPECT_TRUE(sameFrame(frameNow(), shown));
}

TEST_F(NavigationTest, EscapeDuringAPauseKeepsThatStep) {
    graph(15.0);
    host.onPause = [](TestHost& h) {
        if (h.pauses.size() == 3) h.typeAhead("<Esc>");
    };
    press(key::up, "y2<Enter>");
    EXPECT_EQ(host.pauses.size(), 3u);
    EXPECT_DOUBLE_EQ(field(screen().timespan), 15.0 / 8);
    EXPECT_EQ(recordRows(), engineRows());
}

TEST_F(NavigationTest, OtherKeysDuringAZoomAreDropped) {
    graph(15.0);
    host.onPause = [](TestHost& h) { h.typeAhead("q"); };
    host.onPoll = [](TestHost& h) {
        if (h.pollCount % 50 == 0) h.typeAhead("a");
    };
    press(key::up, "y2<Enter>");
    EXPECT_EQ(host.pauses.size(), 8u);
    EXPECT_EQ(host.typedAhead.size(), 0u);
}

TEST_F(NavigationTest, ClosedDuringAStepTheLastCompletedStepRemains) {
    graph(15.0);
    bool closeNow = false;
    host.onPause = [&](TestHost& h) { closeNow = h.pauses.size() == 2; };
    host.onPoll = [&](TestHost&) {
        if (closeNow) throw QuitRequested();
    };
    EXPECT_THROW(press(key::up, "y2<Enter>"), QuitRequested);
    EXPECT_DOUBLE_EQ(field(screen().timespan), 15.0 / 4);
    EXPECT_EQ(recordRows(), engineRows());
}

// [SECTION] The arithmetic of a zoom

TEST(ZoomSteps, FactorsThatCount) {
    struct Case {
        const char* text;
        bool counts;
        double factor;
    };
    const Case cases[] = {
        {"2", true, 2.0},          {"1.0000001", true, 1.0000001}, {"2abc", true, 2.0},
        {"1", false, 0},           {"0.5", false, 0},              {"-3", false, 0},
        {"", false, 0},            {"x", false, 0},                {"nan", false, 0},
        {"-nan", false, 0},        {"inf", false, 0},              {"1e400", false, 0},
    };
    for (const Case& c : cases) {
        double factor = 0.0;
        EXPECT_EQ(readZoomFactor(c.text, factor), c.counts) << c.text;
        if (c.counts) {
            EXPECT_EQ(factor, c.factor) << c.text;
        }
    }
}

TEST(ZoomSteps, ZoomLine) {
    struct Case {
        ZoomKind kind;
        double factor;
        const char* line;
    };
    const Case cases[] = {
        {ZoomKind::approach, 2.0, "Zoom: approach factor = 2.  Press Escape to quit."},
        {ZoomKind::approach, 10.0, "Zoom: approach factor = 10.  Press Escape to quit."},
        {ZoomKind::recession, 1.5, "Zoom: recession factor = 1.5.  Press Escape to quit."},
        {ZoomKind::approach, 1.0000001, "Zoom: approach factor = 1.0000001.  Press Escape to quit."},
        {ZoomKind::seekMaximum, 1.25, "Seeking maximum, seek factor = 1.25.  Press Escape to quit."},
    };
    for (const Case& c : cases) {
        char line[textColumns];
        zoomLineText(c.kind, c.factor, line, sizeof line);
        EXPECT_STREQ(line, c.line);
    }
    // A factor of a hundred digits is cut at the end of the row.
    char line[textColumns];
    zoomLineText(ZoomKind::approach, 1e99, line, sizeof line);
    EXPECT_EQ(std::strlen(line), 79u);
}

TEST(ZoomSteps, TimespansStayWithinTheLimits) {
    EXPECT_EQ(approachedTimespan(100.0 / 1440, 2.0), minTimespan);
    EXPECT_EQ(approachedTimespan(15.0, 2.0), 7.5);
    const double longest = longestTimespan(365.25);
    EXPECT_EQ(longest, 7000010000.0 * 365.25);
    EXPECT_EQ(recededTimespan(longest / 1.5, 2.0, longest), longest);
    EXPECT_EQ(recededTimespan(15.0, 2.0, longest), 30.0);
}

}  // namespace
