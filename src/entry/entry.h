// The data-entry commands: the dialogs on the status row that place the
// current screen in time and change its settings. Each works on a copy of
// what it changes and stores it only when every check has passed.
#pragma once

// [SECTION] Zero date, target date, timespan
void enterZeroDate();       // 'B'
void enterTargetDate();     // 'C': asks which form, then one of the two below
void enterTargetAsDate();
void enterTargetAsDays();
void enterTimespan();       // 'E'

// [SECTION] Settings
void toggleCalendar();      // 'A'
void selectNumberSet();     // 'D'
void toggleGraphType();     // 'H'
void enterTitle();          // 'M'
void changeWaveFactor();    // 'O'
void toggleDateFormat();    // 'P'
