// The main loop: screen 12 at the present moment (or a linked screen), then
// key after key until the Quit command.
#pragma once

#include "model/screen.h"

// Shows screen 12 graphed at the present moment, or as the given screen
// when one is linked, then on every pass brings the display up to date,
// checks the current screen's dates, tells the host the link of the screen
// on display, offers the command keys and dispatches the key read. Returns
// when Quit is confirmed.
void mainLoop(const Screen* linked = nullptr);
