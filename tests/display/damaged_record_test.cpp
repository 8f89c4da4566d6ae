// A record read from a file can hold anything: every drawing of the graph
// and the panel stays inside its tables and its part of the display.
#include <gtest/gtest.h>

#include <cstring>
#include <cmath>
#include <random>

#include "model/screen_graph.h"
#include "display/graph.h"
#include "display/graph_area.h"
#include "display/graph_fixture.h"
#include "model/screen_record.h"
#include "wave/wave.h"

namespace {

class DamagedRecordTest : public GraphTest {};

TEST_F(DamagedRecordTest, RandomRecordsDrawWithoutReachingOutside) {
    std::mt19937 random(20261223);
    for (int round = 0; round < 200; ++round) {
        ScreenRecord record;
        uint8_t bytes[sizeof record];
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        std::memcpy(&record, bytes, sizeof bytes);
        screen() = screenFromRecord(record);
        program.work.drawnCurve = screenFromRecord(record);
        // Half the rounds with a graph, half without.
        if (round % 2 == 1) recordGraphMade(screen());
        else dropGraph(screen());
        screen().titleIsDefault = 0;
        drawMenu();
        drawPanel();
        drawXAxisCaption(currentRecord().graph);
        drawAllTickLabels(currentRecord().graph);
        drawYLabels(currentRecord());
        plotGraph(currentRecord());
        eraseCurve(program.work.drawnCurve.graph, currentRecord());
        eraseTargetMarker(currentRecord());
        showSwitchHint();
        formatAllTickLabels(currentRecord().graph, currentRecord().calendar);
        for (int n = 0; n < xTickCount; ++n) ASSERT_LE(std::strlen(screen().graph.tickLabels[n]), 5u);
        chooseXAxisUnit(currentRecord());
        ASSERT_GE(field(screen().graph.xAxisUnit), 1);
        ASSERT_LE(field(screen().graph.xAxisUnit), 7);
        // The text never scrolled: the title row still holds the title, each
        // byte up to the first zero byte as its glyph, blanks after it.
        const char* title = screen().title;
        const std::size_t length = strnlen(title, sizeof screen().title);
        for (int column = 0; column < panelColumn; ++column) {
            const uint8_t expected = column < static_cast<int>(length) ? static_cast<uint8_t>(title[column]) : ' ';
            ASSERT_EQ(consoleState.cellChar[0][column], expected) << "round " << round << ", column " << column;
        }
    }
}

TEST_F(DamagedRecordTest, ScreensFarAndNearAreSampledIntoTheGraph) {
    // Random bytes for everything but the inputs, which are random too but
    // mostly acceptable: day numbers as far as the years allow, timespans
    // from the minimum to 10^12 days, any target column, set and type.
    std::mt19937_64 random(1582);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int graphs = 0;
    for (int round = 0; round < 300; ++round) {
        ScreenRecord record;
        uint8_t bytes[sizeof record];
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        std::memcpy(&record, bytes, sizeof bytes);
        screen() = screenFromRecord(record);
        Screen& s = screen();
        s.calendar = unit(random) < 0.5 ? Calendar::gregorian : Calendar::julian;
        s.waveFactor = static_cast<uint16_t>(24 + random() % 45);
        s.zeroDate.dayNumber = (unit(random) - 0.5) * 4e12;
        s.zeroDate = dateFromDayNumber(s.zeroDate.dayNumber, s.calendar);
        s.targetDate.dayNumber = s.zeroDate.dayNumber - unit(random) * std::pow(10.0, 12 * unit(random));
        s.targetDate = dateFromDayNumber(s.targetDate.dayNumber, s.calendar);
        s.timespan = minTimespan * std::pow(10.0, 13.5 * unit(random));
        fillPowers(program.powersTable.powers[1], s.waveFactor);
        setYearLengths(1);
        setGraphSpan(s);
        host.typeKeys("x");
        graphCommand();
        host.keys.clear();
        if (!graphIsCurrent(s)) continue;
        ++graphs;
        for (int i = 0; i < graphWidth; ++i) {
            const int row = s.graph.plotY[i];
            ASSERT_TRUE(row == -1 || (row >= 20 && row <= 203)) << round << " " << i;
        }
        ASSERT_NE(field(s.graph.plotY[targetGraphColumn(s)]), -1) << round;
        drawPanel();
        setVideoMode(graphicsMode);
    }
    EXPECT_GT(graphs, 150);
}

}  // namespace
