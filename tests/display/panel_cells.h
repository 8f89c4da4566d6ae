// Reading back what the panel drew on the text grid.
#pragma once

#include <cstdint>
#include <string>

#include "model/layout.h"
#include "console/console.h"
#include "model/state.h"

// Text of one row between two columns (inclusive) as last drawn, trailing
// blanks dropped; cells never drawn read as blanks.
inline std::string rowText(int row, int first = 0, int last = textColumns - 1) {
    std::string text;
    for (int column = first; column <= last; ++column) {
        const uint8_t c = consoleState.cellChar[row][column];
        text += c == 0 ? ' ' : static_cast<char>(c);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The characters of a row drawn in the value colour, in order.
inline std::string valueColoured(int row) {
    std::string text;
    for (int column = 0; column < textColumns; ++column) {
        if (consoleState.cellColour[row][column] == valueColour) {
            text += static_cast<char>(consoleState.cellChar[row][column]);
        }
    }
    return text;
}
