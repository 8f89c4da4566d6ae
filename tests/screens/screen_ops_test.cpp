// Switching, copying and clearing screens, and the list of screens with a
// target date, called as the dispatcher calls them.
#include <cstring>
#include <string>

#include "model/screen_graph.h"
#include "console/console.h"
#include "calendar/day_numbers.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "display/graph_command.h"
#include "screens/screen_ops.h"
#include "screens_fixture.h"
#include "shell/shell.h"
#include "support/builders.h"
#include "wave/sampling.h"
#include "wave/wave.h"
#include "screens/screen_defaults.h"

namespace {

// The tests call the screen commands directly and stand in for the dispatcher: they set the
// current or requested screen, queue the keys a command will read, then compare records, powers
// rows, status text and beeps. Screen 3 is current at the start, so a copy without further setup
// takes screen 3 as its source.
class ScreenOpsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        startWithDefaultScreens(3);
    }

    // A target date 100 days before the zero date and a 40-day graph.
    static void giveTarget(int slot) {
        Screen& screen = screenSlot(slot);
        screen.targetDate = screen.zeroDate;
        screen.targetDate.dayNumber -= 100.0;
        // The subtraction changes the day number alone, so the date is built again from it in the
        // screen's calendar. Calendar and zero date must therefore be set before giveTarget is
        // called.
        screen.targetDate = dateFromDayNumber(screen.targetDate.dayNumber, screen.calendar);
        screen.timespan = 40.0;
        setGraphSpan(screen);
    }

    // The host's count runs on through a test, so a loop has to compare against a running total.
    int longBeeps() const { return host.tonesOf(350, 20); }
};

TEST_F(ScreenOpsTest, ListOfScreensWithATargetDate) {
    struct Case {
        std::vector<int> withTarget;
        std::string shown;
    };
    const Case cases[] = {
        {{}, "Screens with target date: none.  "},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "Screens with target date: all.  "},
        {{1, 2, 5}, "Screens with target date: 1,2,5. "},
        {{12}, "Screens with target date: 12. "},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "Screens with target date: 1,2,3,4,5,6,7,8,9,10,11. "},
    };
    for (const Case& c : cases) {
        // The valid flag alone puts a screen in the list. Clearing all twelve first keeps one case
        // from leaking into the next.
        for (int slot = 1; slot <= 12; ++slot) screenSlot(slot).targetDate.valid = 0;
        for (int slot : c.withTarget) screenSlot(slot).targetDate.valid = 1;
        clearRow(statusRow);
        showScreensWithTarget();
        EXPECT_EQ(textRow(statusRow).substr(0, c.shown.size()), c.shown);
        // The prefix check above would let extra text follow, so this compares the length without
        // trailing blanks as well.
        EXPECT_EQ(textRow(statusRow).find_last_not_of(' ') + 1, c.shown.find_last_not_of(' ') + 1) << c.shown;
        const auto [column, row] = getCursor();
        // The cursor must stop after the trailing blanks. For "Screens with target date: 12. "
        // that is 26 + 4 characters, column 30.
        EXPECT_EQ(column, static_cast<int>(c.shown.size())) << c.shown;
    }
}

TEST_F(ScreenOpsTest, CopyToAScreenWithoutTargetAsksNothing) {
    giveTarget(3);
    screenSlot(3).waveFactor = 30;
    // The powers row lies outside the screen record, so it has to be filled to match the factor by
    // hand. The copy must do the same for its destination: factor 30 gives 900 as the second power
    // in row 7.
    fillPowers(program.powersTable.powers[3], screenSlot(3).waveFactor);
    // A nonzero value here shows that the copy takes the whole record, reserved part included.
    screenSlot(3).reserved = 0xA5;
    const Bytes source = recordBytes(3);
    host.typeKeys("7<Enter>");
    const Redraw redraw = copyScreen();
    EXPECT_EQ(recordBytes(7), source);
    EXPECT_EQ(recordBytes(3), source);
    EXPECT_EQ(program.slots.currentScreen, 7);
    EXPECT_EQ(program.powersTable.powers[7][2], 900.0);
    EXPECT_EQ(redraw, redrawPanelOnly);
    EXPECT_EQ(longBeeps(), 0);
    EXPECT_EQ(host.keysLeft(), 0u);
}

// The copy is the current screen now, with the same graph: the values
// sampled for the screen copied are its values too, and the next command
// that needs them does not sample again; values that were not current stay
// so.
TEST_F(ScreenOpsTest, TheCopyKeepsTheSampledValuesOfTheScreenCopied) {
    for (const bool sampled : {true, false}) {
        SCOPED_TRACE(sampled);
        giveTarget(3);
        program.slots.currentScreen = 3;
        sampleWave();
        // This drops the sampled values but leaves the graph current, which are two separate
        // states.
        if (!sampled) forgetSampledValues();
        // Screen 7 has a target date after the first round, so copying there again would raise the
        // overwrite question. The second round goes to screen 8.
        host.typeKeys(sampled ? "7<Enter>" : "8<Enter>");
        (void)copyScreen();
        ASSERT_EQ(program.slots.currentScreen, sampled ? 7 : 8);
        EXPECT_TRUE(graphIsCurrent(currentRecord()));
        EXPECT_EQ(sampledValuesCurrent(), sampled);
    }
}

TEST_F(ScreenOpsTest, CopyOverATargetDateAsksAndEnterMeansNo) {
    struct Case {
        const char* answer;
        bool copied;
    };
    // Enter counts as no. In "xY" the x is neither answer, so the question keeps waiting and takes
    // the Y.
    const Case cases[] = {{"<Enter>", false}, {"n", false}, {"N", false}, {"y", true}, {"xY", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // A case answered with yes leaves a copy on screen 11 and makes it current, so each case
        // starts from reset screens.
        for (int slot = 1; slot <= 12; ++slot) resetScreen(slot);
        program.slots.currentScreen = 3;
        giveTarget(3);
        giveTarget(11);
        screenSlot(11).waveFactor = 50;
        // Factor 50 differs from the 64 of the reset screen 3, so the first power in row 11 tells
        // whether the copy took place.
        fillPowers(program.powersTable.powers[11], screenSlot(11).waveFactor);
        const Bytes source = recordBytes(3);
        const Bytes before = recordBytes(11);
        std::string keys = std::string("11<Enter>") + c.answer;
        host.typeKeys(keys);
        std::vector<std::string> shownAtWaits;
        host.onWait = [&shownAtWaits](TestHost&) { shownAtWaits.push_back(trimmedTextRow(statusRow)); };
        (void)copyScreen();
        // The callback holds a reference to a vector local to this round and must be gone before
        // that vector is.
        host.onWait = nullptr;
        // The question waits for its answer alone on the status row.
        EXPECT_EQ(shownAtWaits.back(), "Overwrite screen no. 11? (Y/N)");
        EXPECT_EQ(recordBytes(11), c.copied ? source : before);
        EXPECT_EQ(program.slots.currentScreen, c.copied ? 11 : 3);
        EXPECT_EQ(program.powersTable.powers[11][1], c.copied ? 64.0 : 50.0);
    }
}

TEST_F(ScreenOpsTest, CopyRefusesDestinationsOutsideTheScreensWithALongBeep) {
    giveTarget(3);
    // Noise in the records makes a stray write to any screen show up in the byte comparison.
    fillScreensWithNoise(5);
    program.slots.currentScreen = 3;
    // Thirteen elements let the slots 1 to 12 serve as indexes; element 0 stays unused.
    Bytes before[13];
    for (int slot = 1; slot <= 12; ++slot) before[slot] = recordBytes(slot);
    int beeps = 0;
    // 0 and 13 lie just outside the range, an empty entry and x give no number, and 3 is the
    // current screen itself.
    for (const char* typed : {"0<Enter>", "13<Enter>", "<Enter>", "x<Enter>", "3<Enter>", "-1<Enter>", "99<Enter>"}) {
        SCOPED_TRACE(typed);
        host.typeKeys(typed);
        (void)copyScreen();
        EXPECT_EQ(longBeeps(), ++beeps);
        EXPECT_EQ(program.slots.currentScreen, 3);
        for (int slot = 1; slot <= 12; ++slot) EXPECT_EQ(recordBytes(slot), before[slot]) << "screen " << slot;
    }
}

TEST_F(ScreenOpsTest, CopyTakesTheLeadingNumberOfWhatWasTyped) {
    host.typeKeys("5x<Enter>");
    (void)copyScreen();
    EXPECT_EQ(program.slots.currentScreen, 5);
}

// When ask is true the case runs removeScreen, which may put a question about the target date;
// otherwise it runs removeScreenAndTarget. The keys must be exactly those the command reads, since
// the test expects none left.
struct RemoveCase {
    const char* name;
    bool ask;
    bool withTarget;
    const char* keys;
    bool targetKept;
};

class RemoveScreenTest : public ScreenOpsTest, public testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveScreenTest, KeepsTheZeroDateAndTheSettings) {
    const RemoveCase& c = GetParam();
    Screen& screen = screenSlot(3);
    screen.calendar = Calendar::julian;
    screen.zeroDate = dateIn(Calendar::julian, 1999, 4, 1);
    // This comes after the calendar and zero date because the target is computed from both.
    if (c.withTarget) giveTarget(3);
    // 300 is unlike the 184 that removal sets, so a kept column can be told from a reset one.
    screen.targetColumn = 300;
    screen.waveFactor = 40;
    screen.graphType = 1;
    screen.numberSet = 1;
    screen.titleIsDefault = 0;
    std::snprintf(screen.title, sizeof screen.title, "%s", "mine");
    screen.commandCount = 17;
    // Without a target date the screen does not validate, so that case has nothing to sample.
    if (validateScreen(screen) == Validation::ok) sampleWave();
    const DateRecord zeroBefore = screen.zeroDate;
    const DateRecord targetBefore = screen.targetDate;
    const DateRecord startBefore = screen.graph.startDate;

    host.typeKeys(c.keys);
    const Redraw redraw = c.ask ? removeScreen() : removeScreenAndTarget();
    EXPECT_EQ(host.keysLeft(), 0u) << "every key taken, no question too many";
    EXPECT_EQ(std::memcmp(&screen.zeroDate, &zeroBefore, sizeof zeroBefore), 0);
    EXPECT_EQ(calendarLetter(screen.calendar), 'J');
    // The unary plus hands the macro a plain value instead of a reference to the record's field.
    EXPECT_EQ(+screen.waveFactor, 40);
    EXPECT_EQ(+screen.graphType, 1);
    EXPECT_EQ(+screen.numberSet, 1);
    EXPECT_EQ(+screen.timespan, -1.0);
    EXPECT_EQ(+screen.graph.startDate.valid, 0);
    EXPECT_EQ(+screen.graph.endDate.valid, 0);
    // Only the flags go; the day numbers stay in the record.
    EXPECT_EQ(+screen.graph.startDate.dayNumber, +startBefore.dayNumber);
    EXPECT_FALSE(graphIsCurrent(screen));
    EXPECT_FALSE(sampledValuesCurrent());
    EXPECT_EQ(+screen.commandCount, 1);
    EXPECT_EQ(+screen.titleIsDefault, 1);
    EXPECT_EQ(redraw, redrawPanelOnly);
    // Removing the target clears its flag and leaves the day number, so this holds in both
    // outcomes.
    EXPECT_EQ(+screen.targetDate.dayNumber, +targetBefore.dayNumber);
    if (c.targetKept) {
        EXPECT_EQ(+screen.targetDate.valid, 1);
        EXPECT_EQ(+screen.targetColumn, 300);
    } else {
        EXPECT_EQ(+screen.targetDate.valid, 0);
        EXPECT_EQ(+screen.targetColumn, 184);
    }
    // The graph area is cleared: no curve is left.
    EXPECT_EQ(countPixels(graphOriginX + 1, 0, graphOriginX + graphWidth, graphBaseY - 1, curveColour), 0);
}

// The name of each case becomes the end of its test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveScreenTest,
    testing::Values(RemoveCase{"EnterKeepsTheTarget", true, true, "<Enter>", true},
                    RemoveCase{"NoKeepsTheTarget", true, true, "n", true},
                    RemoveCase{"YesRemovesTheTarget", true, true, "y", false},
                    RemoveCase{"NoTargetAsksNothing", true, false, "", false},
                    RemoveCase{"AfterAnErrorTheTargetGoesUnasked", false, true, "", false}),
    [](const testing::TestParamInfo<RemoveCase>& test) { return std::string(test.param.name); });

TEST_F(ScreenOpsTest, SwitchSamplesAValidScreenWithoutAGraph) {
    screenSlot(8).calendar = Calendar::julian;
    // The zero date is worked out again for the Julian calendar before giveTarget derives the
    // target from it.
    screenSlot(8).zeroDate = dayNumberFromDate(screenSlot(8).zeroDate, Calendar::julian);
    giveTarget(8);
    program.slots.requestedScreen = 8;
    const Redraw redraw = switchScreen();
    EXPECT_EQ(program.slots.currentScreen, 8);
    // Switching also brings the run's year length in line with the new screen's calendar, here the
    // Julian 365.25 days.
    EXPECT_EQ(program.run.daysPerYear, 365.25);
    EXPECT_TRUE(graphIsCurrent(screenSlot(8)));
    EXPECT_TRUE(sampledValuesCurrent());
    EXPECT_EQ(redraw, redrawEverything);
}

TEST_F(ScreenOpsTest, SwitchKeepsTheGraphAScreenAlreadyHas) {
    giveTarget(8);
    // sampleWave works on the current screen, so screen 8 is made current to get its graph, and
    // screen 3 is restored below to make the switch a real one.
    program.slots.currentScreen = 8;
    sampleWave();
    Screen& screen = screenSlot(8);
    screen.graph.plotY[10] = 77;  // no new sampling would leave this
    program.slots.currentScreen = 3;
    program.slots.requestedScreen = 8;
    (void)switchScreen();
    EXPECT_EQ(+screen.graph.plotY[10], 77);
    // The values sampled on screen 8 are still those of its graph: whose
    // they are is a comparison with the screen, which the switch does not
    // touch (the main loop's redraw of the graph area gives them up).
    EXPECT_TRUE(sampledValuesCurrent());
}

TEST_F(ScreenOpsTest, SwitchToAScreenThatFailsValidationShowsNothing) {
    giveTarget(3);
    sampleWave();
    plotGraph(currentRecord());
    // Without curve pixels here, the check for an empty graph area at the end would prove nothing.
    ASSERT_GT(countPixels(graphOriginX + 1, 0, graphOriginX + graphWidth, graphBaseY - 1, curveColour), 0);
    const struct {
        const char* name;
        void (*spoil)(Screen&);
    } cases[] = {
        {"no target date", [](Screen&) {}},
        {"no timespan", [](Screen& s) { s.timespan = -1.0; }},
        {"target after the zero date", [](Screen& s) { s.targetDate.dayNumber = s.zeroDate.dayNumber + 5; }},
        {"no calendar", [](Screen& s) { s.calendar = Calendar{'X'}; }},
    };
    int slot = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The default screens have no target date, so the first case needs no spoiling. The others
        // get a complete target first and then lose one condition, which is why spoil runs
        // afterwards.
        if (std::string(c.name) != "no target date") giveTarget(slot);
        c.spoil(screenSlot(slot));
        program.slots.requestedScreen = static_cast<int16_t>(slot);
        (void)switchScreen();
        EXPECT_EQ(program.slots.currentScreen, slot);
        EXPECT_FALSE(graphIsCurrent(screenSlot(slot)));
        EXPECT_EQ(trimmedTextRow(statusRow), "");
        EXPECT_EQ(longBeeps(), 0);
        // A failed validation is silent: no message, no beep and no wait for a key, yet the switch
        // itself still happens.
        EXPECT_EQ(host.waitCount, 0);
        ++slot;
    }
    // The graph of screen 3 was cleared on the way out.
    EXPECT_EQ(countPixels(graphOriginX + 1, 0, graphOriginX + graphWidth, graphBaseY - 1, curveColour), 0);
}

}  // namespace
