#include "common/text_grid.h"

#include "console/console_data.h"
#include "console/cp437.h"

void appendTextRow(const Console& console, int row, std::string& out) {
    for (int column = 0; column < textColumns; ++column) {
        const uint8_t c = console.cellChar[row][column];
        char utf8[3];
        if (c == 0) out += ' ';
        else out.append(utf8, cp437ToUtf8(c, utf8));
    }
}

std::string textGridText(const Console& console) {
    std::string text;
    for (int row = 0; row < textRows; ++row) {
        appendTextRow(console, row, text);
        text += '\n';
    }
    return text;
}
