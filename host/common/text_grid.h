// The 80 x 25 text grid as text: what a text dump of the headless driver
// holds and what the web page gives a screen reader. One line per text row,
// exactly 80 characters in UTF-8, a blank where nothing was drawn.
#pragma once

#include <string>

struct Console;

// Appends one text row, without a line end.
void appendTextRow(const Console& console, int row, std::string& out);

// The 25 rows, each ended by a line feed.
std::string textGridText(const Console& console);
