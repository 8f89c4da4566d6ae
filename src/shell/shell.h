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

// The screen a run shows as screen 12 after the information screen, in
// place of the present moment: a screen's link, the whole page address or
// what follows its '#', as the presentation chooses it before the program
// starts. Returns nullptr when the link is taken, else why it cannot be read
// (a text valid until the next call), and the choice is left as it was.
// The user's screens 1 to 11 and settings stay as they are, and the set
// saved at the end keeps the user's own screen 12. The program's reset keeps
// the choice, as it keeps the host; nullptr for the link forgets it, and the
// next run starts at the present moment again.
const char* chooseLinkedScreen(const char* link);
