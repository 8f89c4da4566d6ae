// The move to one resonance, driven by its keys as the user types them
// after "I": "n" (no set), then higher or lower, major or trigrammatic, the
// cycle and the point.
#include <cmath>
#include <cstring>
#include <string>

#include "display/graph_area.h"
#include "resonance/resonance.h"
#include "resonance_fixture.h"

namespace {

class MovesTest : public ResonanceTest {
protected:
    // Screen 1 graphed with the target daysToZero before the zero date.
    Screen& graphed(double daysToZero, double timespan, int graphType = 0) {
        Screen& screen = screenAt(daysToZero, 64, 1, timespan);
        screen.graphType = static_cast<int16_t>(graphType);
        graphCommand();
        EXPECT_EQ(field(screen.graph.drawn), 1);
        return screen;
    }

    void move(const char* keys) {
        host.typeKeys(keys);
        (void)resonanceCommand();
    }
};

TEST_F(MovesTest, MajorMoveRelabelsTheSameCurveForTheNewScale) {
    for (int graphType : {0, 1}) {
        SCOPED_TRACE(graphType);
        Screen& screen = graphed(1000.0, 100.0, graphType);
        const Screen before = screen;
        // Text in the label rows where no label of the new scale reaches.
        for (int row : {xLabelRow, hintRow + 1}) {
            setCursor(0, row);
            putText("#");
            setCursor(panelColumn - 1, row);
            putText("#");
        }
        move("nlm1<Enter>");

        EXPECT_EQ(field(screen.timespan), 1.5625);
        EXPECT_EQ(screen.zeroDate.dayNumber - screen.targetDate.dayNumber,
                  (before.zeroDate.dayNumber - before.targetDate.dayNumber) / 64);
        EXPECT_EQ(std::memcmp(screen.graph.plotY, before.graph.plotY, sizeof screen.graph.plotY), 0);
        EXPECT_EQ(field(screen.targetColumn), field(before.targetColumn));
        EXPECT_EQ(field(screen.graph.drawn), 1);
        for (int n = 0; n < yTickCount; ++n) {
            const double expected = graphType == 0 ? before.graph.yTickValues[n] / 64 : before.graph.yTickValues[n] + std::log10(64.0);
            EXPECT_DOUBLE_EQ(field(screen.graph.yTickValues[n]), expected) << n;
        }
        // The target still stands on its column of the new span.
        EXPECT_NEAR(screen.graph.startDate.dayNumber + 1.5625 / 368 * screen.targetColumn, field(screen.targetDate.dayNumber),
                    1e-9);
        EXPECT_FALSE(program.columnValuesCurrent);
        // The new scale is on the display: minutes on the x axis.
        EXPECT_EQ(trimmedTextRow(16).substr(0, 6), "Minute");
        for (int row : {xLabelRow, hintRow + 1}) {
            EXPECT_EQ(textRow(row)[0], ' ') << row;
            EXPECT_EQ(textRow(row)[panelColumn - 1], ' ') << row;
        }
    }
}

TEST_F(MovesTest, TrigrammaticMoveGraphsTheWaveAtTheNewTarget) {
    Screen& screen = graphed(1000.0, 15.0);
    move("nht22<Enter>");
    // Two trigram steps of the 67.29-year cycle: 2 x 3 x 64^2 days.
    const double days = screen.zeroDate.dayNumber - screen.targetDate.dayNumber;
    EXPECT_NEAR(days, 1000.0 + 6 * 4096, 1e-6);
    EXPECT_EQ(field(screen.timespan), 15.0);
    EXPECT_EQ(field(screen.graph.drawn), 1);
    EXPECT_EQ(field(program.sampled.columnValues[screen.targetColumn]), currentWave(days));

    // Towards the zero date by exactly the target's days: the target on the zero date.
    Screen& near = graphed(192.0, 15.0);
    move("nlt11<Enter>");
    EXPECT_EQ(field(near.targetDate.dayNumber), field(near.zeroDate.dayNumber));
    EXPECT_EQ(field(near.graph.drawn), 1);
}

TEST_F(MovesTest, RefusedOrEmptyMoveLeavesTheScreenAsItWas) {
    // Target year about -6.99e9 with a 9.9-million-year span: 50 trigram
    // steps of the 275,607-year cycle keep the target in range, not its left edge.
    const double farBack = (6.99e9 + 2055.5) * 365.2425;
    struct Case {
        const char* name;
        double daysToZero;
        double timespan;
        int16_t targetColumn;
        const char* keys;
        const char* message;  // nullptr: silently
    };
    const Case cases[] = {
        {"too small", 1000.0, 1.0, 184, "nlm1<Enter>", "New timespan too small."},
        {"too large", 1000.0, 7.0e9 * 365.2425, 184, "nhm1<Enter>", "New timespan too large."},
        {"target too early", 1.0e12, 100.0, 184, "nhm1<Enter>", "New target date too early."},
        {"left date too early", farBack, 9.9e6 * 365.2425, 368, "nht450<Enter>", "New left date too early."},
        {"passes the zero date", 100.0, 15.0, 184, "nlt11<Enter>", "Target date is later than zero date."},
        {"not an ordinal", 1000.0, 15.0, 184, "nhm-3<Enter>", "Only 1st, 2nd, 3rd ... permitted."},
        {"zero", 1000.0, 15.0, 184, "nhm0<Enter>", nullptr},
        {"empty", 1000.0, 15.0, 184, "nhm<Enter>", nullptr},
        {"Enter at the direction", 1000.0, 15.0, 184, "n<Enter>", nullptr},
        {"Enter at the cycle", 1000.0, 15.0, 184, "nht<Enter>", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen& screen = screenAt(c.daysToZero, 64, 1, c.timespan);
        screen.targetColumn = c.targetColumn;
        setGraphSpan(screen);
        screen.graph.drawn = 1;
        const Screen before = screen;
        const int longBeeps = host.tonesOf(350, 20);
        host.typeKeys(c.keys);
        if (c.message) host.typeKeys("x");
        (void)resonanceCommand();

        EXPECT_EQ(std::memcmp(&screen, &before, sizeof screen), 0);
        EXPECT_EQ(host.keysLeft(), 0u);
        if (c.message) {
            EXPECT_EQ(trimmedTextRow(statusRow), std::string(c.message) + "  Please press a key ...");
            EXPECT_EQ(host.tonesOf(350, 20), longBeeps + 1);
        } else {
            EXPECT_EQ(host.tonesOf(350, 20), longBeeps);
        }
    }
}

}  // namespace
