// Zooming through the keys of the main loop: single steps, the continuous
// zoom with its pauses, Escape and seek, and the arithmetic of a step.
// Expected graphs come from the wave engine (the graph's own sampling of the
// same inputs).
#include "model/screen_graph.h"
#include "display/navigation_fixture.h"

namespace {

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
    const Screen before = screen();
    press(c.keyCode, (std::string("n") + c.factor + "<Enter>").c_str());
    if (c.expectedMinutes == 0) {
        EXPECT_TRUE(sameRecord(screen(), before));
        EXPECT_EQ(host.keysLeft(), 0u);
        return;
    }
    EXPECT_DOUBLE_EQ(field(screen().timespan), c.expectedMinutes / 1440);
    EXPECT_EQ(field(screen().targetColumn), 184);
    EXPECT_EQ(field(screen().targetDate.dayNumber), field(before.targetDate.dayNumber));
    EXPECT_NEAR(field(screen().graph.startDate.dayNumber), before.targetDate.dayNumber - screen().timespan / 368 * 184, 1e-9);
    EXPECT_EQ(recordRows(), engineRows());
    EXPECT_TRUE(sampledValuesCurrent());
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
    [](const ::testing::TestParamInfo<StepCase>& test) { return std::string(test.param.name); });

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
        const Screen before = screen();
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
    ASSERT_TRUE(graphIsCurrent(screen()));
    const Screen before = screen();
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
    EXPECT_EQ(field(screen().graph.xAxisUnit), 7);
    EXPECT_EQ(std::string(screen().graph.tickLabels[0], 5), "04 14");  // 14:50 - 46 minutes
    EXPECT_TRUE(sampledValuesCurrent());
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
    EXPECT_GE(field(screen().graph.startDate.year), earliestGraphYear);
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
    [](const ::testing::TestParamInfo<SeekCase>& test) { return std::string(test.param.name); });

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
        forgetSampledValues();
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
        recordSampledValues();
        std::vector<std::string> rows;
        host.onWait = [&](TestHost&) { rows.push_back(trimmedTextRow(statusRow)); };
        press(key::up, c.offered ? "yn<Enter>" : "y<Enter>");
        host.onWait = nullptr;
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[1], c.offered ? "Zoom:  Seek maximum? (Y/N)" : "Zoom:  Approach factor? (>1.0)");
        EXPECT_EQ(host.keysLeft(), 0u);
    }
}

// The values sampled for the seek's question are the span's they were
// sampled over and are not taken for another's: after a major move up (the
// values left behind are the span's below), the question with a factor
// refused, and the move back down to that span, they are sampled again.
TEST_F(NavigationTest, TheSeeksValuesAreNotTakenForTheSpanMovedBackTo) {
    graph(15.0);
    press(key::plus);
    const double start = screen().graph.startDate.dayNumber;
    ASSERT_TRUE(sampledValuesCurrent());
    press('I', "nhm1<Enter>");
    ASSERT_NE(field(screen().graph.startDate.dayNumber), start);
    press(key::up, "ynx<Enter>");
    press('I', "nlm1<Enter>");
    ASSERT_EQ(field(screen().graph.startDate.dayNumber), start);
    ASSERT_TRUE(graphIsCurrent(screen()));
    EXPECT_FALSE(sampledValuesCurrent());
    EXPECT_EQ(host.keysLeft(), 0u);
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
    drawKeyHelp(currentRecord());
    const Screen before = screen();
    const Frame shown = frameNow();
    host.onPoll = [](TestHost& h) {
        if (h.pollCount == 100) h.typeAhead("<Esc>");
    };
    press(key::up, "y2<Enter>");
    drawKeyHelp(currentRecord());  // as the main loop does before the next key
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
