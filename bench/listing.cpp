// What a printed listing costs: the whole wave value listing of a graph of
// 369 columns (heading, data block and 369 value lines), written to a file
// through the same stream as the printer's, flushed line by line.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "console/console.h"
#include "display/graph_command.h"
#include "model/state.h"
#include "output/value_listing.h"
#include "screens/screen_defaults.h"
#include "shell/shell.h"
#include "support/builders.h"
#include "wave/sampling.h"

namespace {

// Screen 1: timespanDays around 1 January 2000, zero date 16 July 2055,
// wholly before the zero date: 369 value lines.
void setUpScreen(double timespanDays) {
    resetProgram();
    initSettings();
    resetScreen(1);
    program.slots.currentScreen = 1;
    Screen& screen = currentRecord();
    screen.targetDate = dateIn(Calendar::gregorian, 2000, 1, 1);
    screen.timespan = timespanDays;
    setGraphSpan(screen);
    sampleWaveWithoutLabels();
}

void BM_FullValueListing(benchmark::State& state) {
    setUpScreen(static_cast<double>(state.range(0)));
    char path[] = "/tmp/vantoril-bench-listing-XXXXXX";
    const int fd = mkstemp(path);
    const ListingSource source{1, currentRecord(), program.sampled, program.settings};
    for (auto _ : state) {
        lseek(fd, 0, SEEK_SET);
        TextStream stream;
        attachStream(stream, fd, false);
        const bool written = writeValueListing(stream, source, ListingOptions{}, false, nullptr);
        benchmark::DoNotOptimize(written && closeStream(stream));
    }
    close(fd);
    unlink(path);
}
// A day per column and more (whole days), and less (five decimals).
BENCHMARK(BM_FullValueListing)->Arg(1000)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
