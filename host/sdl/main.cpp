// vantoril: the program in a window. --version and --help print and end;
// --whole-multiples (or VANTORIL_WHOLE_MULTIPLES=1 in the environment) shows
// the display only at whole multiples of its rows; anything else is ignored.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sdl/sdl_host.h"
#include "shell/settings.h"
#include "shell/shell.h"

namespace {

constexpr const char* kHelp =
    "Usage: vantoril [--whole-multiples]\n"
    "Opens the program's window in the current directory, where it keeps its files.\n"
    "The display fills the largest 4:3 picture that fits the window or, after\n"
    "Alt+Enter, the screen; Print Screen saves it as VANTnnnn.PNG (and\n"
    "VANTnnnn-4x3.PNG) in the current directory.\n"
    "  --whole-multiples  show the display only at whole multiples of its 350 rows,\n"
    "                     every row equally tall, inside a black border; the same\n"
    "                     as VANTORIL_WHOLE_MULTIPLES=1 in the environment\n"
    "  --version          print the version and end\n"
    "  --help             print this text and end\n"
    "More in docs/user-guide.md.\n";

bool wholeMultiplesFromEnvironment() {
    const char* value = std::getenv("VANTORIL_WHOLE_MULTIPLES");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool wholeMultiples = wholeMultiplesFromEnvironment();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Vantoril %s\n", Settings{}.versionText);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--whole-multiples") == 0) {
            wholeMultiples = true;
        }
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
    if (wholeMultiples) {
        host->setPictureScaling(PictureScaling::wholeMultiples);
    }
    const int status = runVantoril(*host);
    delete host;
    return status;
}
