// vantoril: the program in a window, kept in a data directory of its own.
// --whole-multiples (or VANTORIL_WHOLE_MULTIPLES=1 in the environment) shows
// the display only at whole multiples of its rows; the options both
// programs share (--data-dir, --printer, --help, --version) are read by
// host/common.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/command_line.h"
#include "common/data_dir.h"
#include "console/host.h"
#include "sdl/sdl_host.h"
#include "shell/shell.h"

namespace {

constexpr const char* commandName = "vantoril";

constexpr const char* helpSummary =
    "Opens Vantoril in a window. It keeps its files (LASTR123.SCR, PRINTER.TXT,\n"
    "screen sets, pictures) in its data directory. The display fills the largest\n"
    "4:3 picture that fits the window or, after Alt+Enter, the screen; Print Screen\n"
    "or Ctrl+P saves it as VANTnnnn.PNG (and VANTnnnn-4x3.PNG) in the data\n"
    "directory, and Ctrl+L copies the link of the screen on display. Without a\n"
    "sound device, a beep flashes the border around the picture instead.\n";

constexpr const char* helpEpilogue =
    "Environment:\n"
    "  VANTORIL_WHOLE_MULTIPLES=1  the same as --whole-multiples\n"
    "  VANTORIL_RENDERER=NAME      software or accelerated: forces that renderer\n"
    "  XDG_DATA_HOME               holds the default data directory\n"
    "  DISPLAY, WAYLAND_DISPLAY    the display the window opens on\n"
    "  SDL_AUDIODRIVER and SDL_VIDEODRIVER are passed on to SDL.\n"
    "\n"
    "Exit status: 0 the program ended, 1 no window or no data directory, 2 a bad\n"
    "command line. More in the manual page vantoril(1).\n";

ProgramDescription windowDescription() {
    return {
        .program = commandName,
        .summary = helpSummary,
        .options =
            {
                {"--whole-multiples", "",
                 "show the display only at whole multiples of its 350 rows,\n"
                 "every row equally tall, inside a black border"},
            },
        .dataDirectoryDefault = "$XDG_DATA_HOME/vantoril or ~/.local/share/vantoril",
        .epilogue = helpEpilogue,
        .version = VANTORIL_VERSION,
    };
}

bool wholeMultiplesFromEnvironment() {
    const char* value = std::getenv("VANTORIL_WHOLE_MULTIPLES");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A printer that is a pipe whose reader has gone makes a write fail
    // (EPIPE), reported as a print not written; the signal would end the
    // program without its exit save.
    std::signal(SIGPIPE, SIG_IGN);
    const CommandLineResult commandLine = readCommandLine(argc, argv, windowDescription());
    if (commandLine.exitStatus) return *commandLine.exitStatus;
    const ParsedOptions& options = commandLine.options;
    // A printer named on the command line is taken from where the program
    // was started: before the data directory is entered.
    const std::string printerOptionProblem = usePrinterOption(options);
    if (!printerOptionProblem.empty()) return reportBadCommandLine(commandName, printerOptionProblem);
    const std::string screenProblem = useScreenOption(options, chooseLinkedScreen);
    if (!screenProblem.empty()) return reportBadCommandLine(commandName, screenProblem);

    // Large (it keeps the display twice), so not on the stack. Not a static
    // either: when the X server goes away, Xlib ends the process with exit(),
    // and a static host's destructor would then wait on the dead connection.
    auto* host = new SdlHost;
    // The window first: a program that cannot show itself leaves no data
    // directory behind.
    if (!host->open("Vantoril")) {
        std::fprintf(stderr, "%s: %s\n", commandName, host->error());
        delete host;
        return 1;
    }
    const std::optional<std::string> dataDirectory = options.value("--data-dir");
    const std::string problem = enterDataDirectory(dataDirectory ? *dataDirectory : defaultDataDirectory(), dataDirectory.has_value());
    if (!problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", commandName, problem.c_str());
        delete host;
        return 1;
    }
    if (const char* printerUnusable = printerProblem()) {
        delete host;
        return reportBadCommandLine(commandName, printerUnusable);
    }
    if (!host->audioOpen()) {
        std::fprintf(stderr, "%s: no sound device; beeps show as a flash around the picture\n", commandName);
    }
    host->setPageUrl(pageUrlOption(options).c_str());
    if (wholeMultiplesFromEnvironment() || options.has("--whole-multiples")) {
        host->setPictureScaling(PictureScaling::wholeMultiples);
    }
    const int status = runVantoril(*host);
    delete host;
    return status;
}
