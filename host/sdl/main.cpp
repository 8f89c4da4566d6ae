// vantoril: the program in a window. It takes no arguments; --version and
// --help print one line each, anything else is ignored.
#include <cstdio>
#include <cstring>

#include "sdl/sdl_host.h"
#include "model/settings.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Vantoril %s\n", defaultSettings.versionText);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: vantoril (no arguments): opens the program's window in the current directory, "
                        "where it keeps its files; see docs/user-guide.md\n");
            return 0;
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
    const int status = runVantoril(*host);
    delete host;
    return status;
}
