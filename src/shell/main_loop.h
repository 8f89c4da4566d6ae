// The main loop: screen 12 at the present moment, then key after key until
// the Quit command.
#pragma once

// Shows screen 12 graphed at the present moment, then on every pass brings
// the display up to date, checks the current screen's dates, offers the
// command keys and dispatches the key read. Returns when Quit is confirmed.
void mainLoop();
