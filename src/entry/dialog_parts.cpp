#include "entry/dialog_parts.h"

#include "console/console.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "model/messages.h"
#include "model/state.h"
#include "wave/sampling.h"

void statusError(const char* text) {
    clearRow(statusRow);
    longBeep();
    putText(text);
    waitAnyKey();
}

void statusErrorPleasePress(const char* text) {
    clearRow(statusRow);
    putText(text);
    putText("  ");
    putText(message(Msg::pleasePressAKey));
    longBeep();
    waitAnyKey();
}

void resampleGraph() {
    clearGraphArea();
    clearAxisLabels();
    sampleWave(true);
    currentRecord().graphDrawn = 1;
    program.run.redrawGraph = 1;
}

void resampleGraphErasingOldCurve() {
    screenSlot(0) = currentRecord();
    clearAxisLabels();
    sampleWave(true);
    currentRecord().graphDrawn = 1;
    program.run.redrawGraph = 1;
    plotGraph(0);
}

void finishDateChange() {
    ScreenRecord& screen = currentRecord();
    if (screen.timespan > 0) setGraphSpan(program.slots.currentScreen);
    screen.graphDrawn = 0;
    program.columns.columnValuesCurrent = 0;
    program.run.redrawPanel = 1;
}
