// A screen ready to be graphed, for the sampling and drawing tests: screen 1
// current on the graphics display, with a zero date, a target date and a
// timespan given as calendar fields (support/builders.h).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calendar/day_numbers.h"
#include "console/console.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "display/graph_command.h"
#include "display/panel.h"
#include "display/year_lengths.h"
#include "model/state.h"
#include "shell/shell.h"
#include "support/builders.h"
#include "support/program_test.h"
#include "wave/sampling.h"
#include "screens/screen_defaults.h"

class GraphTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        resetScreen(1);
        program.slots.currentScreen = 1;
        setVideoMode(graphicsMode);
    }

    static Screen& screen() { return currentRecord(); }

    // Zero date, target date, timespan and target column, and the span laid
    // out from them as the data entry does.
    // The dates are calendar fields (dateFields) and get their day numbers
    // in the screen's calendar.
    static void setUpScreen(const DateRecord& zero, const DateRecord& target, double timespanDays,
                            int column = 184) {
        Screen& s = screen();
        s.zeroDate = dateIn(s.calendar, zero.year, zero.month, zero.day, zero.hour, zero.minute);
        s.targetDate = dateIn(s.calendar, target.year, target.month, target.day, target.hour, target.minute);
        s.timespan = timespanDays;
        s.targetColumn = static_cast<int16_t>(column);
        ASSERT_EQ(setGraphSpan(s), GraphSpan::placed);
        setYearLengths(program.slots.currentScreen);
    }

    // The target on the zero date itself.
    static void targetOnZeroDate(double timespanDays, int column) {
        const DateRecord zero = dateFields(2055, 7, 16);
        setUpScreen(zero, zero, timespanDays, column);
    }

    // A snapshot of the framebuffer, to compare whole drawings.
    struct Frame {
        uint8_t pixels[displayHeight][displayWidth];
    };
    static Frame frameNow() {
        Frame frame;
        std::memcpy(frame.pixels, consoleState.frame, sizeof frame.pixels);
        return frame;
    }
    static bool sameFrame(const Frame& a, const Frame& b) {
        return std::memcmp(a.pixels, b.pixels, sizeof a.pixels) == 0;
    }
};
