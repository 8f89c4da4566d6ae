#include "common/text_grid.h"

#include "console/console_data.h"
#include "console/cp437.h"

// The row is put together here and appended once: the page's host gives the
// page the grid with each frame whose text changed, a search's too, and in
// the web build each append goes through a trampoline of the page's
// JavaScript (an allocation may throw).
void appendTextRow(const Console& console, int row, std::string& out) {
    char line[3 * textColumns];
    std::size_t length = 0;
    for (int column = 0; column < textColumns; ++column) {
        const uint8_t c = console.cellChar[row][column];
        if (c == 0) line[length++] = ' ';
        else length += cp437ToUtf8(c, line + length);
    }
    out.append(line, length);
}

std::string textGridText(const Console& console) {
    std::string text;
    for (int row = 0; row < textRows; ++row) {
        appendTextRow(console, row, text);
        text += '\n';
    }
    return text;
}
