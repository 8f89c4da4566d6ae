#include "headless/run_headless.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "console/host.h"
#include "headless/headless_host.h"
#include "headless/key_script.h"
#include "headless/script_clock.h"

namespace {

constexpr const char* kUsage =
    "usage: vantoril-headless [--clock YYYY-MM-DDTHH:MM[:SS[.CC]]] [--keys FILE] [--out DIR] [--log FILE] [--printer PATH]\n";

int badUsage(const std::string& problem) {
    std::fprintf(stderr, "vantoril-headless: %s\n%s", problem.c_str(), kUsage);
    return headlessBadUsage;
}

struct Options {
    const char* clock = nullptr;
    const char* keys = nullptr;
    const char* out = nullptr;
    const char* log = nullptr;
    const char* printer = nullptr;
};

// Fills options from the command line; returns an empty text or the problem.
std::string readOptions(int argc, char** argv, Options& options) {
    for (int k = 1; k < argc; ++k) {
        const char* option = argv[k];
        const char** value = std::strcmp(option, "--clock") == 0 ? &options.clock
                             : std::strcmp(option, "--keys") == 0 ? &options.keys
                             : std::strcmp(option, "--out") == 0  ? &options.out
                             : std::strcmp(option, "--log") == 0  ? &options.log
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

int runHeadless(int argc, char** argv, int (*program)(Host&)) {
    Options options;
    const std::string problem = readOptions(argc, argv, options);
    if (!problem.empty()) return badUsage(problem);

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

    if (options.printer != nullptr && !setPrinterPath(options.printer)) {
        return badUsage(std::string("bad --printer path '") + options.printer + "'");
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
