// What one graph costs: its 369 wave evaluations alone, the sampling around
// them (with and without labels), and drawing a whole screen from the
// record into the framebuffer.
#include <benchmark/benchmark.h>

#include <memory>

#include "console/console.h"
#include "display/graph.h"
#include "display/graph_command.h"
#include "display/panel.h"
#include "display/year_lengths.h"
#include "model/state.h"
#include "shell/shell.h"
#include "support/builders.h"
#include "wave/sampling.h"
#include "wave/wave.h"
#include "screens/screen_defaults.h"

namespace {

// Screen 1: 15 days around 23 December 2026 14:50, zero date 16 July 2055,
// the graph the program shows at start-up.
void setUpScreen(double timespanDays) {
    resetProgram();
    resetScreen(1);
    program.slots.currentScreen = 1;
    Screen& screen = currentRecord();
    screen.targetDate = dateIn(Calendar::gregorian, 2026, 12, 23, 14, 50);
    screen.timespan = timespanDays;
    // The target in the last column, so that every column has a value.
    screen.targetColumn = graphWidth - 1;
    setGraphSpan(screen);
    setYearLengths(1);
    setVideoMode(graphicsMode);
}

void BM_WaveValuesOfOneGraph(benchmark::State& state) {
    setUpScreen(static_cast<double>(state.range(0)));
    const Screen& screen = currentRecord();
    const double daysAtStart = screen.zeroDate.dayNumber - screen.graph.startDate.dayNumber;
    const double step = columnStep(screen);
    const double* powers = program.powersTable.powers[1];
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < graphWidth; ++i) {
            sum += waveValue(daysAtStart - i * step, screen.numberSet, screen.graphType, powers);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WaveValuesOfOneGraph)->Arg(15)->Arg(3000000);

void BM_SampleWithoutLabels(benchmark::State& state) {
    setUpScreen(static_cast<double>(state.range(0)));
    for (auto _ : state) {
        setCursor(0, statusRow);
        sampleWaveWithoutLabels();
    }
}
BENCHMARK(BM_SampleWithoutLabels)->Arg(15)->Arg(3000000);

void BM_SampleWithLabels(benchmark::State& state) {
    setUpScreen(static_cast<double>(state.range(0)));
    for (auto _ : state) sampleWave();
}
BENCHMARK(BM_SampleWithLabels)->Arg(15)->Arg(3000000);

// The sampling alone, into a result of its own: what a caller that only
// needs the columns pays.
void BM_SampleGraph(benchmark::State& state) {
    setUpScreen(static_cast<double>(state.range(0)));
    auto graph = std::make_unique<SampledGraph>();
    for (auto _ : state) {
        sampleGraph(currentRecord(), program.powersTable.powers[1], *graph);
        benchmark::DoNotOptimize(graph->valueMax);
    }
}
BENCHMARK(BM_SampleGraph)->Arg(15)->Arg(3000000);

// Everything the main loop draws after a full redraw: title, menu, axes,
// panel with its three wave values, the graph from the record with its
// labels, the hint and the key help.
void BM_DrawWholeScreen(benchmark::State& state) {
    setUpScreen(15);
    sampleWave();
    for (auto _ : state) {
        setVideoMode(graphicsMode);
        drawTitleLine(currentRecord());
        drawMenu();
        drawAxes();
        drawPanel();
        drawXAxisCaption(currentRecord().graph);
        drawAllTickLabels(currentRecord().graph);
        drawYLabels(currentRecord());
        plotGraph(currentRecord());
        showSwitchHint();
    }
}
BENCHMARK(BM_DrawWholeScreen);

void BM_DrawAndEraseCurve(benchmark::State& state) {
    setUpScreen(15);
    sampleWave();
    drawAxes();
    program.work.drawnCurve = currentRecord();
    for (auto _ : state) {
        plotGraph(currentRecord());
        eraseCurve(program.work.drawnCurve.graph, currentRecord());
    }
}
BENCHMARK(BM_DrawAndEraseCurve);

// The parts of the labels, to show where the sampling's time beyond the
// wave goes.
void BM_FormatTickLabels(benchmark::State& state) {
    setUpScreen(15);
    sampleWave();
    for (auto _ : state) formatAllTickLabels(currentRecord().graph, currentRecord().calendar);
}
BENCHMARK(BM_FormatTickLabels);

void BM_DrawLabels(benchmark::State& state) {
    setUpScreen(15);
    sampleWave();
    for (auto _ : state) {
        drawXAxisCaption(currentRecord().graph);
        drawAllTickLabels(currentRecord().graph);
        drawYLabels(currentRecord());
    }
}
BENCHMARK(BM_DrawLabels);

void BM_ProgressMarks(benchmark::State& state) {
    setUpScreen(15);
    for (auto _ : state) {
        setCursor(0, statusRow);
        for (int i = 0; i < graphWidth; ++i) putText(i % 2 == 0 ? "*\b" : "+\b");
    }
}
BENCHMARK(BM_ProgressMarks);

}  // namespace

BENCHMARK_MAIN();
