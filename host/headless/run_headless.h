// The headless driver's command line:
//   vantoril-headless [--clock TIME] [--keys FILE] [--out DIR] [--log FILE]
//                     [--data-dir DIR] [--printer PATH] [--screen LINK]
//                     [--page-url URL] [--help] [--version]
// Exit status: the program's own (0) when it ended itself, 1 when the data
// directory cannot be made or entered, 2 for a bad command line (an output
// directory that cannot be written included) or key script (found when the
// reading reaches the bad token), 3 when the script was used up while the
// program waited for a key.
#pragma once

#include "common/command_line.h"
#include "console/host.h"

inline constexpr int headlessBadUsage = 2;
inline constexpr int headlessScriptUsedUp = 3;     // at the main display
inline constexpr int headlessScriptOutOfStep = 4;  // anywhere else
inline constexpr int headlessStrictStop = 5;       // --strict, at a beep

// Runs program (the whole of Vantoril, or in tests a stand-in) on a
// headless host set up from the command line; --version names version, and
// chooseLink takes the link of --screen (without it, --screen is refused).
int runHeadless(int argc, char** argv, int (*program)(Host&), const char* version,
                LinkChooser chooseLink = nullptr);
