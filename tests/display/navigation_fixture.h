// The fixture of the navigation tests (movement and zoom): a graphed screen
// as the main loop leaves it after 'F', keys pressed through the dispatch,
// and the graph the wave engine gives the same inputs.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "console/keys.h"
#include "display/graph_area.h"
#include "display/graph_fixture.h"
#include "display/navigation.h"
#include "display/zoom_steps.h"
#include "shell/dispatch.h"
#include "wave/wave.h"

constexpr int longBeepHundredths = 20;
constexpr int dotRow = graphBaseY + charHeight;
const DateRecord fixtureZero = dateFields(2055, 7, 16);
const DateRecord fixtureTarget = dateFields(2026, 12, 23, 14, 50);

class NavigationTest : public GraphTest {
protected:
    // The screen on the display as the main loop leaves it after 'F'.
    void graph(double timespanDays, int column = 184, const DateRecord& target = fixtureTarget,
               const DateRecord& zero = fixtureZero) {
        setUpScreen(zero, target, timespanDays, column);
        drawAxes();
        drawPanel();
        sampleWave();
        plotGraph(currentRecord());
    }

    // A key of the main loop, with the keys its prompts will read.
    void press(int16_t keyCode, const char* answers = "") {
        host.typeKeys(answers);
        dispatch(keyCode);
    }

    int longBeeps() const { return host.tonesOf(350, longBeepHundredths); }

    // The rows the graph's own sampling gives the current screen's inputs.
    static std::vector<int> engineRows() {
        Screen saved = screen();
        sampleWaveWithoutLabels();
        std::vector<int> rows(screen().graph.plotY, screen().graph.plotY + graphWidth);
        screen() = saved;
        return rows;
    }
    static std::vector<int> recordRows() { return {screen().graph.plotY, screen().graph.plotY + graphWidth}; }

    static bool sameRecord(const Screen& a, const Screen& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    // The calendar fields belong to the day number.
    static void expectFieldsOf(const DateRecord& date, Calendar calendar) {
        DateRecord derived = date;
        derived = dateFromDayNumber(derived.dayNumber, calendar);
        EXPECT_EQ(field(date.year), field(derived.year));
        EXPECT_EQ(field(date.month), field(derived.month));
        EXPECT_EQ(field(date.day), field(derived.day));
        EXPECT_EQ(field(date.hour), field(derived.hour));
        EXPECT_EQ(field(date.minute), field(derived.minute));
        EXPECT_EQ(field(date.valid), 1);
    }

    static int dotsOf(int colour) {
        int count = 0;
        for (int k = 0; k < xTickCount; ++k) count += pixelAt(graphOriginX + charWidth * k, dotRow) == colour;
        return count;
    }
};
