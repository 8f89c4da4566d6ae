// Whether a screen's graph is current: made from the inputs the screen has
// now. Changing what the curve is made from leaves the graph behind;
// moving the target along the span, renaming the calendar or retitling the
// screen does not.
#include <gtest/gtest.h>

#include <cmath>

#include "model/screen_graph.h"
#include "model/screen_record.h"

namespace {

Screen graphedScreen() {
    Screen screen{};
    screen.calendar = Calendar::gregorian;
    screen.zeroDate.dayNumber = 172669.0;
    screen.zeroDate.valid = 1;
    screen.targetDate.dayNumber = 150000.0;
    screen.targetDate.valid = 1;
    screen.timespan = 30.0;
    screen.targetColumn = 184;
    screen.graph.startDate.dayNumber = 149985.0;
    screen.graph.startDate.valid = 1;
    screen.graph.endDate.dayNumber = 150015.0;
    screen.graph.endDate.valid = 1;
    screen.waveFactor = 64;
    screen.numberSet = 3;
    recordGraphMade(screen);
    return screen;
}

TEST(ScreenGraph, IsCurrentOnlyWhileMadeFromThePresentInputs) {
    const struct {
        const char* change;
        void (*apply)(Screen&);
        bool stillCurrent;
    } cases[] = {
        {"nothing", [](Screen&) {}, true},
        {"the start of the span", [](Screen& s) { s.graph.startDate.dayNumber += 1.0; }, false},
        {"the end of the span", [](Screen& s) { s.graph.endDate.dayNumber -= 1.0; }, false},
        {"the zero date", [](Screen& s) { s.zeroDate.dayNumber += 1e-9; }, false},
        {"the wave factor", [](Screen& s) { s.waveFactor = 24; }, false},
        {"the number set", [](Screen& s) { s.numberSet = 2; }, false},
        {"the graph type", [](Screen& s) { s.graphType = 1; }, false},
        {"the target along the span", [](Screen& s) { s.targetColumn = 10; s.targetDate.dayNumber = 149986.0; }, true},
        {"the calendar", [](Screen& s) { s.calendar = Calendar::julian; }, true},
        {"the title", [](Screen& s) { s.title[0] = 'X'; }, true},
        {"the timespan alone", [](Screen& s) { s.timespan = -1.0; }, true},
        {"given up", [](Screen& s) { dropGraph(s); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Screen screen = graphedScreen();
        c.apply(screen);
        EXPECT_EQ(graphIsCurrent(screen), c.stillCurrent);
    }
}

TEST(ScreenGraph, ADamagedFilesNumbersCompareAsThemselves) {
    Screen screen = graphedScreen();
    screen.zeroDate.dayNumber = std::nan("");
    recordGraphMade(screen);
    EXPECT_TRUE(graphIsCurrent(screen));
}

TEST(ScreenGraph, TheFilesFlagSaysWhetherTheScreenHoldsAGraph) {
    // Read with its flag 1, a record's graph counts as made from its inputs;
    // saved, a screen's flag is 1 while it holds a graph it made (also in
    // the moment between a change of an input and the graph made again),
    // and a flag neither 0 nor 1 goes back as it was read until a graph is
    // made or given up.
    ScreenRecord record = recordFromScreen(graphedScreen());
    EXPECT_EQ(record.graphDrawn.stored, 1);
    Screen read = screenFromRecord(record);
    EXPECT_TRUE(graphIsCurrent(read));
    read.waveFactor = 30;
    EXPECT_FALSE(graphIsCurrent(read));
    EXPECT_EQ(recordFromScreen(read).graphDrawn.stored, 1);
    dropGraph(read);
    EXPECT_EQ(recordFromScreen(read).graphDrawn.stored, 0);

    record.graphDrawn.stored = 7;
    Screen stray = screenFromRecord(record);
    EXPECT_FALSE(graphIsCurrent(stray));
    EXPECT_EQ(recordFromScreen(stray).graphDrawn.stored, 7);
    recordGraphMade(stray);
    EXPECT_EQ(recordFromScreen(stray).graphDrawn.stored, 1);
    dropGraph(stray);
    EXPECT_EQ(recordFromScreen(stray).graphDrawn.stored, 0);
}

}  // namespace
