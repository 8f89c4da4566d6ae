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

#include "console/console.h"
#include "console/file_layer.h"
#include "display/graph_command.h"
#include "model/state.h"
#include "output/print_command.h"
#include "screens/screen_defaults.h"
#include "support/builders.h"
#include "support/program_test.h"
#include "wave/sampling.h"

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

    // Gives the screen a zero date and a target date (fields, given their day
    // numbers in the screen's calendar), a timespan and a target column, and
    // lays out its span. With graph, the screen (the current one) gets its
    // wave sampled as the program samples it.
    static void setUpScreen(int slot, const DateRecord& zero, const DateRecord& target, double timespanDays,
                            int column = 184, bool graph = true) {
        Screen& s = screenSlot(slot);
        s.zeroDate = dateIn(s.calendar, zero.year, zero.month, zero.day, zero.hour, zero.minute);
        s.targetDate = dateIn(s.calendar, target.year, target.month, target.day, target.hour, target.minute);
        s.timespan = timespanDays;
        s.targetColumn = static_cast<int16_t>(column);
        ASSERT_EQ(setGraphSpan(s), GraphSpan::placed);
        if (!graph) return;
        ASSERT_EQ(slot, program.slots.currentScreen) << "the listing prints the current screen's graph";
        sampleWaveWithoutLabels();
    }

    // Runs the print command of the current screen with these keys typed.
    void print(const char* keys) {
        host.typeKeys(keys);
        (void)printCommand();
        EXPECT_EQ(host.keysLeft(), 0u) << "keys left over";
    }
};
