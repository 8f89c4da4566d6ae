#include "headless/run_headless.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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
    "  --log FILE      a line per tone, pause, key read and announcement\n"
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

    // A printer named on the command line is taken from where the program
    // was started, as the other names are.
    if (options.printer != nullptr) {
        std::error_code error;
        const std::string printer = std::filesystem::absolute(options.printer, error).string();
        if (error || !setPrinterPath(printer.c_str())) {
            if (log != nullptr) std::fclose(log);
            closeScript();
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
            closeScript();
            std::fprintf(stderr, "vantoril-headless: %s\n", dataProblem.c_str());
            return 1;
        }
    }
    // Found now rather than at the first picture, after the program ran.
    if (!canWriteIn(settings.outDirectory)) {
        if (log != nullptr) std::fclose(log);
        closeScript();
        return badUsage("cannot write in the output directory " + settings.outDirectory);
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
