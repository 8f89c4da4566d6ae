// The panel's date lines: label and date, days to the zero date and the
// wave value there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "calendar/day_numbers.h"
#include "calendar/text.h"
#include "display/panel_cells.h"
#include "display/panel_lines.h"
#include "model/layout.h"
#include "model/state.h"
#include "support/builders.h"
#include "support/program_test.h"
#include "support/reference_model.h"
#include "wave/wave.h"

namespace {

class PanelDateLineTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        setVideoMode(graphicsMode);
        program.slots.currentScreen = 1;
        screen().calendar = Calendar::gregorian;
        screen().numberSet = 3;
        screen().waveFactor = 64;
        fillPowers(program.powersTable.powers[1], 64);
        screen().zeroDate = dateIn(Calendar::gregorian, 2055, 7, 16);
    }
    static Screen& screen() { return program.slots.screens[1]; }
    // The value shown at the end of the row is the reference model's wave
    // for the screen's set (index 3), factor 64, downward-trending, to the
    // last of the twelve decimals that fit.
    static void expectValueOfTheModel(int row, double days) {
        const std::string shown = rowText(row, 46);
        SCOPED_TRACE(shown);
        ASSERT_FALSE(shown.empty());
        EXPECT_NEAR(std::strtod(shown.c_str(), nullptr), reference::wave(days, 3, 64, 0), 0.5e-12);
    }
};

TEST_F(PanelDateLineTest, TargetLineWithDaysAndValue) {
    panelDateLine(currentRecord(), currentPowers(), dateIn(Calendar::gregorian, 2012, 12, 21), 2, "Target ");
    const int row = tableRow + 2;
    EXPECT_EQ(rowText(row, 0, 27), "Target 21.12.2012");
    EXPECT_EQ(valueColoured(row), "21.12.2012");
    EXPECT_EQ(rowText(row, 28, 45), "15,547.0000");
    expectValueOfTheModel(row, 15547.0);
}

TEST_F(PanelDateLineTest, EdgeLinesArePlainAndFollowTheDateFormat) {
    program.settings.dateFormat = 'A';
    std::strcpy(program.settings.dateSeparator, "/");
    panelDateLine(currentRecord(), currentPowers(), dateIn(Calendar::gregorian, 2055, 7, 15, 18, 0), 1, "Left   ");
    EXPECT_EQ(rowText(tableRow + 1, 0, 27), "Left   07/15/2055");
    EXPECT_EQ(valueColoured(tableRow + 1), "");
    EXPECT_EQ(rowText(tableRow + 1, 28, 45), "0.5000");
    expectValueOfTheModel(tableRow + 1, 0.5);
    // The zero date itself is 0 days from it.
    panelDateLine(currentRecord(), currentPowers(), screen().zeroDate, 3, "Right  ");
    EXPECT_EQ(rowText(tableRow + 3, 0, 27), "Right  07/16/2055");
    EXPECT_EQ(rowText(tableRow + 3, 28, 45), "0.0000");
}

TEST_F(PanelDateLineTest, NoDaysAfterTheZeroDateOrWithoutOne) {
    panelDateLine(currentRecord(), currentPowers(), dateIn(Calendar::gregorian, 2055, 7, 16, 6, 1), 3, "Right  ");
    EXPECT_EQ(rowText(tableRow + 3), "Right  16.07.2055");
    screen().zeroDate.valid = 0;
    screen().zeroDate.dayNumber = invalidDayNumber;
    panelDateLine(currentRecord(), currentPowers(), dateIn(Calendar::gregorian, 2012, 12, 21), 1, "Left   ");
    EXPECT_EQ(rowText(tableRow + 1), "Left   21.12.2012");
}

}  // namespace
