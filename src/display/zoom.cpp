// Zooming towards the target (approach, Up) or away from it (recession,
// Down). The user chooses one step or a continuous zoom and a factor; a
// continuous approach whose target stands on the largest or smallest value
// may seek instead: the factor is then fixed and the target follows the
// extreme from step to step.
//
// A continuous zoom draws only the curve and the marker between steps and
// the axis labels once at the end. After every step it pauses, so that the
// steps can be watched and Escape pressed; Escape, during a step or its
// pause, ends the zoom with the last completed step. Before each step the
// screen is kept in program.work.zoomUndo, which is what a stopped step returns
// to; program.work.drawnCurve keeps the curve on the display, from which it
// is erased.
#include <cstdio>

#include "calendar/day_numbers.h"
#include "calendar/year_lengths.h"
#include "console/console.h"
#include "console/host.h"
#include "console/keys.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "display/graph_area.h"
#include "display/graph_command.h"
#include "display/navigation.h"
#include "display/panel.h"
#include "display/panel_lines.h"
#include "display/zoom_steps.h"
#include "model/messages.h"
#include "model/state.h"
#include "wave/sampling.h"

namespace {

constexpr int zoomLineRow = statusRow - 1;  // 19
constexpr int factorLength = 9;

struct Zoom {
    bool approach = true;
    bool seeking = false;
    bool seekMaximum = true;
    double factor = 0.0;
    double timespan = 0.0;  // of the next step
    double longest = 0.0;
};

// Written where the status row stands: after "Zoom:  " when a continuous
// zoom was chosen, at its start otherwise (the row was just cleared).
void notice(Msg text, bool beep) {
    if (beep) longBeep();
    putText(message(text));
    waitAnyKey();
}

// The target onto the first column of the extreme sought.
void followExtreme(const Zoom& zoom) {
    Screen& screen = currentRecord();
    const SampledGraph& sampled = program.sampled;
    const double extreme = zoom.seekMaximum ? sampled.valueMax : sampled.valueMin;
    const int column = firstColumnWithValue(sampled.columnValues, graphWidth, extreme);
    if (column < 0) return;
    screen.targetDate.dayNumber = screen.graph.startDate.dayNumber + column * columnStep(screen);
    screen.targetColumn = static_cast<int16_t>(column);
    screen.targetDate = dateFromDayNumber(screen.targetDate.dayNumber, screen.calendar);
}

// The span of the next step on the current screen; false when a recession
// would start the graph too early, the screen then unchanged. The drawn
// curve keeps the screen as it was.
bool setStepSpan(const Zoom& zoom) {
    Screen& current = currentRecord();
    program.work.drawnCurve = current;
    if (zoom.approach) {
        current.timespan = zoom.timespan;
        setGraphSpan(current);
        return true;
    }
    // The trial is the kept screen with the new span: its rows stay those
    // of the curve on the display.
    Screen& trial = program.work.zoomTrial;
    trial = program.work.drawnCurve;
    trial.timespan = zoom.timespan;
    setGraphSpan(trial);
    if (trial.graph.startDate.year < earliestGraphYear) return false;
    current = trial;
    return true;
}

void singleStep(const Zoom& zoom) {
    if (!setStepSpan(zoom)) {
        notice(Msg::startTooEarlyPressAKey, false);
        return;
    }
    Screen& screen = currentRecord();
    clearGraphArea();
    drawPanel();
    // Always within range here: the zoom keeps the timespan between its limits.
    timespanText(screen.timespan, screen.calendar);
    graphCommand();
}

// The pause after a step; true when Escape was typed during it or is
// waiting from before it.
bool pauseSeesEscape() {
    pauseFor(zoomPauseMilliseconds);
    while (keyWaiting()) {
        if (getKey() == key::escape) return true;
    }
    return false;
}

// One step: true when it was completed and shown, false when Escape
// stopped it (the screen then back as before the step) or the recession
// reached the earliest start.
bool zoomStep(const Zoom& zoom, int dotColour) {
    Screen& current = currentRecord();
    program.work.zoomUndo = current;
    if (!setStepSpan(zoom)) return false;
    if (!zoomResample(dotColour)) {
        current = program.work.zoomUndo;
        return false;
    }
    eraseCurve(program.work.drawnCurve.graph, current);
    timespanText(current.timespan, current.calendar);
    if (zoom.seeking) followExtreme(zoom);
    drawPanel();
    plotGraph(current);
    return true;
}

// True when the last step reached the limit of the timespan; else the
// timespan of the next step.
bool reachedLimit(Zoom& zoom) {
    if (zoom.approach) {
        if (zoom.timespan == minTimespan) return true;
        zoom.timespan = approachedTimespan(zoom.timespan, zoom.factor);
        return false;
    }
    if (zoom.timespan > zoom.longest - 1.0) return true;
    zoom.timespan = recededTimespan(zoom.timespan, zoom.factor, zoom.longest);
    return false;
}

void continuousZoom(Zoom zoom) {
    clearAxisLabels();
    const ZoomKind kind = !zoom.seeking    ? (zoom.approach ? ZoomKind::approach : ZoomKind::recession)
                          : zoom.seekMaximum ? ZoomKind::seekMaximum
                                             : ZoomKind::seekMinimum;
    char line[textColumns];
    zoomLineText(kind, zoom.factor, line, sizeof line);
    setCursor(0, zoomLineRow);
    putText(line);

    int dotColour = curveColour;
    bool stepInProgress = false;
    try {
        for (;;) {
            stepInProgress = true;
            const bool completed = zoomStep(zoom, dotColour);
            stepInProgress = false;
            if (!completed) break;
            dotColour = dotColour == curveColour ? 0 : curveColour;
            if (pauseSeesEscape() || reachedLimit(zoom)) break;
        }
    } catch (const QuitRequested&) {
        // The window closed: what is saved is the last completed step.
        if (stepInProgress) currentRecord() = program.work.zoomUndo;
        throw;
    }

    eraseTargetMarker(currentRecord());
    eraseZoomDots();
    clearRow(zoomLineRow);
    drawPanel();
    sampleWave();
    drawTargetMarker(currentRecord());
}

// Asks whether to seek when a continuous approach starts on an extreme of
// this screen's graph. The sampled values are used when they are this
// screen's; otherwise (after a redraw or a switch of screen they may be
// another screen's) the graph is sampled here first, nothing stored in the
// screen, so that the question never depends on another screen's values.
void offerSeek(Zoom& zoom) {
    const Screen& screen = currentRecord();
    const int t = screen.targetColumn;
    if (t <= 0 || t >= lastGraphColumn) return;
    SampledGraph& sampled = program.sampled;
    if (!sampledValuesCurrent()) {
        // The values sampled over are no longer those their origin names;
        // the next command that needs them samples again, as after a redraw.
        forgetSampledValues();
        sampleGraph(screen, program.powersTable.powers[program.slots.currentScreen], sampled);
    }
    const double value = sampled.columnValues[t];
    if (value != sampled.valueMax && value != sampled.valueMin) return;
    zoom.seekMaximum = value == sampled.valueMax;
    putText(message(zoom.seekMaximum ? Msg::seekMaximum : Msg::seekMinimum));
    if (askYesNo(0) == 'Y') {
        zoom.seeking = true;
        zoom.factor = program.settings.zoomFactor;
    } else {
        putText("N  ");
    }
}

}  // namespace

Redraw zoomCommand(int16_t keyCode) {
    const Screen& screen = currentRecord();
    Zoom zoom;
    zoom.approach = keyCode == key::up;
    zoom.longest = longestTimespan(daysPerYear(screen.calendar));
    const double timespan = screen.timespan;

    clearRow(statusRow);
    putText(message(Msg::zoomQuestion));
    const bool continuous = askYesNo('N') == 'Y';
    clearRow(statusRow);
    if (continuous) putText(message(Msg::zoomLabel));

    if (zoom.approach) {
        if (timespan == minTimespan) {
            notice(Msg::timespanIsMinimum, true);
            return redrawNothing;
        }
        if (continuous) offerSeek(zoom);
        if (!zoom.seeking) putText(message(Msg::approachFactorPrompt));
    } else {
        if (timespan == zoom.longest) {
            notice(Msg::timespanIsMaximum, true);
            return redrawNothing;
        }
        putText(message(Msg::recessionFactorPrompt));
    }
    if (!zoom.seeking) {
        char answer[factorLength + 1];
        editLine(answer, factorLength);
        if (!readZoomFactor(answer, zoom.factor)) return redrawNothing;
    }

    clearRow(statusRow);
    zoom.timespan = zoom.approach ? approachedTimespan(timespan, zoom.factor)
                                  : recededTimespan(timespan, zoom.factor, zoom.longest);
    if (continuous) continuousZoom(zoom);
    else singleStep(zoom);
    return redrawNothing;
}
