// The fixture of the printing tests: a fresh program in a directory of its
// own with the twelve default screens, screen 1 current on the graphics
// display, and helpers that give a screen its dates and read what was printed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/day_numbers.h"
#include "console/console.h"
#include "console/file_layer.h"
#include "entry/year_lengths.h"
#include "model/state.h"
#include "output/print_command.h"
#include "shell/shell.h"
#include "support/program_test.h"
#include "wave/sampling.h"

struct Moment {
    double year;
    int month;
    int day;
    int hour = 6;
    int minute = 0;
};

inline DateRecord dateAt(const Moment& moment, char calendar = 'G') {
    DateRecord date;
    date.year = moment.year;
    date.month = static_cast<int16_t>(moment.month);
    date.day = static_cast<int16_t>(moment.day);
    date.hour = static_cast<int16_t>(moment.hour);
    date.minute = static_cast<int16_t>(moment.minute);
    dayNumberFromDate(date, calendar);
    return date;
}

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> splitLines(const std::string& text, const std::string& end = "\n") {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(end, from)) != std::string::npos; from = at + end.size())
        lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    return lines;
}

class PrintTest : public ProgramInDirectoryTest {
protected:
    void SetUp() override {
        ProgramInDirectoryTest::SetUp();
        initSettings();
        for (int slot = 1; slot <= screenCount; ++slot) resetScreen(slot);
        setVideoMode(graphicsMode);
        program.slots.currentScreen = 1;
    }
    void TearDown() override {
        useSystemFiles();
        ProgramInDirectoryTest::TearDown();
    }

    // Gives the screen a zero date, a target date, a timespan and a target
    // column, lays out its span and, with graph, samples its wave.
    static void setUpScreen(int slot, const Moment& zero, const Moment& target, double timespanDays, int column = 184,
                            bool graph = true) {
        ScreenRecord& s = screenSlot(slot);
        s.zeroDate = dateAt(zero, s.calendar);
        s.targetDate = dateAt(target, s.calendar);
        s.timespan = timespanDays;
        s.targetColumn = static_cast<int16_t>(column);
        ASSERT_EQ(setGraphSpan(slot), 0);
        if (!graph) return;
        const int16_t current = program.slots.currentScreen;
        program.slots.currentScreen = static_cast<int16_t>(slot);
        setYearLengths(slot);
        sampleWave(false);
        program.slots.currentScreen = current;
        setYearLengths(current);
    }

    // Runs the print command of the current screen with these keys typed.
    void print(const char* keys) {
        host.typeKeys(keys);
        printCommand();
        EXPECT_EQ(host.keysLeft(), 0u) << "keys left over";
    }
};
