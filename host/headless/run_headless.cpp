#include "headless/run_headless.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "common/data_dir.h"
#include "console/host.h"
#include "headless/headless_host.h"
#include "headless/key_script.h"
#include "headless/script_clock.h"

namespace {

constexpr const char* kUsage =
    "usage: vantoril-headless [--clock YYYY-MM-DDTHH:MM[:SS[.CC]]] [--keys FILE]\n"
    "       [--out DIR] [--log FILE] [--data-dir DIR] [--printer PATH]\n"
    "       [--help] [--version]\n";

constexpr const char* kHelp =
    "Runs Vantoril with its display kept in memory and its keys read from a script.\n"
    "  --clock TIME    the time at start; then only the program's waits move it\n"
    "  --keys FILE     the key script ('-' or none: standard input)\n"
    "  --out DIR       where <shot>, <text> and final.* go (default: data directory)\n"
    "  --log FILE      one line per tone and per key read\n"
    "  --data-dir DIR  keep the program's files in DIR, made if missing (default: .)\n"
    "  --printer PATH  append prints to PATH instead of PRINTER.TXT\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "Exit status: 0 the program ended itself, 1 no data directory, 2 bad command\n"
    "line or script, 3 the script was used up. More in vantoril-headless(1).\n";

int badUsage(const std::string& problem) {
    std::fprintf(stderr, "vantoril-headless: %s\n%s", problem.c_str(), kUsage);
    return headlessBadUsage;
}

struct Options {
    const char* clock = nullptr;
    const char* keys = nullptr;
    const char* out = nullptr;
    const char* log = nullptr;
    const char* dataDir = nullptr;
    const char* printer = nullptr;
    bool help = false;
    bool version = false;
};

// Fills options from the command line; returns an empty text or the problem.
std::string readOptions(int argc, char** argv, Options& options) {
    for (int k = 1; k < argc; ++k) {
        const char* option = argv[k];
        if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "--version") == 0) {
            (option[2] == 'h' ? options.help : options.version) = true;
            continue;
        }
        const char** value = std::strcmp(option, "--clock") == 0 ? &options.clock
                             : std::strcmp(option, "--keys") == 0 ? &options.keys
                             : std::strcmp(option, "--out") == 0  ? &options.out
                             : std::strcmp(option, "--log") == 0  ? &options.log
                             : std::strcmp(option, "--data-dir") == 0 ? &options.dataDir
                             : std::strcmp(option, "--printer") == 0 ? &options.printer
                                                                  : nullptr;
        if (value == nullptr) return std::string("unknown argument '") + option + "'";
        if (*value != nullptr) return std::string(option) + " given twice";
        if (k + 1 >= argc) return std::string(option) + " needs a value";
        *value = argv[++k];
    }
    return {};
}

bool readScript(const char* path, std::string& script) {
    std::stringstream text;
    if (path == nullptr || std::strcmp(path, "-") == 0) {
        text << std::cin.rdbuf();
        script = text.str();
        return !std::cin.bad();
    }
    // A directory opens like a file but reads as nothing: it is no script.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text << in.rdbuf();
    script = text.str();
    return !in.bad();
}

}  // namespace

int runHeadless(int argc, char** argv, int (*program)(Host&), const char* version) {
    Options options;
    const std::string problem = readOptions(argc, argv, options);
    if (!problem.empty()) return badUsage(problem);
    if (options.help) {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("Vantoril %s\n", version);
        return 0;
    }

    HeadlessSettings settings;
    if (options.clock != nullptr) {
        if (!parseClockText(options.clock, settings.clockStart)) {
            return badUsage(std::string("bad --clock value '") + options.clock + "'");
        }
        settings.fixedClock = true;
    }

    std::string scriptText;
    if (!readScript(options.keys, scriptText)) {
        return badUsage(std::string("cannot read the key script ") + (options.keys ? options.keys : "from standard input"));
    }
    std::vector<ScriptEvent> script;
    try {
        script = parseKeyScript(scriptText);
    } catch (const ScriptError& error) {
        std::fprintf(stderr, "vantoril-headless: %s: %s\n", options.keys ? options.keys : "standard input", error.what());
        return headlessBadUsage;
    }

    if (options.out != nullptr) {
        settings.outDirectory = options.out;
        std::error_code error;
        std::filesystem::create_directories(settings.outDirectory, error);
        if (!std::filesystem::is_directory(settings.outDirectory)) {
            return badUsage(std::string("cannot make the output directory ") + options.out);
        }
    }

    FILE* log = nullptr;
    if (options.log != nullptr) {
        log = std::fopen(options.log, "w");
        if (log == nullptr) return badUsage(std::string("cannot write the log ") + options.log);
        std::setvbuf(log, nullptr, _IOLBF, 0);
        settings.log = log;
    }

    // A printer named on the command line is taken from where the program
    // was started, as the other names are.
    if (options.printer != nullptr) {
        std::error_code error;
        const std::string printer = std::filesystem::absolute(options.printer, error).string();
        if (error || !setPrinterPath(printer.c_str())) {
            if (log != nullptr) std::fclose(log);
            return badUsage(std::string("bad --printer path '") + options.printer + "'");
        }
    }

    // Names on the command line are taken from where the program was
    // started; the program's own files from the data directory.
    if (options.dataDir != nullptr) {
        std::error_code error;
        if (options.out != nullptr) settings.outDirectory = std::filesystem::absolute(settings.outDirectory, error);
        const std::string dataProblem = enterDataDirectory(options.dataDir);
        if (!dataProblem.empty()) {
            if (log != nullptr) std::fclose(log);
            std::fprintf(stderr, "vantoril-headless: %s\n", dataProblem.c_str());
            return 1;
        }
    }

    HeadlessHost host(std::move(script), settings);
    attachHost(&host);
    int status;
    try {
        status = program(host);
    } catch (const ScriptUsedUp&) {
        status = headlessScriptUsedUp;
    }
    attachHost(nullptr);
    if (log != nullptr) std::fclose(log);
    return status;
}
