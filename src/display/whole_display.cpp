// The whole display drawn again after a full-screen view, and screen 12's
// data table drawn again once its graph's unit is known.
#include <cstdio>

#include "console/console.h"
#include "display/graph.h"
#include "display/panel.h"
#include "model/state.h"

Redraw redrawAll() {
    setVideoMode(textMode);
    setVideoMode(graphicsMode);
    setCursor(0, 0);
    // A title read from a file may lack its zero byte: no more than the
    // field itself is written, or the bytes after it would fill the display.
    char title[sizeof Screen::title + 1];
    std::snprintf(title, sizeof title, "%.*s", static_cast<int>(sizeof Screen::title), currentRecord().title);
    putText(title);
    drawMenu();
    drawAxes();
    return redrawEverything;
}

void redrawDataTableForFineUnits() {
    // Screen 12's table is drawn again when its graph runs in hours or
    // minutes after the year 999: the first drawing came before the graph's
    // unit was known.
    const Screen& present = screenSlot(12);
    if (present.graph.endDate.year > 999.0 && present.graph.xAxisUnit > 5) drawDataTable(currentRecord(), currentPowers());
}
