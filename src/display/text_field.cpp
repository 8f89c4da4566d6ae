#include "console/console.h"
#include "display/graph_area.h"

void putTextField(const char* text, int maxLength, int colour) {
    auto [column, row] = getCursor();
    for (int k = 0; k < maxLength && text[k] != '\0' && column < textColumns; ++k, ++column) {
        setCursor(column, row);
        putCharAttr(static_cast<uint8_t>(text[k]), colour, 1);
    }
    // The cursor stays on the row even after column 79, so that nothing
    // written here can scroll the display.
    setCursor(column, row);
}
