#include "entry/dialog_parts.h"

#include "console/console.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "display/graph_area.h"
#include "display/graph_command.h"
#include "model/messages.h"
#include "model/screen_graph.h"
#include "model/state.h"

Redraw resampleGraph() {
    clearGraphArea();
    clearAxisLabels();
    sampleWave();
    return redrawGraphOnly;
}

Redraw resampleGraphErasingOldCurve() {
    Screen& drawn = program.work.drawnCurve;
    drawn = currentRecord();
    clearAxisLabels();
    sampleWave();
    eraseCurve(drawn.graph, currentRecord());
    return redrawGraphOnly;
}

Redraw finishDateChange() {
    Screen& screen = currentRecord();
    if (screen.timespan > 0) setGraphSpan(screen);
    // A new target date or timespan clears the graph, even one that places
    // the span where it was: it is drawn again on the user's word.
    dropGraph(screen);
    return redrawPanelOnly;
}
