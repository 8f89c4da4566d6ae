#include <cstring>

#include "console/console.h"

Console consoleState;

void resetConsole() {
    releasePrinter();
    // The printer is the presentation's choice, made before the program
    // starts; the program's own reset must not send prints elsewhere.
    char printerPath[sizeof consoleState.printerPath];
    std::memcpy(printerPath, consoleState.printerPath, sizeof printerPath);
    std::memset(&consoleState, 0, sizeof consoleState);
    std::memcpy(consoleState.printerPath, printerPath, sizeof printerPath);
    consoleState.videoMode = textMode;
    consoleState.cursorStart = 6;
    consoleState.cursorEnd = 7;
    consoleState.textColour = 7;
    consoleState.numLock = true;
}
