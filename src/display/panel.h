// Everything on the display but the graph: the title line, the screen
// number, the menu with the values of six settings, the data table with the
// timespan block, the key-help line, the screen-switching hint, the target's
// percentage under a graphless axis and two standard messages.
#pragma once

// [SECTION] Title, screen number, menu
struct ScreenRecord;
// A screen whose title follows the default gets the default title again.
void refreshDefaultTitle(ScreenRecord& screen);
void drawTitleLine();
void drawScreenNumber();
void drawMenu();
void drawPanelValues();

// [SECTION] Data table
void drawDataTable();
void drawTableHeader();  // "Date", "Days to zero date", "Value" on the table's first row
void drawTargetLine();
// The title (default one regenerated), screen number, menu values, data
// table and timespan block; clears redrawPanel.
void drawPanel();

// [SECTION] Hints and messages
void showSwitchHint();
void clearSwitchHint();
void drawKeyHelp();
void showTargetPercent(bool show);
void needGraphMessage();
void showErrorNumber(int code);
