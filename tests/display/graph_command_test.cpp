// The current screen's graph: made into the screen's graph and the column
// arrays, with labels or behind the pause notice, the 'F' command, and the
// report of a screen that cannot be graphed.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/screen_graph.h"
#include "console/prompts.h"
#include "display/graph_fixture.h"
#include "support/reference_checks.h"
#include "wave/sampling.h"
#include "wave/wave.h"

namespace {

class GraphCommandTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        // A screen that passes every check: 15 days around 23 December 2026.
        setUpScreen(dateFields(2055, 7, 16), dateFields(2026, 12, 23, 14, 50), 15.0);
    }
};

TEST_F(GraphCommandTest, ReportShowsTheMessageBeepsAndWaitsForAKey) {
    struct Report {
        Validation code;
        std::string row;
    };
    const Report reports[] = {
        {Validation::calendarNotSpecified, "Calendar not specified.  Please press a key ..."},
        {Validation::targetAfterZeroDate, "Target date is later than zero date.  Please press a key ..."},
        {Validation::timespanTooShort, "Timespan is less than 92 minutes.  Please press a key ..."},
        {Validation::startDateTooEarly, "Start date too early.  Please press a key ..."},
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

TEST_F(GraphCommandTest, GraphCommandOnAFailingScreenReportsAndDrawsNothing) {
    screen().timespan = -1.0;
    const Screen before = screen();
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

// What sampleWave keeps, in the program's sampled graph and in the screen's
// graph, is what sampleGraph gives for the screen.
TEST_F(GraphCommandTest, SampleWaveStoresTheSampledGraphInRecordAndColumns) {
    targetOnZeroDate(15.0, 184);
    auto graph = std::make_unique<SampledGraph>();
    sampleGraph(screen(), program.powersTable.powers[1], *graph);
    sampleWave();
    const Screen& s = screen();
    for (int i = 0; i < graphWidth; ++i) {
        ASSERT_EQ(program.sampled.columnValues[i], graph->columnValues[i]) << i;
        ASSERT_EQ(program.sampled.columnDates[i], graph->columnDates[i]) << i;
        ASSERT_EQ(field(s.graph.plotY[i]), graph->plotY[i]) << i;
    }
    for (int n = 0; n < xTickCount; ++n) ASSERT_EQ(field(s.graph.tickDates[n]), graph->tickDates[n]) << n;
    for (int n = 0; n < yTickCount; ++n) ASSERT_EQ(field(s.graph.yTickValues[n]), graph->yTickValues[n]) << n;
    EXPECT_EQ(field(s.graph.yDecimals), graph->yDecimals);
    EXPECT_EQ(field(s.graph.xAxisUnit), graph->xAxisUnit);
    EXPECT_EQ(program.sampled.valueMax, graph->valueMax);
    EXPECT_EQ(program.sampled.valueMin, graph->valueMin);
    EXPECT_EQ(program.sampled.valueRange, graph->valueRange);
    EXPECT_TRUE(graphIsCurrent(s));
    EXPECT_TRUE(sampledValuesCurrent());
}

// The 'F' command's graph against the reference model, for screens that
// differ in calendar, set, factor, graph type and target column: the rows
// stored in the screen's graph, and the curve on the display through every row.
TEST_F(GraphCommandTest, GraphCommandDrawsTheCurveOfTheReferenceModel) {
    struct Case {
        const char* name;
        Calendar calendar;
        DateRecord zero, target;
        double timespan;
        int column, set, factor, type;
    };
    const Case cases[] = {
        {"15 days before the default zero date", Calendar::gregorian, dateFields(2055, 7, 16), dateFields(2026, 12, 23, 14, 50), 15.0, 184, 3, 64, 0},
        {"upward, Julian, set 1, factor 37", Calendar::julian, dateFields(2055, 7, 3), dateFields(2001, 2, 28, 9, 5), 1000.5, 40, 0, 37, 1},
        {"target on the zero date in the last column", Calendar::gregorian, dateFields(2055, 7, 16), dateFields(2055, 7, 16), 368.5, 368, 2, 64, 0},
        {"columns after the zero date", Calendar::gregorian, dateFields(2055, 7, 16), dateFields(2055, 7, 10, 18, 0), 20.0, 100, 1, 68, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetScreen(1);
        setVideoMode(graphicsMode);
        Screen& s = screen();
        s.calendar = c.calendar;
        s.numberSet = static_cast<int16_t>(c.set);
        s.waveFactor = static_cast<uint16_t>(c.factor);
        s.graphType = static_cast<int16_t>(c.type);
        fillPowers(program.powersTable.powers[1], c.factor);
        setUpScreen(c.zero, c.target, c.timespan, c.column);
        clearGraphArea();
        graphCommand();
        reference::expectGraphOfTheModel(screen());
        const reference::Graph model = reference::graph(reference::screenOf(screen()));
        int missing = 0;
        for (int i = 1; i < graphWidth; ++i) {
            const int row = model.rows[i];
            if (row < 0 || row == graphBaseY) continue;
            if (readPixel(graphOriginX + i, row) != curveColour) ++missing;
        }
        EXPECT_EQ(missing, 0) << "columns without the curve on the model's row";
    }
}

// Another screen is sampled with its own row of powers while the
// current screen, its columns and the display stay as they are.
TEST_F(GraphCommandTest, AScreenThatIsNotCurrentCanBeSampled) {
    sampleWave();
    plotGraph(currentRecord());
    const Screen current = screen();
    const SampledGraph columns = program.sampled;
    const Frame frame = frameNow();

    Screen& other = screenSlot(5);
    other = screenRecord({.target = dateFields(2026, 12, 23, 14, 50), .timespan = 15.0, .factor = 65});
    ASSERT_EQ(setGraphSpan(other), GraphSpan::placed);
    fillPowers(program.powersTable.powers[5], other.waveFactor);
    auto graph = std::make_unique<SampledGraph>();
    sampleGraph(other, program.powersTable.powers[5], *graph);

    // The same screen made current and sampled there gives the same graph;
    // its own factor makes it another graph than screen 1's.
    EXPECT_EQ(std::memcmp(&current, &screen(), sizeof current), 0);
    EXPECT_EQ(std::memcmp(&columns, &program.sampled, sizeof columns), 0);
    EXPECT_TRUE(sameFrame(frame, frameNow()));
    program.slots.currentScreen = 5;
    sampleWaveWithoutLabels();
    for (int i = 0; i < graphWidth; ++i) ASSERT_EQ(program.sampled.columnValues[i], graph->columnValues[i]) << i;
    EXPECT_NE(std::memcmp(columns.columnValues, program.sampled.columnValues, sizeof columns.columnValues), 0);
}

TEST_F(GraphCommandTest, ColumnsAfterTheZeroDateHaveBlankTicksAndNoLabels) {
    targetOnZeroDate(15.0, 184);
    sampleWave();
    const Screen& s = screen();
    for (int n = 0; n < xTickCount; ++n) {
        EXPECT_EQ(field(s.graph.tickDates[n]) == -1.0, n >= 24) << n;
        EXPECT_EQ(std::string(s.graph.tickLabels[n]) == "     ", n >= 24) << n;
    }
    // Written under ticks 0 to 23 (hours and days), nothing under the others.
    EXPECT_EQ(textRow(15).substr(9, 24).find(' '), std::string::npos);
    EXPECT_EQ(textRow(15).substr(33, 23), std::string(23, ' '));
    EXPECT_EQ(trimmedTextRow(16).substr(0, 4), "Hour");
}

TEST_F(GraphCommandTest, SamplingWithoutLabelsLeavesTheLabelRowsAndShowsAPause) {
    setCursor(0, statusRow);
    putText("question");
    // 54 characters with the blank at its end, centred: from column 12.
    const std::string notice = "And now a brief pause while values are calculated ... ";
    const int noticeColumn = 12;
    std::vector<std::string> rowsWhileSampling;
    std::string marks;
    sampleWithPause([&](int column) {
        rowsWhileSampling.push_back(trimmedTextRow(statusRow));
        // The mark stands right after the notice, the cursor back on it.
        const auto [cursorColumn, row] = getCursor();
        EXPECT_EQ(row, statusRow);
        EXPECT_EQ(cursorColumn, noticeColumn + static_cast<int>(notice.size())) << column;
        marks += textRow(statusRow)[cursorColumn];
    });
    ASSERT_EQ(rowsWhileSampling.size(), static_cast<std::size_t>(graphWidth));
    // The notice, centred, stands the whole time; the mark alternates.
    for (const std::string& row : rowsWhileSampling) {
        ASSERT_EQ(row.substr(0, noticeColumn), std::string(noticeColumn, ' '));
        ASSERT_EQ(row.substr(noticeColumn, notice.size() - 1), notice.substr(0, notice.size() - 1));
    }
    EXPECT_EQ(marks.substr(0, 4), "*+*+");
    EXPECT_EQ(trimmedTextRow(statusRow), "");
    for (int row = 1; row < statusRow; ++row) EXPECT_EQ(trimmedTextRow(row), "") << row;
    EXPECT_TRUE(graphIsCurrent(screen()));
    EXPECT_TRUE(sampledValuesCurrent());
    EXPECT_GE(field(screen().graph.xAxisUnit), 1);
}

}  // namespace
