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
// The "Remove screen" command: clears the current screen's graph and
// timespan, and asks whether the target date goes too.
Redraw removeScreen();
// The same without a question: the target date goes too.
Redraw removeScreenAndTarget();
