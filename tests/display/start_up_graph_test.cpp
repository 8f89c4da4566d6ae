// The whole program at its first key: screen 12 shows the present moment
// with a 15-day graph, and the screen set saved at the end keeps it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/shell.h"
#include "display/graph_fixture.h"
#include "model/screen_record.h"
#include "screens/screen_set_file.h"
#include "support/reference_checks.h"

namespace {

namespace fs = std::filesystem;

// The test host's clock stands at 23 December 2026 14:50.
class StartUpGraphTest : public ProgramInDirectoryTest {};

TEST_F(StartUpGraphTest, ScreenTwelveShowsTheLastFifteenDaysAroundNow) {
    EXPECT_FALSE(run("x"));
    const Screen& s = screenSlot(12);
    EXPECT_EQ(program.slots.currentScreen, 12);
    EXPECT_EQ(field(s.graph.drawn), 1);
    EXPECT_EQ(field(s.timespan), 15.0);
    EXPECT_EQ(field(s.graph.xAxisUnit), 6);

    EXPECT_EQ(trimmedTextRow(0).substr(57), "  Screen no. 12 of 12");
    EXPECT_EQ(trimmedTextRow(1).substr(57), "A Calendar: Gregorian");
    EXPECT_EQ(textRow(23).substr(0, 24), "Target 23.12.2026  14:50");
    EXPECT_EQ(textRow(22).substr(0, 17), "Left   16.12.2026");
    EXPECT_EQ(textRow(24).substr(0, 17), "Right  31.12.2026");
    EXPECT_EQ(trimmedTextRow(21).substr(62), "Timespan:");
    EXPECT_EQ(trimmedTextRow(22).substr(62), "15 days");
    EXPECT_EQ(trimmedTextRow(20).substr(0, 12), "Home End + -");
    EXPECT_EQ(textRow(16).substr(0, 4), "Hour");
    EXPECT_EQ(textRow(18).substr(0, 3), "Day");
    EXPECT_EQ(textRow(15)[9], '0');
    EXPECT_EQ(textRow(16)[9], '2');
    EXPECT_EQ(textRow(18)[9], '1');
    EXPECT_EQ(textRow(19)[9], '6');

    // The curve on the display follows the rows of the record: every
    // column whose row stays within one of the last has that pixel lit.
    for (int i = 1; i < graphWidth; ++i) {
        const int row = s.graph.plotY[i];
        if (std::abs(row - s.graph.plotY[i - 1]) <= 1 && row != graphBaseY) {
            ASSERT_EQ(pixelAt(76 + i, row), curveColour) << i;
        }
    }
    EXPECT_GT(countPixels(77, 20, 444, 203, curveColour), 368);
    // Nothing left of the y axis (the panel below has its values in the same colour).
    EXPECT_EQ(countPixels(0, 0, 75, 203, curveColour), 0);
}

TEST_F(StartUpGraphTest, SavedScreenSetHoldsTheSampledGraph) {
    ASSERT_TRUE(run("x" "q<Enter>" "x"));
    std::ifstream file("LASTR123.SCR", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), setFileSize);
    ScreenRecord record;
    std::memcpy(&record, bytes.data() + setFileRecordOffset(12), sizeof record);
    const Screen saved = screenFromRecord(record);
    EXPECT_EQ(field(saved.graph.drawn), 1);
    EXPECT_EQ(field(saved.timespan), 15.0);

    // What the reference model gives at each column, in the rows of the
    // record: screen 12 at the clock's moment, 23 December 2026 14:50.
    EXPECT_EQ(field(saved.targetDate.day), 23);
    EXPECT_EQ(field(saved.targetDate.hour), 14);
    EXPECT_EQ(field(saved.targetDate.minute), 50);
    reference::expectGraphOfTheModel(saved);
    const reference::Graph model = reference::graph(reference::screenOf(saved));
    const double step = model.step;
    double values[graphWidth];
    double low = 1e9, high = -1e9;
    for (int i = 0; i < graphWidth; ++i) {
        values[i] = model.values[i];
        low = std::min(low, values[i]);
        high = std::max(high, values[i]);
    }
    // Each row is the whole part of its exact position, counted here in
    // long double; columns whose position lies within rounding of a whole
    // row are left out, as either row would be right there.
    int rowsChecked = 0;
    for (int i = 0; i < graphWidth; ++i) {
        const long double exactRow = 203.0L - (static_cast<long double>(values[i]) - low) * 183.0L / (high - low);
        const long double whole = std::floor(exactRow);
        if (exactRow - whole < 1e-9L || whole + 1 - exactRow < 1e-9L) continue;
        ASSERT_EQ(field(saved.graph.plotY[i]), std::max(20, static_cast<int>(whole))) << i;
        ++rowsChecked;
    }
    EXPECT_GT(rowsChecked, 300);
    for (int n = 0; n < xTickCount; ++n) ASSERT_NEAR(field(saved.graph.tickDates[n]), model.start + 8 * n * step, 1e-9) << n;
    EXPECT_STREQ(saved.graph.tickLabels[0], "02 16");
    EXPECT_EQ(field(saved.graph.yTickValues[0]), low);
    EXPECT_DOUBLE_EQ(field(saved.graph.yTickValues[13]), high);
}

}  // namespace
