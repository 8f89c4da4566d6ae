/*
 * Holds the one console and its reset, which calls releasePrinter before the zeroing wipes
 * heldPrinter.
 */
#include <cstring>

#include "console/console.h"

Console consoleState;

void resetConsole() {
    releasePrinter();
    std::memset(&consoleState, 0, sizeof consoleState);
    consoleState.videoMode = textMode;
    consoleState.cursorStart = 6;
    consoleState.cursorEnd = 7;
    consoleState.textColour = 7;
    consoleState.numLock = true;
}
