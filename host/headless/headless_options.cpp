/*
 * Builds the help text of the headless driver and turns its parsed command line into
 * HeadlessOptions. runHeadless first hands the description to readCommandLine, then passes the
 * accepted options to headlessOptionsFrom, whose empty result lets the start go on to
 * openRunFiles. Values are stored as given, except the clock, which is parsed, and the screen set,
 * which is made absolute and test-opened. This must happen before the data directory is entered.
 */
#include "headless/headless_options.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/fixed_clock.h"

namespace {

constexpr const char* helpSummary =
    "Runs Vantoril with its display kept in memory and its keys read from a\n"
    "script, for tests and batch work.\n";

// Begins in mid-sentence because it is joined straight onto screenTwelveAtStart. The statuses are
// plain text here, so a change to what runHeadless or runOnHost returns must be made here too.
constexpr const char* statuses =
    "--fresh or --set FILE choose the set it takes them from.\n"
    "\n"
    "Exit status:\n"
    "  0  the program ended itself (Quit and the closing message's key)\n"
    "  1  the data directory cannot be made or entered\n"
    "  2  a bad command line or key script\n"
    "  3  the script ran out while the program waited at the main display\n"
    "  4  the script ran out anywhere else (named on standard error)\n"
    "  5  --strict: a key was refused or an error reported (named there)\n"
    "More in vantoril-headless(1).\n";

}  // namespace

ProgramDescription headlessDescription(const char* version) {
    // Static, so the joined text outlives the call even if the description only refers to it.
    static const std::string epilogue = std::string(screenTwelveAtStart) + statuses;
    return {
        .program = headlessProgramName,
        .summary = helpSummary,
        .options =
            {
                {"--clock", "TIME",
                 "the time at start, [-]YYYY-MM-DDTHH:MM[:SS[.CC]][J]; then\n"
                 "only the program's waits move it. Years before 1 and past\n"
                 "9999 count astronomically (year 0 is 1 BC, -0043 is 44 BC);\n"
                 "J: a date of the Julian calendar"},
                {"--keys", "FILE", "the key script ('-' or none: standard input)"},
                {"--out", "DIR", "where <shot>, <text>, <link> and final.* go\n(default: the data directory)"},
                {"--log", "FILE", "a line per tone, pause, key read and announcement"},
                {"--fresh", "", "start from the demonstration screens, as if no\nLASTR123.SCR had been saved"},
                {"--set", "FILE", "start from the screen set in FILE, which is only read"},
                {"--no-save", "", "save no LASTR123.SCR at the end (L still saves)"},
                {"--strict", "", "end the run at the first refused key or error beep\n(exit status 5)"},
            },
        .dataDirectoryDefault = "the current directory",
        .epilogue = epilogue,
        .version = version,
    };
}

std::string headlessOptionsFrom(const ParsedOptions& parsed, HeadlessOptions& options) {
    if (const auto clock = parsed.value("--clock")) {
        if (!parseClockText(*clock, options.settings.clockStart)) return "bad --clock value '" + *clock + "'";
        options.settings.fixedClock = true;
    }
    // An option not given stays empty, which later steps rely on: no key script means standard
    // input, and no output directory means the data directory.
    options.keys = parsed.value("--keys");
    options.out = parsed.value("--out");
    options.log = parsed.value("--log");
    options.dataDir = parsed.value("--data-dir");
    options.settings.strict = parsed.has("--strict");
    options.settings.pageUrl = pageUrlOption(parsed);
    options.saveAtExit = !parsed.has("--no-save");
    if (parsed.has("--fresh")) options.start = StartingSet::demonstration;
    if (const auto set = parsed.value("--set")) {
        if (parsed.has("--fresh")) return "--fresh and --set cannot be given together";
        std::error_code error;
        // Started in /home/a, "--set x.scr" gives /home/a/x.scr, which still holds after the
        // directory changes. A failure here is tested below before is_regular_file reuses the same
        // error variable.
        options.setFile = std::filesystem::absolute(*set, error).string();
        // Only a file is a screen set: a folder is none, and opening a named
        // pipe to look would wait for a writer that may never come.
        std::FILE* file = error || !std::filesystem::is_regular_file(options.setFile, error)
                              ? nullptr
                              : std::fopen(options.setFile.c_str(), "rb");
        if (file == nullptr) return "cannot read the screen set " + *set;
        // Opened only to prove it can be read; from here on just the path is kept.
        std::fclose(file);
        options.start = StartingSet::givenFile;
    }
    return {};
}
