#include "console/console.h"

Console consoleState;

void resetConsole() { consoleState = Console{}; }
