// Pictures and text dumps of the emulated display, as the headless host
// writes them for its <shot> and <text> directives.
#pragma once

#include <string>

#include "console/palette.h"

struct Console;

// The 640 x 350 display as a palette PNG; false when the file cannot be written.
bool writeDisplayPng(const Console& console, const std::string& path);

// 25 lines of exactly 80 characters, the text cells in UTF-8 (a blank where
// nothing was drawn), an empty line, then 25 lines of 80 hexadecimal digits,
// the colour of each cell.
std::string textDump(const Console& console);
bool writeTextDump(const Console& console, const std::string& path);
