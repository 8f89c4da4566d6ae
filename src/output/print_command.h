// The "Print" command: the wave values of the current screen, its resonance
// points, or the data of all twelve screens.
#pragma once

#include "model/redraw.h"

// The question "(V/R/S)" and the print the answer asks for.
Redraw printCommand();
// The dialog and the wave value listing of the current screen, to the
// printer or to a file.
void printWaveValues();
// The resonance points listing of the current screen (answer R).
void printResonancePoints();
