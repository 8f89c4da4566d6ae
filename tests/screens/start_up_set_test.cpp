// The screen set at start-up: the saved set when at least two screens can be
// read from it, otherwise the six demonstration screens.
#include <cmath>
#include <cstring>
#include <set>

#include "screens/screen_set_file.h"
#include "screens_fixture.h"
#include "shell/shell.h"
#include "screens/start_up_set.h"
#include "screens/screen_defaults.h"

namespace {

class StartUpSetTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        freshScreens();
        for (int slot = 0; slot <= 12; ++slot) fresh[slot] = recordBytes(slot);
    }

    // The screens as the start-up has them before it loads the set.
    void freshScreens() {
        resetProgram();
        attachHost(&host);
        initSettings();
        for (int slot = 1; slot <= 12; ++slot) resetScreen(slot);
    }

    // How many times the step of demonstration screen `slot` lies between
    // its target date and its zero date.
    static double stepsBack(int slot) {
        const Screen& screen = screenSlot(slot);
        return (screen.zeroDate.dayNumber - screen.targetDate.dayNumber) / std::pow(64.0, 7 - slot);
    }

    Bytes fresh[13];
};

TEST_F(StartUpSetTest, WithoutASavedSetScreensOneToSixAreDemonstrations) {
    loadStartUpScreenSet();
    for (int slot = 1; slot <= 6; ++slot) {
        SCOPED_TRACE(testing::Message() << "screen " << slot);
        const Screen& screen = screenSlot(slot);
        const double r = stepsBack(slot);
        EXPECT_EQ(r, std::floor(r));
        EXPECT_GE(r, 1.0);
        EXPECT_LE(r, 20.0);
        EXPECT_EQ(+screen.targetDate.valid, 1);
        EXPECT_EQ(+screen.timespan, (screen.zeroDate.dayNumber - screen.targetDate.dayNumber) * 0.5);
        EXPECT_EQ(+screen.targetColumn, 184);
        EXPECT_EQ(+screen.graph.drawn, 0);
        // The graph's span is laid around the target at the middle column.
        EXPECT_EQ(+screen.graph.startDate.valid, 1);
        EXPECT_EQ(+screen.graph.endDate.valid, 1);
        EXPECT_DOUBLE_EQ(screen.targetDate.dayNumber - screen.graph.startDate.dayNumber, screen.timespan / 2);
        // The default zero date, 16 July 2055 at 06:00, Gregorian.
        EXPECT_EQ(calendarLetter(screen.calendar), 'G');
        EXPECT_EQ(+screen.zeroDate.year, 2055.0);
        EXPECT_EQ(+screen.zeroDate.month, 7);
        EXPECT_EQ(+screen.zeroDate.day, 16);
        EXPECT_EQ(+screen.zeroDate.hour, 6);
        EXPECT_EQ(+screen.waveFactor, 64);
    }
    for (int slot = 7; slot <= 12; ++slot) EXPECT_EQ(recordBytes(slot), fresh[slot]) << "screen " << slot;
}

TEST_F(StartUpSetTest, TheClockChoosesEveryMultipleFromOneToTwenty) {
    std::set<int> multiples;
    for (int hundredths = 0; hundredths < 100; ++hundredths) {
        host.now.hundredths = hundredths;
        for (int slot = 1; slot <= 12; ++slot) resetScreen(slot);
        loadStartUpScreenSet();
        for (int slot = 1; slot <= 6; ++slot) multiples.insert(static_cast<int>(stepsBack(slot)));
    }
    EXPECT_EQ(multiples.size(), 20u);
    EXPECT_EQ(*multiples.begin(), 1);
    EXPECT_EQ(*multiples.rbegin(), 20);
}

TEST_F(StartUpSetTest, SavedSetOfTwoOrMoreScreensIsRestoredAsItIs) {
    fillScreensWithNoise(40);
    program.slots.currentScreen = 3;
    ASSERT_EQ(writeScreenSet("LASTR123.SCR"), 12);
    Bytes saved[13];
    for (int slot = 1; slot <= 12; ++slot) saved[slot] = recordBytes(slot);

    // Cut after two records: those two, defaults behind them.
    Bytes two = readFile("LASTR123.SCR");
    two.resize(setFileRecordOffset(3));
    writeFile("LASTR123.SCR", two);
    freshScreens();
    loadStartUpScreenSet();
    EXPECT_EQ(recordBytes(1), saved[1]);
    EXPECT_EQ(recordBytes(2), saved[2]);
    for (int slot = 3; slot <= 12; ++slot) EXPECT_EQ(recordBytes(slot), fresh[slot]) << "screen " << slot;
    EXPECT_EQ(program.slots.currentScreen, 3);
}

TEST_F(StartUpSetTest, SingleSavedScreenKeepsItsSettingsUnderTheDemonstration) {
    Screen& first = screenSlot(1);
    first.waveFactor = 30;
    first.graphType = 1;
    first.numberSet = 2;
    first.calendar = Calendar::julian;
    std::snprintf(first.title, sizeof first.title, "%s", "Kept");
    first.graph.drawn = 1;
    ASSERT_EQ(writeScreenSet("LASTR123.SCR"), 12);
    Bytes one = readFile("LASTR123.SCR");
    one.resize(setFileRecordOffset(2) + 1000);
    one[1] = 0;
    writeFile("LASTR123.SCR", one);
    freshScreens();

    loadStartUpScreenSet();
    const Screen& screen = screenSlot(1);
    EXPECT_EQ(+screen.waveFactor, 30);
    EXPECT_EQ(+screen.graphType, 1);
    EXPECT_EQ(+screen.numberSet, 2);
    EXPECT_STREQ(screen.title, "Kept");
    // The demonstration gives it the default calendar and its dates.
    EXPECT_EQ(calendarLetter(screen.calendar), 'G');
    EXPECT_EQ(+screen.graph.drawn, 0);
    EXPECT_EQ(+screen.targetDate.valid, 1);
    EXPECT_GE(stepsBack(1), 1.0);
    EXPECT_EQ(program.slots.currentScreen, 1);
}

TEST_F(StartUpSetTest, SingleSavedScreenGetsItsSpanAroundTheMiddleColumn) {
    // The saved screen's own target column, in range or not, must not place
    // the demonstration's span: the target goes to the middle column, and
    // the span around it.
    for (int savedColumn : {10, 368, 184, -5, 1000}) {
        SCOPED_TRACE(testing::Message() << "saved target column " << savedColumn);
        freshScreens();
        screenSlot(1).targetColumn = static_cast<int16_t>(savedColumn);
        ASSERT_EQ(writeScreenSet("LASTR123.SCR"), 12);
        Bytes one = readFile("LASTR123.SCR");
        one.resize(setFileRecordOffset(2));
        writeFile("LASTR123.SCR", one);
        freshScreens();

        loadStartUpScreenSet();
        const Screen& screen = screenSlot(1);
        EXPECT_EQ(+screen.targetColumn, 184);
        EXPECT_DOUBLE_EQ(screen.targetDate.dayNumber - screen.graph.startDate.dayNumber, screen.timespan / 2);
        EXPECT_DOUBLE_EQ(screen.graph.endDate.dayNumber - screen.targetDate.dayNumber, screen.timespan / 2);
    }
}

}  // namespace
