// What the resonances cost: one sampling of a candidate as the search makes
// it, the full similarity search (both directions, 999 tries each, no
// candidate similar) beside the plain samplings it is made of, and the
// listing of a screen's resonance points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

#include "calendar/day_numbers.h"
#include "console/console.h"
#include "console/host.h"
#include "display/graph_command.h"
#include "display/year_lengths.h"
#include "model/state.h"
#include "resonance/candidate.h"
#include "resonance/resonance.h"
#include "resonance/shifts.h"
#include "screens/screen_defaults.h"
#include "shell/shell.h"
#include "support/builders.h"
#include "wave/sampling.h"
#include "wave/wave.h"

namespace {

// Answers the program's questions from a queue; no key is ever waiting at
// a poll, and presenting costs nothing. The search polls once a try, and
// each question once before it asks: the polls count the tries.
struct AnsweringHost : Host {
    std::deque<uint16_t> keys;
    long polls = 0;
    uint16_t waitKeystroke() override {
        if (keys.empty()) return 13;
        const uint16_t key = keys.front();
        keys.pop_front();
        return key;
    }
    bool pollKeystroke(uint16_t&) override {
        ++polls;
        return false;
    }
    void present(const Console&) override {}
    void tone(int, int) override {}
    ClockReading clock() override { return {}; }
    void answer(const char* text) {
        for (const char* c = text; *c != '\0'; ++c) keys.push_back(static_cast<uint8_t>(*c));
    }
};

AnsweringHost answeringHost;

// Screen 6: 20,000 days around a target 3,000,000.3 days before the zero
// date. No candidate of the 384-day cycle has a divergence below 2 from it,
// in either direction, within 999 tries.
void setUpScreen() {
    attachHost(&answeringHost);
    resetProgram();
    for (int slot = 0; slot <= screenCount; ++slot) resetScreen(slot);
    program.slots.currentScreen = 6;
    Screen& screen = currentRecord();
    screen.targetDate = dateAtDayNumber(screen.zeroDate.dayNumber - 3000000.3, Calendar::gregorian);
    screen.timespan = 20000.0;
    setGraphSpan(screen);
    setYearLengths(6);
    setVideoMode(graphicsMode);
    graphCommand();
}

// The wave values of one candidate's 369 columns, nothing around them.
void BM_WaveValuesOfOneCandidate(benchmark::State& state) {
    setUpScreen();
    program.work.resonanceCandidate = currentRecord();
    shiftByTrigramSteps(program.work.resonanceCandidate, true, 64.0, 1);
    const Screen& candidate = program.work.resonanceCandidate;
    const double daysAtStart = candidate.zeroDate.dayNumber - candidate.graph.startDate.dayNumber;
    const double step = candidate.timespan / (graphWidth - 1);
    const double* powers = program.powersTable.powers[6];
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < graphWidth; ++i)
            sum += waveValue(daysAtStart - i * step, candidate.numberSet, candidate.graphType, powers);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WaveValuesOfOneCandidate);

// One sampling of a candidate as a try makes it, progress marks included.
void BM_SampleOneCandidate(benchmark::State& state) {
    setUpScreen();
    program.work.resonanceCandidate = currentRecord();
    shiftByTrigramSteps(program.work.resonanceCandidate, true, 64.0, 1);
    auto graph = std::make_unique<SampledGraph>();
    for (auto _ : state) {
        setCursor(40, statusRow);
        benchmark::DoNotOptimize(sampleCandidate(*graph));
    }
}
BENCHMARK(BM_SampleOneCandidate);

// I, a set, the 384-day cycle, a search with divergence 0: 1998 tries.
void BM_FullSearch(benchmark::State& state) {
    setUpScreen();
    for (auto _ : state) {
        answeringHost.answer("Y1Y0\r\r");
        (void)resonanceCommand();
    }
    state.counters["tries"] = 1998;
}
BENCHMARK(BM_FullSearch)->Unit(benchmark::kMillisecond);

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double millisecondsOf(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The search beside its floor, in turns so that both see the same load: the
// whole command as above, and the plain samplings of the same 2 x 999
// candidates (sampleGraph alone, without marks, counter or comparison). The
// iteration's time is the search's; the counters give the medians of both,
// their ratio and the tries the search made.
void BM_SearchAgainstItsSamplings(benchmark::State& state) {
    setUpScreen();
    const double yaoStep = program.powersTable.powers[6][1];
    std::vector<Screen> candidates;
    for (const bool higher : {true, false}) {
        for (int j = 1; j <= 999; ++j) {
            Screen candidate = currentRecord();
            if (shiftByTrigramSteps(candidate, higher, yaoStep, j) == MoveRefusal::none) candidates.push_back(candidate);
        }
    }
    auto graph = std::make_unique<SampledGraph>();
    std::vector<double> searches;
    std::vector<double> samplings;
    // The polls of the questions alone: the command cancelled at the last.
    answeringHost.answer("Y1Y\r");
    const long pollsBeforeQuestions = answeringHost.polls;
    (void)resonanceCommand();
    const long questionPolls = answeringHost.polls - pollsBeforeQuestions;
    long tries = 0;
    for (auto _ : state) {
        answeringHost.answer("Y1Y0\r\r");
        const long pollsBefore = answeringHost.polls;
        const double search = millisecondsOf([] { (void)resonanceCommand(); });
        tries = answeringHost.polls - pollsBefore - questionPolls;
        samplings.push_back(millisecondsOf([&] {
            for (const Screen& candidate : candidates) sampleGraph(candidate, program.powersTable.powers[6], *graph);
            benchmark::DoNotOptimize(graph->valueRange);
        }));
        searches.push_back(search);
        state.SetIterationTime(search / 1000.0);
    }
    state.counters["tries"] = static_cast<double>(tries);
    state.counters["samplings"] = static_cast<double>(candidates.size());
    state.counters["search_ms"] = median(searches);
    state.counters["samplings_ms"] = median(samplings);
    state.counters["ratio"] = median(searches) / median(samplings);
}
BENCHMARK(BM_SearchAgainstItsSamplings)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The yao listing of the screen, appended to PRINTER.TXT in a directory of its own.
void BM_Listing(benchmark::State& state) {
    setUpScreen();
    char pattern[] = "/tmp/vantoril-bench-XXXXXX";
    const std::filesystem::path directory = mkdtemp(pattern);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(directory);
    for (auto _ : state) {
        answeringHost.answer("N");
        listResonancePoints();
        std::filesystem::remove("PRINTER.TXT");
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(directory);
}
BENCHMARK(BM_Listing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
