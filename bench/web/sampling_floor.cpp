// The floor of the page's similarity search: its 1,998 candidates placed and
// sampled, as the search makes them, with nothing of the program around
// them (no display, no host, no waits). Built twice, natively
// (bench_sampling_floor) and as WebAssembly without Asyncify
// (build-web-cmake/bench/sampling_floor.js, run in chromium by
// bench/web/page_figures.js), it tells what WebAssembly itself costs the
// search, apart from what the page adds. Prints the best of 15 rounds.
#include <chrono>
#include <cstdio>

#include "calendar/day_numbers.h"
#include "model/sampled_graph.h"
#include "model/screen.h"
#include "wave/sampling.h"
#include "wave/wave.h"

namespace {

// The benchmark's search screen: screen 4 of the start-up set with a
// timespan of 50 years (zero date 16 July 2055, the target 4,718,592 days
// before it, the number set Belmaro, wave factor 64, downward).
Screen searchScreen() {
    Screen screen{};
    screen.calendar = Calendar::gregorian;
    DateRecord zero{};
    zero.year = 2055;
    zero.month = 7;
    zero.day = 16;
    screen.zeroDate = dayNumberFromDate(zero, screen.calendar);
    screen.targetDate = dateFromDayNumber(screen.zeroDate.dayNumber - 4718592.0, screen.calendar);
    screen.timespan = 50 * 365.2425;
    screen.targetColumn = graphWidth / 2;
    screen.waveFactor = 64;
    screen.numberSet = 3;
    screen.graphType = 0;
    return screen;
}

// One candidate: the screen's target moved by whole steps of the 384-day
// cycle (192 days a step), its span placed and its wave sampled.
[[gnu::noinline]] double sampleCandidate(const Screen& screen, double days, const double* powers, Screen& candidate,
                                         SampledGraph& graph) {
    candidate = screen;
    candidate.targetDate = dateFromDayNumber(screen.targetDate.dayNumber + days, screen.calendar);
    setGraphSpan(candidate);
    sampleGraph(candidate, powers, graph);
    return graph.valueRange;
}

}  // namespace

int main() {
    const Screen screen = searchScreen();
    double powers[powersPerRow];
    fillPowers(powers, screen.waveFactor);
    static Screen candidate;
    static SampledGraph graph;
    double best = 1e300;
    double sink = 0.0;
    for (int round = 0; round < 15; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int j = 1; j <= 999; ++j) {
            sink += sampleCandidate(screen, -192.0 * j, powers, candidate, graph);
            sink += sampleCandidate(screen, 192.0 * j, powers, candidate, graph);
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (ms < best) best = ms;
    }
    std::printf("sampling of the search's 1998 candidates: %.2f ms (%g)\n", best, sink);
}
