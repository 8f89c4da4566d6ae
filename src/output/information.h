// The two full-screen texts besides the graph display.
#pragma once

#include "model/redraw.h"

// The help screen of the 'R' command: 25 lines of the message table.
Redraw showHelp();
// The information screen shown at start-up and at the end; leaves slot 0,
// the information screen's, current.
void showInformation();
