// The twelve screens: switching to another, copying the current one over
// another, listing which have a target date, and clearing the current one.
// Screens always move whole; a screen's powers row follows its wave factor.
#include "screens/screen_ops.h"

#include <cstdlib>
#include <cstring>

#include "console/console.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "display/graph_command.h"
#include "display/year_lengths.h"
#include "model/messages.h"
#include "model/screen_graph.h"
#include "model/state.h"
#include "wave/wave.h"

namespace {

bool hasTargetDate(const Screen& screen) { return screen.targetDate.valid != 0; }

}  // namespace

Redraw switchScreen() {
    const int requested = program.slots.requestedScreen;
    if (requested < 1 || requested > screenCount) return redrawNothing;
    if (graphIsCurrent(currentRecord())) clearGraphArea();
    else eraseTargetMarker(currentRecord());
    program.slots.currentScreen = static_cast<int16_t>(requested);
    setYearLengths(requested);
    // A screen that cannot be graphed simply shows no graph: its faults are
    // reported when the user asks for the graph.
    if (validateScreen(currentRecord()) == Validation::ok && !graphIsCurrent(currentRecord())) sampleWave();
    return redrawEverything;
}

void showScreensWithTarget() {
    putText(message(Msg::screensWithTarget));
    int withTarget = 0;
    for (int slot = 1; slot <= screenCount; ++slot) withTarget += hasTargetDate(screenSlot(slot));
    if (withTarget == screenCount) {
        putText(message(Msg::allScreens));
        return;
    }
    if (withTarget == 0) {
        putText(message(Msg::noScreens));
        return;
    }
    for (int slot = 1; slot <= screenCount; ++slot)
        if (hasTargetDate(screenSlot(slot))) printText("%d,", slot);
    // Back over the last comma.
    putText("\b. ");
}

Redraw copyScreen() {
    clearRow(statusRow);
    showScreensWithTarget();
    putText(message(Msg::copyToWhichScreen));
    char typed[3] = {};
    editLine(typed, 2);
    const long destination = std::strtol(typed, nullptr, 10);
    const int current = program.slots.currentScreen;
    if (destination < 1 || destination > screenCount || destination == current) {
        longBeep();
        return redrawNothing;
    }
    const int slot = static_cast<int>(destination);
    if (hasTargetDate(screenSlot(slot))) {
        clearRow(statusRow);
        printText(message(Msg::overwriteScreen), slot);
        if (askYesNo('N') != 'Y') return redrawNothing;
    }
    const bool valuesCurrent = sampledValuesCurrent();
    screenSlot(slot) = screenSlot(current);
    program.slots.currentScreen = static_cast<int16_t>(slot);
    // The copy has the graph of the screen copied, and its sampled values.
    if (valuesCurrent) recordSampledValues();
    fillPowers(program.powersTable.powers[slot], screenSlot(slot).waveFactor);
    return redrawPanelOnly;
}

namespace {

Redraw clearScreenData(bool ask) {
    Screen& screen = currentRecord();
    bool targetGoes = true;
    if (ask && hasTargetDate(screen)) {
        clearRow(statusRow);
        putText(message(Msg::removeTargetToo));
        targetGoes = askYesNo('N') == 'Y';
    }
    clearGraphArea();
    screen.graph.startDate.valid = 0;
    screen.graph.endDate.valid = 0;
    screen.timespan = -1.0;
    dropGraph(screen);
    if (targetGoes) {
        screen.targetDate.valid = 0;
        screen.targetColumn = graphWidth / 2;
    }
    screen.commandCount = 1;
    screen.titleIsDefault = 1;
    return redrawPanelOnly;
}

}  // namespace

Redraw removeScreen() { return clearScreenData(true); }

Redraw removeScreenAndTarget() { return clearScreenData(false); }
