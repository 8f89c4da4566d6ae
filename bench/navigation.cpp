// What moving along the graph costs: the target moved by one column, from
// the key to a presented frame, and a whole continuous zoom (each step's
// sampling, erasing and drawing of the curve and panel, the pauses without
// their time, and the final labels).
#include <benchmark/benchmark.h>

#include <cstring>
#include <deque>

#include "console/console.h"
#include "console/host.h"
#include "console/keys.h"
#include "display/graph.h"
#include "display/graph_command.h"
#include "display/navigation.h"
#include "display/panel.h"
#include "display/year_lengths.h"
#include "model/state.h"
#include "screens/screen_defaults.h"
#include "shell/dispatch.h"
#include "shell/shell.h"
#include "support/builders.h"
#include "wave/sampling.h"

namespace {

// Answers from a queue; presenting copies the display, as a window host
// does before it puts a frame on the screen; waits take no time.
struct BenchHost : Host {
    std::deque<uint16_t> keys;
    uint8_t shown[displayHeight][displayWidth] = {};
    int steps = 0;
    uint16_t waitKeystroke() override {
        if (keys.empty()) return key::escape;
        const uint16_t k = keys.front();
        keys.pop_front();
        return k;
    }
    bool pollKeystroke(uint16_t&) override { return false; }
    void present(const Console& console) override { std::memcpy(shown, console.frame, sizeof shown); }
    void tone(int, int) override {}
    ClockReading clock() override { return {}; }
    void wait(int) override { ++steps; }
};

BenchHost benchHost;

// Screen 1 with the start-up graph of 15 days around 23 December 2026 14:50,
// on the display as the main loop leaves it.
void setUpScreen() {
    attachHost(&benchHost);
    resetProgram();
    resetScreen(1);
    program.slots.currentScreen = 1;
    Screen& screen = currentRecord();
    screen.targetDate = dateIn(Calendar::gregorian, 2026, 12, 23, 14, 50);
    screen.timespan = 15.0;
    screen.targetColumn = graphWidth / 2;
    setGraphSpan(screen);
    setYearLengths(1);
    setVideoMode(graphicsMode);
    drawAxes();
    drawPanel();
    sampleWave();
    plotGraph(currentRecord());
}

void BM_MoveTargetOneColumnToPresentedFrame(benchmark::State& state) {
    setUpScreen();
    int16_t direction = key::right;
    for (auto _ : state) {
        dispatch(direction);
        benchHost.present(consoleState);
        direction = direction == key::right ? key::left : key::right;
    }
}
BENCHMARK(BM_MoveTargetOneColumnToPresentedFrame);

// A whole continuous approach from 15 days with factor 2: eight steps and
// the final labels. The time is that of the whole zoom; items_per_second
// counts its steps, so its inverse is the time of one step.
void BM_WholeContinuousApproach(benchmark::State& state) {
    setUpScreen();
    const Screen start = currentRecord();
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        currentRecord() = start;
        benchHost.keys = {'y', '2', key::enter};
        benchHost.steps = 0;
        state.ResumeTiming();
        (void)zoomCommand(key::up);
        steps += benchHost.steps;
    }
    state.SetItemsProcessed(steps);
}
BENCHMARK(BM_WholeContinuousApproach);

}  // namespace

BENCHMARK_MAIN();
