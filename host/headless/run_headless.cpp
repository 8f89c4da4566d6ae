#include "headless/run_headless.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "headless/headless_host.h"
#include "headless/key_script.h"
#include "headless/script_clock.h"

namespace {

constexpr const char* kUsage =
    "usage: vantoril-headless [--clock YYYY-MM-DDTHH:MM[:SS[.CC]]] [--keys FILE] [--out DIR] [--log FILE]\n";

int badUsage(const std::string& problem) {
    std::fprintf(stderr, "vantoril-headless: %s\n%s", problem.c_str(), kUsage);
    return headlessBadUsage;
}

struct Options {
    const char* clock = nullptr;
    const char* keys = nullptr;
    const char* out = nullptr;
    const char* log = nullptr;
};

// Fills options from the command line; returns an empty text or the problem.
std::string readOptions(int argc, char** argv, Options& options) {
    for (int k = 1; k < argc; ++k) {
        const char* option = argv[k];
        const char** value = std::strcmp(option, "--clock") == 0 ? &options.clock
                             : std::strcmp(option, "--keys") == 0 ? &options.keys
                             : std::strcmp(option, "--out") == 0  ? &options.out
                             : std::strcmp(option, "--log") == 0  ? &options.log
                                                                  : nullptr;
        if (value == nullptr) return std::string("unknown argument '") + option + "'";
        if (*value != nullptr) return std::string(option) + " given twice";
        if (k + 1 >= argc) return std::string(option) + " needs a value";
        *value = argv[++k];
    }
    return {};
}

// Opens the key script for streaming; null when it cannot be read.
std::FILE* openScript(const char* path) {
    if (path == nullptr || std::strcmp(path, "-") == 0) return stdin;
    // A directory opens like a file but reads as nothing: it is no script.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return nullptr;
    return std::fopen(path, "rb");
}

// Whether files can be made in the directory: a file without a name is
// made there (nothing is left if the run is killed), or, where the file
// system knows no such files, a named one that is removed again.
bool canWriteIn(const std::string& directory) {
    const int unnamed = open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0) return close(unnamed), true;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    std::string pattern = directory + "/.vantoril-headless-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return false;
    close(fd);
    unlink(pattern.c_str());
    return true;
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

    std::FILE* scriptFile = openScript(options.keys);
    if (scriptFile == nullptr) {
        return badUsage(std::string("cannot read the key script ") + (options.keys ? options.keys : "from standard input"));
    }
    const char* scriptName = options.keys != nullptr ? options.keys : "standard input";
    const auto closeScript = [scriptFile] {
        if (scriptFile != stdin) std::fclose(scriptFile);
    };

    if (options.out != nullptr) {
        settings.outDirectory = options.out;
        std::error_code error;
        std::filesystem::create_directories(settings.outDirectory, error);
        if (!std::filesystem::is_directory(settings.outDirectory)) {
            closeScript();
            return badUsage(std::string("cannot make the output directory ") + options.out);
        }
    }
    // Found now rather than at the first picture, after the program ran.
    if (!canWriteIn(settings.outDirectory)) {
        closeScript();
        return badUsage("cannot write in the output directory " + settings.outDirectory);
    }

    FILE* log = nullptr;
    if (options.log != nullptr) {
        log = std::fopen(options.log, "w");
        if (log == nullptr) {
            closeScript();
            return badUsage(std::string("cannot write the log ") + options.log);
        }
        std::setvbuf(log, nullptr, _IOLBF, 0);
        settings.log = log;
    }

    HeadlessHost host{KeyScriptReader(scriptFile), settings};
    attachHost(&host);
    int status;
    try {
        status = program(host);
    } catch (const ScriptUsedUp&) {
        status = headlessScriptUsedUp;
    } catch (const ScriptBroken& broken) {
        std::fprintf(stderr, "vantoril-headless: %s: %s\n", scriptName, broken.message.c_str());
        status = headlessBadUsage;
    }
    attachHost(nullptr);
    closeScript();
    if (log != nullptr) std::fclose(log);
    return status;
}
