// The current screen's graph made by makeGraph: kept in the screen, its
// values in the program's sampled graph, then drawn.
#include "display/graph_command.h"

#include <cstdio>

#include "console/console.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "display/panel.h"
#include "model/layout.h"
#include "model/messages.h"
#include "model/screen_graph.h"
#include "model/state.h"
#include "wave/graph_making.h"
#include "wave/wave.h"

namespace {

static_assert(sizeof(PowersTable::powers[0]) / sizeof(double) == powersPerRow, "one row of 20 powers per slot");
static_assert(sizeof(WorkScreens::candidatePowers) / sizeof(double) == powersPerRow, "a row of 20 powers for the candidate");

// The minimum timespan is 92 minutes, less than a day: its message names
// the minutes.
constexpr int minTimespanMinutes = static_cast<int>(minTimespan * 1440 + 0.5);
static_assert(minTimespanMinutes == 92);

const char* validationText(Validation code) {
    switch (code) {
        case Validation::ok: return nullptr;
        case Validation::calendarNotSpecified: return message(Msg::calendarNotSpecified);
        case Validation::zeroDateNotValid: return message(Msg::zeroDateNotValid);
        case Validation::targetDateNotValid: return message(Msg::targetDateIsNotValid);
        case Validation::targetAfterZeroDate: return message(Msg::targetDateLaterThanZero);
        case Validation::timespanNotSpecified: return message(Msg::timespanNotSpecified);
        case Validation::timespanInvalid: return message(Msg::timespanInvalid);
        case Validation::timespanTooShort: return message(Msg::timespanLessThanMinutes);
        case Validation::startDateNotValid: return message(Msg::startDateNotValid);
        case Validation::endDateNotValid: return message(Msg::endDateNotValid);
        case Validation::startDateTooEarly: return message(Msg::startDateTooEarly);
    }
    return nullptr;
}

// The sampler fills the program's one sampled graph; the screen keeps the
// graph in display form (rows, ticks, unit, and with the labels the y axis).
void sampleCurrentScreen(bool withLabels, const ColumnDone& whileSampling) {
    const int slot = program.slots.currentScreen;
    Screen& screen = currentRecord();
    forgetSampledValues();

    SampledGraph& values = program.sampled;
    const ColumnDone marks = [&whileSampling](int column) {
        progressMark(column);
        if (whileSampling) {
            drawDueMark();
            whileSampling(column);
        }
    };
    makeGraph(screen, program.powersTable.powers[slot], values,
              withLabels ? GraphParts::rowsTicksScale : GraphParts::rowsAndTicks, withLabels ? ColumnDone() : marks);
    drawDueMark();

    if (withLabels) {
        drawXAxisCaption(screen.graph);
        // Every label is formatted; only the ticks with a value show theirs.
        for (int n = 0; n < xTickCount; ++n) {
            formatTickLabel(screen.graph, screen.calendar, n);
            if (values.hasValue[n * charWidth]) drawTickLabel(screen.graph, n);
        }
        drawYLabels(screen);
    }
    recordSampledValues();
}

}  // namespace

// The marks alternate in the cell at the cursor, so that it flickers while
// the columns are sampled; only the mark of the last column before a frame
// is shown is ever drawn.
void progressMark(int column) { putProgressMark(column % 2 == 0 ? '*' : '+'); }

void sampleWave() { sampleCurrentScreen(true, nullptr); }

void sampleWaveWithoutLabels() { sampleCurrentScreen(false, nullptr); }

void graphCommand() {
    const Validation code = validateScreen(currentRecord());
    if (code != Validation::ok) {
        reportValidationError(code);
        return;
    }
    sampleWave();
    plotGraph(currentRecord());
}

Redraw graphTheWave() {
    if (graphIsCurrent(currentRecord())) clearGraphArea();
    eraseTargetMarker(currentRecord());
    graphCommand();
    redrawDataTableForFineUnits();
    return redrawNothing;
}

void sampleWithPause(const ColumnDone& whileSampling) {
    clearRow(statusRow);
    putCentred(message(Msg::briefPause), statusRow);
    sampleCurrentScreen(false, whileSampling);
    clearRow(statusRow);
}

void reportValidationError(Validation code) {
    const char* format = validationText(code);
    if (format == nullptr) return;
    // Only the timespan's message has a number to fill in; the others have
    // no conversion and print as they stand.
    char text[textColumns + 1];
    std::snprintf(text, sizeof text, format, minTimespanMinutes);
    statusErrorPleasePress(text);
}
