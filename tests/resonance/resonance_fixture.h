// Screen 1 made current with a target a given number of days before its
// zero date (16 July 2055, 06:00, Gregorian), for the resonance tests.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "calendar/day_numbers.h"
#include "console/console.h"
#include "display/graph_command.h"
#include "display/year_lengths.h"
#include "model/state.h"
#include "screens/screen_defaults.h"
#include "support/builders.h"
#include "support/program_test.h"
#include "wave/sampling.h"
#include "wave/wave.h"

class ResonanceTest : public ProgramInDirectoryTest {
protected:
    void SetUp() override {
        ProgramInDirectoryTest::SetUp();
        for (int slot = 0; slot <= screenCount; ++slot) resetScreen(slot);
        program.slots.currentScreen = 1;
        setVideoMode(graphicsMode);
    }

    // Screen `slot`, made current: the target daysToZero before the zero date.
    static Screen& screenAt(double daysToZero, int factor = 64, int slot = 1, double timespan = 15.0) {
        program.slots.currentScreen = static_cast<int16_t>(slot);
        Screen& screen = currentRecord();
        screen.waveFactor = static_cast<uint16_t>(factor);
        fillPowers(program.powersTable.powers[slot], factor);
        screen.targetDate = dateAtDayNumber(screen.zeroDate.dayNumber - daysToZero, screen.calendar);
        screen.timespan = timespan;
        setGraphSpan(screen);
        setYearLengths(slot);
        return screen;
    }

    // The wave value x days before the zero date as the current screen has
    // it: its number set, graph type and row of powers.
    static double currentWave(double x) {
        const Screen& screen = currentRecord();
        return waveValue(x, screen.numberSet, screen.graphType, program.powersTable.powers[program.slots.currentScreen]);
    }

    static std::string fileText(const char* name) {
        std::ifstream in(name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};
