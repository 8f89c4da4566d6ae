// Moving along the graph through the keys of the main loop: the target
// moved, the segments offered and the jumps to the extremes. Expected
// graphs come from the wave engine (the graph's own sampling of the same
// inputs), expected dates from the span's arithmetic.
#include "display/navigation_fixture.h"

namespace {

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
    if (c.targetOnZero) graph(15.0, c.column, fixtureZero);
    else graph(15.0, c.column);
    if (!c.drawn) {
        screen().graph.drawn = 0;
        clearGraphArea();
    }
    const Screen before = screen();
    const double step = columnStep(screen());
    for (const int16_t k : c.keys) press(k);

    EXPECT_EQ(field(screen().targetColumn), c.expectedColumn);
    EXPECT_EQ(longBeeps(), c.beeps);
    switch (c.lands) {
    case Lands::start:
        EXPECT_EQ(field(screen().targetDate.dayNumber), field(before.graph.startDate.dayNumber));
        break;
    case Lands::end:
        EXPECT_EQ(field(screen().targetDate.dayNumber), field(before.graph.endDate.dayNumber));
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
    EXPECT_EQ(field(screen().graph.startDate.dayNumber), field(before.graph.startDate.dayNumber));
    EXPECT_EQ(field(screen().graph.endDate.dayNumber), field(before.graph.endDate.dayNumber));
    // The marker hangs in its new column (none where the curve runs on the
    // axis or has no value).
    const int row = screen().graph.plotY[c.expectedColumn];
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
    [](const ::testing::TestParamInfo<MoveCase>& test) { return std::string(test.param.name); });

TEST_F(NavigationTest, WithoutASpanOnlyTheMarkerMoves) {
    setUpScreen(fixtureZero, fixtureTarget, 15.0);
    screen().graph.startDate.valid = 0;
    screen().graph.endDate.valid = 0;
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
    const Screen before = screen();
    press(c.keyCode, c.answer);
    const bool prior = c.keyCode == key::left;
    if (!c.shown) {
        EXPECT_TRUE(sameRecord(screen(), before));
        return;
    }
    // The new graph meets the old one where the old one began or ended.
    if (prior) EXPECT_NEAR(field(screen().graph.endDate.dayNumber), before.graph.startDate.dayNumber, 1e-9);
    else EXPECT_NEAR(field(screen().graph.startDate.dayNumber), before.graph.endDate.dayNumber, 1e-9);
    EXPECT_EQ(field(screen().targetColumn), c.column);
    EXPECT_EQ(field(screen().targetDate.dayNumber), before.targetDate.dayNumber + (prior ? -15.0 : 15.0));
    EXPECT_EQ(field(screen().graph.drawn), 1);
    EXPECT_EQ(recordRows(), engineRows());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SegmentTest,
    ::testing::Values(SegmentCase{"PriorYes", key::left, 0, "y", true},
                      SegmentCase{"PriorNo", key::left, 0, "n", false},
                      SegmentCase{"PriorEnterIsNo", key::left, 0, "<Enter>", false},
                      SegmentCase{"NextYes", key::right, 368, "y", true},
                      SegmentCase{"NextNo", key::right, 368, "n", false}),
    [](const ::testing::TestParamInfo<SegmentCase>& test) { return std::string(test.param.name); });

TEST_F(NavigationTest, SegmentQuestionIsOnTheStatusRow) {
    graph(15.0, 0);
    host.onWait = [](TestHost&) { EXPECT_EQ(trimmedTextRow(statusRow), "Display prior segment of wave? (Y/N)"); };
    press(key::left, "n");
}

TEST_F(NavigationTest, PriorSegmentBeforeTheEarliestYearOnlyBeeps) {
    // A graph starting in the earliest year allowed: one timespan earlier is too early.
    graph(20 * 365.2425, 0, dateFields(-7.0e9 + 5, 1, 1), dateFields(-7.0e9 + 100, 1, 1));
    ASSERT_EQ(field(screen().graph.drawn), 1);
    const Screen before = screen();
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
        EXPECT_NEAR(field(screen().targetDate.dayNumber), screen().graph.startDate.dayNumber + expected * columnStep(screen()), 1e-9);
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
    const Screen before = screen();
    // No column equals the extreme: nothing had a value.
    std::fill(program.sampled.columnValues, program.sampled.columnValues + graphWidth, -1.0);
    program.sampled.valueMax = -1000000000.0;
    press(key::plus);
    screen().graph.startDate.valid = 0;
    press(key::minus);
    EXPECT_EQ(longBeeps(), 2);
    screen().graph.startDate.valid = 1;
    EXPECT_TRUE(sameRecord(screen(), before));
}

TEST_F(NavigationTest, JumpsAndZoomWithoutAGraphGiveTheShortBeep) {
    setUpScreen(fixtureZero, fixtureTarget, 15.0);
    for (const int16_t k : {key::plus, key::minus, key::up, key::down}) press(k);
    EXPECT_EQ(host.tonesOf(350, 10), 4);
    EXPECT_EQ(field(screen().graph.drawn), 0);
}

// A graph flag that is neither 1 nor 0 (a damaged file's) means no graph to
// every command alike: the jumps and the zoom beep, the resonances ask for
// the graph first, and F graphs the screen as if it had none.
TEST_F(NavigationTest, AStrayGraphFlagIsNoGraph) {
    graph(15.0);
    const Screen graphed = screen();
    for (int stray : {2, -1}) {
        SCOPED_TRACE(stray);
        screen() = graphed;
        screen().graph.drawn.stored = static_cast<int16_t>(stray);
        host.tones.clear();
        for (int16_t key : {key::plus, key::minus, key::up, key::down}) press(key);
        EXPECT_EQ(host.tonesOf(350, 10), 4);
        EXPECT_EQ(screen().targetColumn, graphed.targetColumn);
        press('I', " ");
        EXPECT_EQ(textRow(statusRow).substr(22, 17), "Draw graph first.");
        press('F');
        EXPECT_EQ(field(screen().graph.drawn.stored), 1);
    }
}

}  // namespace
