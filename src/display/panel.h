#pragma once
void drawTitleLine(); void drawScreenNumber(); void drawMenu(); void drawPanelValues();
void drawDataTable(); void drawTargetLine(); void drawPanel();
void showSwitchHint(); void clearSwitchHint(); void drawKeyHelp();
void showTargetPercent(bool show); void needGraphMessage(); void showErrorNumber(int code);
