// The number-set command: the choice of the current screen's set, with
// Enter for the next set in turn, and the display of all four sets.
#include <cstdio>

#include "console/console.h"
#include "console/keys.h"
#include "console/prompts.h"
#include "display/number_set_pages.h"
#include "display/panel.h"
#include "entry/dialog_parts.h"
#include "entry/entry.h"
#include "model/messages.h"
#include "model/screen_graph.h"
#include "model/state.h"
#include "wave/number_sets.h"

Redraw selectNumberSet() {
    clearRow(statusRow);
    Screen& screen = currentRecord();
    const int present = screen.numberSet;
    // The next set in turn; a set number no set has (a damaged file) offers
    // the first.
    const int next = present >= 0 && present < numberSetCount - 1 ? present + 1 : 0;
    printText(message(Msg::numberSetPrompt), numberSetName(0), numberSetName(1), numberSetName(2), numberSetName(3),
              next + 1);
    const int16_t keys[] = {'1', '2', '3', '4', 'D', key::enter, key::escape};
    const int16_t answer = askKey(keys);
    if (answer == key::escape) return redrawNothing;
    if (answer == 'D') return showNumberSets();
    const int chosen = answer == key::enter ? next : answer - '1';
    if (chosen == present) return redrawNothing;

    const bool graphed = graphIsCurrent(screen);
    screen.numberSet = static_cast<int16_t>(chosen);
    drawPanelValues(screen);
    // The data table's wave values are those of the set: without a graph
    // too, the panel is drawn again so that none of the old set stays.
    Redraw redraw = redrawPanelOnly;
    if (graphed) {
        redraw |= resampleGraph();
        clearRow(statusRow);
    }
    return redraw;
}
