// The jump to the largest ('+') or smallest ('-') value of the graph: the
// target moves to the first column, from the left, that holds it, so that
// of equal extremes the leftmost wins.
#include "calendar/day_numbers.h"
#include "console/console.h"
#include "console/keys.h"
#include "display/graph.h"
#include "display/graph_command.h"
#include "display/navigation.h"
#include "display/panel.h"
#include "display/zoom_steps.h"
#include "model/state.h"
#include "wave/sampling.h"

Redraw jumpToExtreme(int16_t keyCode) {
    const SampledGraph& sampled = program.sampled;
    if (!sampledValuesCurrent()) {
        sampleWithPause();
        drawKeyHelp(currentRecord());
    }
    Screen& screen = currentRecord();
    const double step = columnStep(screen);
    if (step == -1.0) {
        longBeep();
        return redrawNothing;
    }
    const double extreme = keyCode == key::plus ? sampled.valueMax : sampled.valueMin;
    const int column = firstColumnWithValue(sampled.columnValues, graphWidth, extreme);
    if (column < 0) {
        longBeep();
        return redrawNothing;
    }

    eraseTargetMarker(screen);
    screen.targetColumn = static_cast<int16_t>(column);
    drawTargetMarker(screen);
    screen.targetDate.dayNumber = screen.graph.startDate.dayNumber + column * step;
    screen.targetDate = dateFromDayNumber(screen.targetDate.dayNumber, screen.calendar);
    drawTargetLine(screen, currentPowers());
    return redrawNothing;
}
