// The number-set display: each of the four sets on a page of its own with
// its frequency line, then the frequency lines of all four together.
#pragma once

#include "model/redraw.h"

// Pages through the sets; Escape after a set ends it early. The program
// screen is drawn again afterwards: the panel and the graph area are left
// for the main loop.
Redraw showNumberSets();
// The column rulers and the frequency line of set 0 to 3, or of all four
// under their names for -1, as console text from the cursor.
void showFrequencies(int set);
