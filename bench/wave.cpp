// Cost of one wave evaluation, and of the 369 columns of one graph.
// Run by hand: build/bench_wave
#include <benchmark/benchmark.h>

#include "model/layout.h"
#include "wave/wave.h"

namespace {

// The wave of one screen: its factor's row of powers and its graph type.
struct Screen {
    double powers[powersPerRow];
    int graphType;
};

Screen useScreen(int factor, int graphType) {
    Screen screen{{}, graphType};
    fillPowers(screen.powers, factor);
    return screen;
}

// Arguments: twice x, factor, graph type.
void BM_waveValue(benchmark::State& state) {
    const double x = static_cast<double>(state.range(0)) / 2.0;  // range(0) is 2x, so that 0.5 fits
    const Screen screen = useScreen(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    for (auto _ : state) {
        double value = waveValue(x, 3, screen.graphType, screen.powers);
        benchmark::DoNotOptimize(value);
    }
}

void waveArguments(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"2x", "factor", "type"});
    for (int64_t twiceX : {int64_t{1}, int64_t{2000}, int64_t{2000000}, int64_t{2000000000},
                           int64_t{2000000000000}}) {
        for (int64_t factor : {64, 65}) {
            for (int64_t graphType : {0, 1}) bench->Args({twiceX, factor, graphType});
        }
    }
}
BENCHMARK(BM_waveValue)->Apply(waveArguments);

// One graph: the 369 columns of a timespan of 2000 years ending 1000 years
// before the zero date, the way the sampling steps through them.
void BM_graphSweep(benchmark::State& state) {
    const Screen screen = useScreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const double timespan = 2000 * 365.2425;
    const double nearest = 1000 * 365.2425;
    for (auto _ : state) {
        double sum = 0.0;
        for (int column = 0; column < graphWidth; ++column) {
            const double x = nearest + timespan - column * timespan / (graphWidth - 1);
            sum += waveValue(x, 3, screen.graphType, screen.powers);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * graphWidth);
}
BENCHMARK(BM_graphSweep)->ArgNames({"factor", "type"})->ArgsProduct({{64, 65}, {0, 1}});

}  // namespace

BENCHMARK_MAIN();
