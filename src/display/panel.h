// Everything on the display but the graph: the title line, the screen
// number, the menu with the values of six settings, the data table with the
// timespan block, the key-help line, the screen-switching hint, the target's
// percentage under a graphless axis and two standard messages. Each section
// is defined in the file it names.
#pragma once

#include "model/redraw.h"

// [SECTION] Title, screen number, menu (menu.cpp)
struct Screen;
struct ScreenInputs;
// A screen whose title follows the default gets the default title again.
void refreshDefaultTitle(ScreenInputs& screen);
// Drawing takes the screen it shows, and its number and row of powers where
// it needs them.
void drawTitleLine(const ScreenInputs& screen);
void drawScreenNumber(int number);
void drawMenu();
void drawPanelValues(const ScreenInputs& screen);

// [SECTION] Data table (data_table.cpp)
void drawDataTable(const Screen& screen, const double* powers);
void drawTableHeader();  // "Date", "Days to zero date", "Value" on the table's first row
void drawTargetLine(const Screen& screen, const double* powers);
// The current screen's title (default one regenerated), screen number, menu
// values, data table and timespan block.
void drawPanel();

// [SECTION] The whole display (whole_display.cpp)
// A fresh display: mode set, the title, the menu and the axes; the panel and
// the graph area are left for the main loop to draw (what it returns).
Redraw redrawAll();
// After graphing: screen 12's data table again when its graph is in hours or
// minutes after the year 999.
void redrawDataTableForFineUnits();

// [SECTION] Hints and messages (hints.cpp)
void showSwitchHint();
void clearSwitchHint();
void drawKeyHelp(Screen& screen);
void showTargetPercent(const Screen& screen, bool show);
void needGraphMessage();
// "Error no. N.  Press a key ... " on the status row, for a screen-set load
// or save that fell short; waits for a key.
void showErrorNumber(int code);
