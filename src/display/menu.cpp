// Row 0 and the right-hand panel: the title, the screen number, the menu
// of the command letters and the current values beside six of them.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "calendar/text.h"
#include "console/console.h"
#include "console/prompts.h"
#include "display/graph_area.h"
#include "display/panel.h"
#include "model/messages.h"
#include "model/state.h"

namespace {

constexpr int helpItem = menuItemCount - 1;           // 'R'
constexpr int lastMenuRow = menuTopRow + helpItem;    // 17: 'Q' and 'R'
constexpr int numberSets = 4;

// The menu item of a letter, and the column where its value starts.
int itemOf(char letter) { return letter - 'A'; }
int valueColumn(char letter) {
    return panelColumn + 2 + static_cast<int>(std::strlen(message(menuNamesFirst + itemOf(letter))));
}

// The item's key letter and a blank, at the cursor.
void putItemLetter(int item) {
    const char letter[3] = {static_cast<char>('A' + item), ' ', '\0'};
    putText(letter);
}

// Blanks the rest of the item's row, then ": " and, when there is one, the
// value in the value colour, cut where the row ends.
void putMenuValue(char letter, const char* value) {
    const int row = menuTopRow + 1 + itemOf(letter);
    const int column = valueColumn(letter);
    setCursor(column, row);
    putBlanks(textColumns - column);
    if (value == nullptr) return;
    setCursor(column, row);
    putText(": ");
    putTextField(value, textColumns - column - 2, valueColour);
}

}  // namespace

void refreshDefaultTitle(ScreenInputs& screen) {
    if (screen.titleIsDefault == 1) std::snprintf(screen.title, sizeof screen.title, "%s", defaultTitle());
}

void drawTitleLine(const ScreenInputs& screen) {
    setCursor(0, 0);
    putBlanks(panelColumn);
    setCursor(0, 0);
    // The title may lack its zero byte (a loaded file); it never reaches
    // into the panel.
    putTextField(screen.title, panelColumn, consoleState.textColour);
}

void drawScreenNumber(int number) {
    setCursor(panelColumn, 0);
    putBlanks(panelWidth);
    setCursor(panelColumn + 2, 0);
    putText(message(Msg::screenNo));
    char text[8];
    std::snprintf(text, sizeof text, "%d", number);
    putColoured(text, valueColour);
    std::snprintf(text, sizeof text, "%d", screenCount);
    putText(message(Msg::ofWord));
    putText(text);
}

void drawMenu() {
    for (int k = 0; k < helpItem; ++k) {
        const int row = menuTopRow + 1 + k;
        setCursor(panelColumn, row);
        putBlanks(panelWidth);
        setCursor(panelColumn, row);
        putItemLetter(k);
        putText(message(menuNamesFirst + k));
    }
    // 'R' shares the last row with 'Q', six columns after its name; its
    // name, Help, is one entry further on.
    setCursor(panelColumn + static_cast<int>(std::strlen(message(Msg::menuQuit))) + 6, lastMenuRow);
    putItemLetter(helpItem);
    putText(message(Msg::menuHelp));
}

void drawPanelValues(const ScreenInputs& screen) {
    const Calendar calendar = screen.calendar;
    putMenuValue('A', calendar == Calendar::gregorian ? message(Msg::gregorian)
                      : calendar == Calendar::julian ? message(Msg::julian)
                                                      : "");

    if (screen.zeroDate.valid == 1) {
        char date[96];
        putMenuValue('B', dateText(date, "", screen.zeroDate, program.settings));
    } else {
        putMenuValue('B', nullptr);
    }

    const int set = screen.numberSet;
    putMenuValue('D', set >= 0 && set < numberSets ? message(numberSetNamesFirst + set) : "");
    putMenuValue('H', message(screen.graphType != 0 ? Msg::upwardWord : Msg::downwardWord));

    char factor[8];
    std::snprintf(factor, sizeof factor, "%u", static_cast<unsigned>(screen.waveFactor));
    putMenuValue('O', factor);
    putMenuValue('P', message(program.settings.dateFormat == 'A' ? Msg::formatUS : Msg::formatUK));
}
