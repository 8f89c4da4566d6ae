// The program's spine: start-up and shutdown, the screens' defaults, the
// main loop and the dispatch of keys to commands.
#pragma once

#include <cstdint>

#include "console/host.h"

// Runs the whole program on the given host, from the information screen to
// the saved screen set; returns the exit status (0).
int runVantoril(Host& host);

void initLayout();
void initSettings();
void setDateSeparators(char format);
void applyDefaultZeroDate(int slot);
void resetScreen(int slot);
const char* defaultTitle();

void mainLoop();
int dispatch();
bool confirmCommand();
int findKey(const int16_t* list, int16_t keyCode);
void redrawAll();
// After graphing: screen 12's data table again when its graph is in hours or
// minutes after the year 999.
void redrawDataTableForFineUnits();

// Returns the program state and the emulated console to what they are before
// start-up; the attached host is kept. Tests call it in SetUp.
void resetProgram();
