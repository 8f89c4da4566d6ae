// vantoril: the program in a window, kept in a data directory of its own.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/data_dir.h"
#include "sdl/sdl_host.h"
#include "model/settings.h"
#include "shell/shell.h"

namespace {

constexpr const char* kHelp =
    "Usage: vantoril [--data-dir DIR]\n"
    "Opens Vantoril in a window. It keeps its files (LASTR123.SCR, PRINTER.TXT,\n"
    "screen sets, pictures) in its data directory.\n"
    "  --data-dir DIR  keep the files in DIR, created if missing\n"
    "                  (default: $XDG_DATA_HOME/vantoril or ~/.local/share/vantoril)\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "Environment: VANTORIL_RENDERER=software or accelerated forces a renderer.\n"
    "More in the manual page vantoril(1).\n";

int badUsage(const std::string& problem) {
    std::fprintf(stderr, "vantoril: %s\nTry 'vantoril --help'.\n", problem.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const char* dataDirectory = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Vantoril %s\n", defaultSettings.versionText);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--data-dir") == 0) {
            if (i + 1 >= argc) return badUsage("--data-dir needs a directory");
            if (dataDirectory != nullptr) return badUsage("--data-dir given twice");
            dataDirectory = argv[++i];
            continue;
        }
        return badUsage(std::string("unknown argument '") + argv[i] + "'");
    }
    const std::string problem =
        enterDataDirectory(dataDirectory != nullptr ? std::string(dataDirectory) : defaultDataDirectory());
    if (!problem.empty()) {
        std::fprintf(stderr, "vantoril: %s\n", problem.c_str());
        return 1;
    }
    // Large (it keeps the display twice), so not on the stack. Not a static
    // either: when the X server goes away, Xlib ends the process with exit(),
    // and a static host's destructor would then wait on the dead connection.
    auto* host = new SdlHost;
    if (!host->open("Vantoril")) {
        std::fprintf(stderr, "vantoril: %s\n", host->error());
        delete host;
        return 1;
    }
    if (!host->audioOpen()) {
        std::fprintf(stderr, "vantoril: no sound device; beeps are off\n");
    }
    const int status = runVantoril(*host);
    delete host;
    return status;
}
