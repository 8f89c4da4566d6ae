// vantoril: the program in a window, kept in a data directory of its own.
// --whole-multiples (or VANTORIL_WHOLE_MULTIPLES=1 in the environment) shows
// the display only at whole multiples of its rows; --printer PATH sends
// prints to PATH instead of PRINTER.TXT.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/data_dir.h"
#include "console/host.h"
#include "sdl/sdl_host.h"
#include "model/settings.h"
#include "shell/shell.h"

namespace {

constexpr const char* kHelp =
    "Usage: vantoril [OPTION]...\n"
    "Opens Vantoril in a window. It keeps its files (LASTR123.SCR, PRINTER.TXT,\n"
    "screen sets, pictures) in its data directory. The display fills the largest\n"
    "4:3 picture that fits the window or, after Alt+Enter, the screen; Print Screen\n"
    "saves it as VANTnnnn.PNG (and VANTnnnn-4x3.PNG) in the data directory.\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR     keep the files in DIR, created if missing\n"
    "                     (default: $XDG_DATA_HOME/vantoril or ~/.local/share/vantoril)\n"
    "  --printer PATH     append prints to PATH instead of PRINTER.TXT\n"
    "  --whole-multiples  show the display only at whole multiples of its 350 rows,\n"
    "                     every row equally tall, inside a black border\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Environment:\n"
    "  VANTORIL_WHOLE_MULTIPLES=1         the same as --whole-multiples\n"
    "  VANTORIL_RENDERER=software|accelerated  forces a renderer\n"
    "  XDG_DATA_HOME                      holds the default data directory\n"
    "  DISPLAY, WAYLAND_DISPLAY           the display the window opens on\n"
    "  SDL_AUDIODRIVER, SDL_VIDEODRIVER   passed on to SDL\n"
    "\n"
    "Exit status: 0 the program ended, 1 no window or no data directory, 2 a bad\n"
    "command line. More in the manual page vantoril(1).\n";

int badUsage(const std::string& problem) {
    std::fprintf(stderr, "vantoril: %s\nTry 'vantoril --help' for more information.\n", problem.c_str());
    return 2;
}

bool wholeMultiplesFromEnvironment() {
    const char* value = std::getenv("VANTORIL_WHOLE_MULTIPLES");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* dataDirectory = nullptr;
    const char* printer = nullptr;
    bool wholeMultiples = wholeMultiplesFromEnvironment();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Vantoril %s\n", defaultSettings.versionText);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--whole-multiples") == 0) {
            wholeMultiples = true;
            continue;
        }
        if (std::strcmp(argv[i], "--data-dir") == 0) {
            if (i + 1 >= argc) return badUsage("--data-dir needs a directory");
            if (dataDirectory != nullptr) return badUsage("--data-dir given twice");
            dataDirectory = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--printer") == 0) {
            if (i + 1 >= argc) return badUsage("--printer needs a path");
            if (printer != nullptr) return badUsage("--printer given twice");
            printer = argv[++i];
            continue;
        }
        return badUsage(std::string("unknown argument '") + argv[i] + "'");
    }
    // A printer named on the command line is taken from where the program
    // was started; the program's own files from the data directory.
    if (printer != nullptr) {
        std::error_code error;
        const std::string path = std::filesystem::absolute(printer, error).string();
        if (error || !setPrinterPath(path.c_str())) return badUsage(std::string("bad --printer path '") + printer + "'");
    }
    // Large (it keeps the display twice), so not on the stack. Not a static
    // either: when the X server goes away, Xlib ends the process with exit(),
    // and a static host's destructor would then wait on the dead connection.
    auto* host = new SdlHost;
    // The window first: a program that cannot show itself leaves no data
    // directory behind.
    if (!host->open("Vantoril")) {
        std::fprintf(stderr, "vantoril: %s\n", host->error());
        delete host;
        return 1;
    }
    const std::string problem =
        enterDataDirectory(dataDirectory != nullptr ? std::string(dataDirectory) : defaultDataDirectory());
    if (!problem.empty()) {
        std::fprintf(stderr, "vantoril: %s\n", problem.c_str());
        delete host;
        return 1;
    }
    if (!host->audioOpen()) {
        std::fprintf(stderr, "vantoril: no sound device; beeps are off\n");
    }
    if (wholeMultiples) {
        host->setPictureScaling(PictureScaling::wholeMultiples);
    }
    const int status = runVantoril(*host);
    delete host;
    return status;
}
