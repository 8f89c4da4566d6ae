// The move of the current screen to one resonance point: the dialog, the
// major move (the same curve under axes labelled for the new scale) and the
// trigrammatic move (the wave graphed anew at the new target). A move is
// worked out on program.work.resonanceMove and copied over the screen only
// when it is accepted.
#include <cstdlib>
#include <initializer_list>

#include "calendar/strings.h"
#include "calendar/text.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "display/graph_command.h"
#include "display/panel.h"
#include "display/panel_lines.h"
#include "model/messages.h"
#include "model/screen_graph.h"
#include "model/state.h"
#include "resonance/resonance.h"
#include "resonance/shifts.h"
#include "wave/sampling.h"

namespace {

struct RefusalMessage {
    MoveRefusal refusal;
    Msg text;
};

// MoveRefusal::none has no row here, so showResonanceError shows nothing and waits for no key when
// given it. A new refusal needs a row, or it would pass silently.
constexpr RefusalMessage refusalMessages[] = {
    {MoveRefusal::timespanTooLarge, Msg::newTimespanTooLarge},
    {MoveRefusal::timespanTooSmall, Msg::newTimespanTooSmall},
    {MoveRefusal::targetTooEarly, Msg::newTargetTooEarly},
    {MoveRefusal::leftDateTooEarly, Msg::newLeftDateTooEarly},
    {MoveRefusal::notAnOrdinal, Msg::onlyOrdinalsPermitted},
    {MoveRefusal::targetAfterZero, Msg::targetDateLaterThanZero},
};

// A question on the cleared status row, answered by one of the keys.
int16_t ask(const char* question, const char* choices, std::initializer_list<int16_t> keys) {
    clearRow(statusRow);
    putText(question);
    putText(choices);
    // The span borrows the list's array, which lives only until the caller's full expression ends.
    return askKey(std::span(keys.begin(), keys.size()));
}

}  // namespace

void showResonanceError(MoveRefusal refusal) {
    for (const RefusalMessage& entry : refusalMessages) {
        if (entry.refusal != refusal) continue;
        clearRow(statusRow);
        putText(message(entry.text));
        longBeep();
        putText("  ");
        putText(message(Msg::pleasePressAKey));
        waitAnyKey();
    }
}

void moveMajorResonance(bool higher, int n) {
    Screen& work = program.work.resonanceMove;
    const MoveRefusal refusal = scaleByWaveFactor(work, higher, n);
    if (refusal != MoveRefusal::none) {
        showResonanceError(refusal);
        return;
    }
    Screen& screen = currentRecord();
    screen = work;
    // One wave factor up or down the wave has the same shape: the curve
    // stays, and the graph counts as made from the moved span, with its axis
    // numbers scaled. The values sampled belong to the span left behind.
    recordGraphMade(screen);
    rescaleAxisNumbers(screen, higher, n);

    clearAxisLabels();
    chooseYDecimals(screen.graph, screen.graph.yTickValues[yTickCount - 1]);
    chooseXAxisUnit(screen);
    formatAllTickLabels(screen.graph, screen.calendar);
    drawDataTable(screen, currentPowers());
    if (!timespanText(screen.timespan, screen.calendar)) screen.timespan = -1.0;
    drawXAxisCaption(screen.graph);
    drawAllTickLabels(screen.graph);
    drawYLabels(screen);
}

void moveTrigrammaticResonance(bool higher, int k, int n) {
    Screen& work = program.work.resonanceMove;
    const double yaoStep = program.powersTable.powers[program.slots.currentScreen][k];
    const MoveRefusal refusal = shiftByTrigramSteps(work, higher, yaoStep, n);
    if (refusal != MoveRefusal::none) {
        showResonanceError(refusal);
        return;
    }
    clearGraphArea();
    currentRecord() = work;
    drawDataTable(currentRecord(), currentPowers());
    graphCommand();
}

void moveToResonance() {
    const int16_t direction = ask(message(Msg::higherOrLower), message(Msg::choicesHL), {'H', 'L', key::enter});
    if (direction == key::enter) return;
    const int16_t kind = ask(message(Msg::majorOrTrigrammatic), message(Msg::choicesMT), {'M', 'T', key::enter});
    if (kind == key::enter) return;
    int level = 0;
    if (kind == 'T') {
        const int16_t cycle = ask(message(Msg::whichCycle), "", {key::enter, '1', '2', '3', '4'});
        if (cycle == key::enter) return;
        level = cycle - '0';
    }

    clearRow(statusRow);
    putText(message(Msg::whichPoint));
    char typed[3] = {};
    editLine(typed, 2);
    trimTrailingBlanks(typed);
    const long n = std::strtol(typed, nullptr, 10);
    if (n < 0) {
        showResonanceError(MoveRefusal::notAnOrdinal);
        return;
    }
    if (n == 0) return;

    program.work.resonanceMove = currentRecord();
    const bool higher = direction == 'H';
    if (kind == 'M') moveMajorResonance(higher, static_cast<int>(n));
    else moveTrigrammaticResonance(higher, level, static_cast<int>(n));
}
