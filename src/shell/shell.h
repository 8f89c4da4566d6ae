// The program's spine: a whole run from the information screen to the saved
// screen set, and the reset that gives a fresh program.
#pragma once

#include "console/host.h"

// Runs the whole program on the given host, from a fresh program state
// through the information screen to the saved screen set; returns the exit
// status (0).
int runVantoril(Host& host);

// Gives the program state and the emulated console what they hold before
// start-up; the attached host is kept. Tests call it in SetUp.
void resetProgram();
