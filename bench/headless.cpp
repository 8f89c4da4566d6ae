// A whole run of the headless program, as tests and automation make it:
// start, the main display, and the script used up there, which writes
// final.txt and final.png; and the key script read as a stream.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "headless/key_script.h"
#include "headless/run_headless.h"
#include "model/settings.h"
#include "shell/shell.h"

namespace {

namespace fs = std::filesystem;

int runWithArguments(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return runHeadless(static_cast<int>(args.size()), argv.data(), runVantoril, defaultSettings.versionText);
}

void BM_HeadlessRunToTheMainDisplay(benchmark::State& state) {
    const fs::path previous = fs::current_path();
    const fs::path directory = fs::temp_directory_path() / ("vantoril-bench-" + std::to_string(getpid()));
    fs::create_directories(directory);
    fs::current_path(directory);
    std::ofstream("keys", std::ios::binary) << "x";
    // The host's report of the used-up script goes nowhere.
    std::FILE* quiet = std::freopen("/dev/null", "w", stderr);
    for (auto _ : state) {
        fs::remove("LASTR123.SCR");
        benchmark::DoNotOptimize(runWithArguments({"vantoril-headless", "--clock", "2026-12-23T14:50", "--keys", "keys", "--out", "out"}));
    }
    static_cast<void>(quiet);
    fs::current_path(previous);
    fs::remove_all(directory);
}
BENCHMARK(BM_HeadlessRunToTheMainDisplay)->Unit(benchmark::kMillisecond);

// Reading a script of 40,000 keys, as the host reads it at every key.
void BM_KeyScriptRead(benchmark::State& state) {
    std::string script;
    for (int k = 0; k < 10000; ++k) script += "ab<Enter><F5>\n";
    for (auto _ : state) {
        KeyScriptReader reader(script);
        int64_t events = 0;
        for (ScriptEvent event; reader.next(event);) ++events;
        benchmark::DoNotOptimize(events);
    }
    state.SetItemsProcessed(state.iterations() * 40000);
}
BENCHMARK(BM_KeyScriptRead);

}  // namespace

BENCHMARK_MAIN();
