// The screen a link chose for screen 12 of the run (shell.h chooses it).
#pragma once

#include "model/screen.h"

// The linked screen's inputs, or nullptr when the run starts at the present
// moment.
const Screen* linkedScreen();
