// The commands and steps that act on whole screens.
#pragma once

#include "model/redraw.h"

// Makes program.slots.requestedScreen (1 to 12) the current screen, erasing
// the old graph and sampling the new screen's wave when it has no graph.
Redraw switchScreen();
// The "Copy screen" command: copies the current screen over a typed one.
Redraw copyScreen();
// "Screens with target date: " and which ones, at the cursor.
void showScreensWithTarget();
// Clears the current screen's graph and timespan. ask: the user is asked
// whether the target date goes too (otherwise it goes without asking).
Redraw removeScreen(bool ask);
