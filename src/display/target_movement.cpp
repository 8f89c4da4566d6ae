// Moving the target along the graph. The target date moves by adding or
// subtracting the days of the columns passed (so that it can lie between
// two columns' moments after a change of span), except at the two edges,
// where it becomes the start or the end date. At an edge of a drawn graph
// Left and Right offer the segment before or after it instead, one whole
// timespan away.
#include "calendar/day_numbers.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "display/graph_command.h"
#include "display/graph_area.h"
#include "display/navigation.h"
#include "display/panel.h"
#include "display/zoom_steps.h"
#include "model/messages.h"
#include "model/screen_graph.h"
#include "model/state.h"
#include "wave/sampling.h"

namespace {

constexpr int tick = charWidth;  // Ctrl moves from tick to tick

void moveDays(Screen& screen, double days) {
    screen.targetDate.dayNumber += days;
    screen.targetDate = dateFromDayNumber(screen.targetDate.dayNumber, screen.calendar);
}

// The segment one timespan before (direction -1) or after (+1) the current
// one, placed on a copy of the screen; asked whether to show it, it becomes
// the screen.
void offerSegment(int direction) {
    Screen& current = currentRecord();
    Screen next = current;
    moveDays(next, direction * next.timespan);
    if (direction > 0 && next.targetDate.dayNumber > next.zeroDate.dayNumber) {
        longBeep();
        return;
    }
    setGraphSpan(next);
    if (direction < 0 && next.graph.startDate.year < earliestGraphYear) {
        longBeep();
        return;
    }
    clearRow(statusRow);
    putText(message(direction < 0 ? Msg::displayPriorSegmentOfWave : Msg::displayNextSegmentOfWave));
    if (askYesNo('N') == 'Y') {
        clearGraphArea();
        current = next;
        drawPanel();
        graphCommand();
    }
}

void placeMarker(Screen& screen, int column) {
    eraseTargetMarker(screen);
    screen.targetColumn = static_cast<int16_t>(column);
    drawTargetMarker(screen);
}

void moveTowardsStart(int16_t keyCode) {
    Screen& screen = currentRecord();
    const int t = targetGraphColumn(screen);
    if (t == 0) {
        if (!graphIsCurrent(screen) || keyCode == key::home) longBeep();
        else offerSegment(-1);
        return;
    }
    const int columns = keyCode == key::left ? 1 : keyCode == key::ctrlLeft ? (t < tick ? t : tick) : t;
    placeMarker(screen, t - columns);

    const double step = columnStep(screen);
    if (step == -1.0) return;
    if (screen.targetColumn == 0) screen.targetDate = screen.graph.startDate;
    else moveDays(screen, -(keyCode == key::left ? 1 : tick) * step);
    drawTargetLine(screen, currentPowers());
}

void moveTowardsEnd(int16_t keyCode) {
    Screen& screen = currentRecord();
    const int t = targetGraphColumn(screen);
    if (t == lastGraphColumn) {
        if (!graphIsCurrent(screen) || keyCode == key::end) longBeep();
        else offerSegment(+1);
        return;
    }
    const int to = keyCode == key::right ? t + 1
                   : keyCode == key::ctrlRight ? (t <= lastGraphColumn - tick ? t + tick : lastGraphColumn)
                                               : lastGraphColumn;
    const double step = columnStep(screen);
    if (step == -1.0) {
        placeMarker(screen, to);
        return;
    }

    // The target may not pass the zero date.
    const double zero = screen.zeroDate.dayNumber;
    const bool passesZero = keyCode == key::right       ? screen.targetDate.dayNumber + step > zero
                            : keyCode == key::ctrlRight ? screen.targetDate.dayNumber + tick * step > zero
                                                        : screen.graph.endDate.dayNumber > zero;
    if (passesZero) {
        longBeep();
        return;
    }
    placeMarker(screen, to);
    if (screen.targetColumn == lastGraphColumn) screen.targetDate = screen.graph.endDate;
    else moveDays(screen, (keyCode == key::right ? 1 : tick) * step);
    drawTargetLine(screen, currentPowers());
}

}  // namespace

Redraw moveTarget(int16_t keyCode) {
    if (keyCode == key::left || keyCode == key::ctrlLeft || keyCode == key::home) moveTowardsStart(keyCode);
    else if (keyCode == key::right || keyCode == key::ctrlRight || keyCode == key::end) moveTowardsEnd(keyCode);
    return redrawNothing;
}
