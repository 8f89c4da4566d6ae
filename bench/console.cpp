// The console's own costs: a screenful of teletype text (with its scrolling),
// one inverted display, and the headless host's picture of the display.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "shell/shell.h"
#include "console/console.h"
#include "console/host.h"
#include "headless/snapshot.h"
#include "model/state.h"

namespace {

// Never waits: the benchmarks only draw.
struct IdleHost : Host {
    // A drawing call that did ask for a key would get Escape (27) at once instead of blocking the
    // run.
    uint16_t waitKeystroke() override { return 27; }
    bool pollKeystroke(uint16_t&) override { return false; }
    void present(const Console&) override {}
    void tone(int, int) override {}
    ClockReading clock() override { return {}; }
};

// Lives at file scope because attachHost takes its address, which has to outlast the single
// benchmark function.
IdleHost idleHost;

void BM_TeletypeScreenful(benchmark::State& state) {
    attachHost(&idleHost);
    resetProgram();
    setVideoMode(graphicsMode);
    for (auto _ : state) {
        for (int row = 0; row < textRows; ++row) printText("%-79s\n", "The quick brown fox jumps over the lazy dog 0123456789");
    }
    // Counts character cells, not lines, so the reported rate is in cells per second, with the
    // padding included.
    state.SetItemsProcessed(state.iterations() * textRows * textColumns);
}
BENCHMARK(BM_TeletypeScreenful);

void BM_InvertScreen(benchmark::State& state) {
    attachHost(&idleHost);
    resetProgram();
    for (auto _ : state) benchmark::DoNotOptimize(invertScreen(15));
}
BENCHMARK(BM_InvertScreen);

// writeDisplayPng is handed the console itself, so nothing here attaches a host. The text is drawn
// before the loop and is not part of the time.
void BM_DisplayPng(benchmark::State& state) {
    resetProgram();
    setVideoMode(graphicsMode);
    for (int row = 0; row < textRows; ++row) printText("%-79s\n", "Wave 12.345 at 21.12.2012 06:00");
    const std::string path = (std::filesystem::temp_directory_path() / "vantoril-bench.png").string();
    // Every pass writes to the same path, which leaves a single file to remove afterwards.
    for (auto _ : state) benchmark::DoNotOptimize(writeDisplayPng(consoleState, path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_DisplayPng);

}  // namespace

BENCHMARK_MAIN();
