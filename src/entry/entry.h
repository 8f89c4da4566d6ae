// The data-entry commands: the dialogs on the status row that place the
// current screen in time and change its settings. Each works on a copy of
// what it changes and stores it only when every check has passed, and
// returns what the main loop is to redraw.
#pragma once

#include "model/redraw.h"

// [SECTION] Zero date, target date, timespan
Redraw enterZeroDate();       // 'B'
Redraw enterTargetDate();     // 'C': asks which form, then one of the two below
Redraw enterTargetAsDate();
Redraw enterTargetAsDays();
Redraw enterTimespan();       // 'E'

// [SECTION] Settings
Redraw toggleCalendar();      // 'A'
Redraw selectNumberSet();     // 'D'
Redraw toggleGraphType();     // 'H'
Redraw enterTitle();          // 'M'
Redraw changeWaveFactor();    // 'O'
Redraw toggleDateFormat();    // 'P'
