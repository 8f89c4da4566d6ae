#include "headless/headless_options.h"

#include "headless/script_clock.h"

namespace {

constexpr const char* kSummary =
    "Runs Vantoril with its display kept in memory and its keys read from a\n"
    "script, for tests and batch work.\n";

constexpr const char* kEpilogue =
    "Exit status: 0 the program ended itself, 1 no data directory, 2 bad command\n"
    "line or script, 3 the script was used up. More in vantoril-headless(1).\n";

}  // namespace

ProgramDescription headlessDescription(const char* version) {
    return {
        .program = headlessProgramName,
        .summary = kSummary,
        .options =
            {
                {"--clock", "TIME", "the time at start, YYYY-MM-DDTHH:MM[:SS[.CC]];\nthen only the program's waits move it"},
                {"--keys", "FILE", "the key script ('-' or none: standard input)"},
                {"--out", "DIR", "where <shot>, <text> and final.* go\n(default: the data directory)"},
                {"--log", "FILE", "one line per tone and per key read"},
            },
        .dataDirectoryDefault = "the current directory",
        .epilogue = kEpilogue,
        .version = version,
    };
}

std::string headlessOptionsFrom(const ParsedOptions& parsed, HeadlessOptions& options) {
    if (const auto clock = parsed.value("--clock")) {
        if (!parseClockText(*clock, options.settings.clockStart)) return "bad --clock value '" + *clock + "'";
        options.settings.fixedClock = true;
    }
    options.keys = parsed.value("--keys");
    options.out = parsed.value("--out");
    options.log = parsed.value("--log");
    options.dataDir = parsed.value("--data-dir");
    return {};
}
