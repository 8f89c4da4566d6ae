// The "Copy to clipboard" view: the panel is reduced to what describes the
// graph, the whole display is turned dark-on-light row by row (Escape stops
// it), two lines tell how to save a picture of it with Print Screen or
// Ctrl+P, and
// once they are gone and the rows under them are turned as well, the user
// saves the picture. Then the whole display is drawn again.
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "display/graph_area.h"
#include "display/panel.h"
#include "model/messages.h"
#include "model/state.h"

namespace {

constexpr int instructionColour = 14;
constexpr int lightBackground = 15;

// The menu rows that describe the graph keep their item and lose only the
// key letter; the upward-trending graph type is worth showing too.
bool keepsItem(char letter, const Screen& screen) {
    if (std::strchr("ABDOP", letter) != nullptr) return true;
    return letter == 'H' && screen.graphType != 0;
}

void blankPanelCells(int row, int count) {
    setCursor(panelColumn, row);
    putBlanks(count);
}

void reducePanel(const Screen& screen) {
    blankPanelCells(0, panelWidth);
    for (int row = 1; row <= statusRow; ++row) {
        const char letter = static_cast<char>('A' + row - 1);
        blankPanelCells(row, keepsItem(letter, screen) ? 2 : panelWidth);
    }
    blankPanelCells(hintRow, panelWidth);
    blankPanelCells(hintRow + 1, panelWidth);
}

}  // namespace

Redraw copyToClipboardView() {
    Screen& screen = currentRecord();
    refreshDefaultTitle(screen);
    drawTitleLine(screen);

    reducePanel(screen);
    clearRow(keyHelpRow);
    showTargetPosition(screen);
    drawScreenNumber(program.slots.currentScreen);
    clearRow(statusRow);
    clearRow(tableRow);

    if (invertScreen(lightBackground)) {
        // Print Screen and Ctrl+P are the window's: they save the display as
        // it stands, in the data directory.
        char firstLine[textColumns + 1];
        std::snprintf(firstLine, sizeof firstLine, message(Msg::pictureKeysLine), message(Msg::printScreenKey));
        putCentredInColour(firstLine, statusRow, instructionColour);
        putCentredInColour(message(Msg::pictureFolderLine), tableRow, instructionColour);
        waitAnyKey();

        clearRow(statusRow);
        clearRow(tableRow);
        drawTableHeader();
        setCursor(timespanColumn, tableRow);
        putText(message(Msg::menuTimespan));
        invertBand();
        waitAnyKey();
    }

    return redrawAll();
}
