/*
 * Puts the program state back first, then the emulated console.
 */
#include "console/console.h"
#include "model/state.h"
#include "shell/shell.h"

void resetProgram() {
    resetProgramState();
    resetConsole();
}
