// Validation, span and sampling of one screen's graph.
//
// validateScreen runs its checks in a fixed order and gives the first that
// fails. setGraphSpan lays the timespan over the 369 pixel columns so that
// the target date falls on targetColumn. sampleWave then, column by column
// from the left, takes the days x from the column's moment to the zero date
// and evaluates the wave there (columns after the zero date get no value),
// writing each eighth column's date and x label as it goes; at the end it
// sets the y scale from the smallest and largest values and turns every
// value into a pixel row between graphBaseY (smallest) and graphBaseY -
// graphHeight (largest).
#include "wave/sampling.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "calendar/day_numbers.h"
#include "console/console.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "model/layout.h"
#include "model/state.h"
#include "wave/wave.h"

namespace {

constexpr int lastColumn = graphWidth - 1;        // 368
constexpr int graphTopY = graphBaseY - graphHeight;  // 20: the row of the largest value
constexpr double earliestStartYear = -7.0e9;
constexpr double noValue = -1.0;

struct ValidationMessage {
    int16_t code;
    const char* text;
};

// The minimum timespan is 92 minutes, which "%d days" cannot say truly, so
// its message names the minutes.
constexpr int minTimespanMinutes = static_cast<int>(minTimespan * 1440 + 0.5);
static_assert(minTimespanMinutes == 92);

constexpr ValidationMessage validationMessages[] = {
    {validation::calendarNotSpecified, "Calendar not specified."},
    {validation::zeroDateNotValid, "Zero date not valid."},
    {validation::targetDateNotValid, "Target date is not valid."},
    {validation::targetAfterZeroDate, "Target date is later than zero date."},
    {validation::timespanNotSpecified, "Timespan not specified."},
    {validation::timespanInvalid, "Timespan invalid."},
    {validation::timespanTooShort, "Timespan is less than %d minutes."},
    {validation::startDateNotValid, "Start date not valid."},
    {validation::endDateNotValid, "End date not valid."},
    {validation::startDateTooEarly, "Start date too early."},
};
static_assert(std::size(validationMessages) == 10);

// A date counts only while its flag says so and its numbers are numbers: a
// loaded file can hold anything in a record marked valid.
bool usable(const DateRecord& date) {
    return date.valid == 1 && std::isfinite(date.dayNumber) && std::isfinite(date.year);
}

bool slotInRange(int slot) { return slot >= 0 && slot < slotCount; }

// Far from day 0 the day numbers carry rounding errors larger than 1e-11, so
// the column at the zero date would come out a hair after it and lose its
// value. The tolerance follows the size of the numbers the x is made from.
double zeroTolerance(const ScreenRecord& screen) {
    const double magnitude = std::max({std::fabs(screen.zeroDate.dayNumber),
                                       std::fabs(screen.startDate.dayNumber), std::fabs(screen.timespan)});
    return std::max(1e-11, 1e-15 * magnitude);
}

// The pixel row of a value: the smallest on graphBaseY, the largest on
// graphTopY. The product can round up by one past the top, and with all
// values equal there is no scale at all: the curve then lies on the axis.
int16_t rowOfValue(double value, const SampledColumns& columns) {
    if (!(columns.valueRange > 0.0)) return graphBaseY;
    const double row = std::trunc(graphBaseY - (value - columns.valueMin) * graphHeight / columns.valueRange);
    if (!(row <= graphBaseY)) return graphBaseY;
    if (row < graphTopY) return graphTopY;
    return static_cast<int16_t>(row);
}

}  // namespace

int16_t validateScreen() {
    const ScreenRecord& screen = currentRecord();
    if (screen.calendar != 'G' && screen.calendar != 'J') return validation::calendarNotSpecified;
    if (!usable(screen.zeroDate)) return validation::zeroDateNotValid;
    if (!usable(screen.targetDate)) return validation::targetDateNotValid;
    if (screen.targetDate.dayNumber > screen.zeroDate.dayNumber) return validation::targetAfterZeroDate;
    if (screen.timespan == -1.0) return validation::timespanNotSpecified;
    if (!(screen.timespan > 0.0) || !std::isfinite(screen.timespan)) return validation::timespanInvalid;
    if (screen.timespan < minTimespan) return validation::timespanTooShort;
    if (!usable(screen.startDate)) return validation::startDateNotValid;
    if (!usable(screen.endDate)) return validation::endDateNotValid;
    if (screen.startDate.year < earliestStartYear) return validation::startDateTooEarly;
    return validation::ok;
}

void reportValidationError(int16_t code) {
    const ValidationMessage* entry = nullptr;
    for (const ValidationMessage& candidate : validationMessages) {
        if (candidate.code == code) entry = &candidate;
    }
    if (entry == nullptr) return;

    // Only the timespan's message has a number to fill in; the others have
    // no conversion and print as they stand.
    char text[textColumns + 1];
    std::snprintf(text, sizeof text, entry->text, minTimespanMinutes);
    clearRow(statusRow);
    putText(text);
    putText("  ");
    putText("Please press a key ... ");
    longBeep();
    waitAnyKey();
}

int16_t setGraphSpan(int slot) {
    if (!slotInRange(slot)) return -1;
    ScreenRecord& screen = screenSlot(slot);
    int16_t result = 0;
    if (!usable(screen.targetDate)) result = -1;
    else if (!(screen.timespan > 0.0) || !std::isfinite(screen.timespan)) result = -2;
    if (result != 0) {
        screen.startDate.valid = 0;
        screen.endDate.valid = 0;
        return result;
    }

    if (screen.targetColumn < 0 || screen.targetColumn >= graphWidth) screen.targetColumn = graphWidth / 2;
    screen.startDate.dayNumber = screen.targetDate.dayNumber - (screen.timespan / lastColumn) * screen.targetColumn;
    screen.endDate.dayNumber = screen.startDate.dayNumber + screen.timespan;
    dateFromDayNumber(screen.startDate, screen.calendar);
    dateFromDayNumber(screen.endDate, screen.calendar);
    return 0;
}

double columnStep(int slot) {
    if (!slotInRange(slot)) return -1.0;
    const ScreenRecord& screen = screenSlot(slot);
    if (screen.startDate.valid != 1 || screen.endDate.valid != 1) return -1.0;
    return (screen.endDate.dayNumber - screen.startDate.dayNumber) / lastColumn;
}

void sampleWave(bool withLabels) {
    ScreenRecord& screen = currentRecord();
    SampledColumns& columns = program.columns;
    columns.valueMax = -1000000000.0;
    columns.valueMin = 1000000000.0;
    columns.columnValuesCurrent = 0;

    const double daysToZeroAtStart = screen.zeroDate.dayNumber - screen.startDate.dayNumber;
    const double step = columnStep(program.slots.currentScreen);
    const double tolerance = zeroTolerance(screen);

    chooseXAxisUnit();
    if (withLabels) drawXAxisCaption();

    // Kept beside columnValues: an upward-trending value can itself be -1.0.
    bool hasValue[graphWidth];
    for (int i = 0; i <= lastColumn; ++i) {
        if (!withLabels) putText(i % 2 == 0 ? "*\b" : "+\b");
        double x = daysToZeroAtStart - i * step;
        if (std::fabs(x) < tolerance) x = 0.0;
        const bool tick = i % charWidth == 0;
        const int n = i / charWidth;

        // Written so that a damaged record (no number in x) also counts as
        // a column without a value.
        if (!(x >= 0.0)) {
            columns.columnValues[i] = noValue;
            hasValue[i] = false;
            if (tick) {
                screen.tickDates[n] = noValue;
                if (withLabels) formatTickLabel(n);
            }
            continue;
        }

        const double value = waveValue(x, screen.numberSet);
        columns.columnValues[i] = value;
        hasValue[i] = true;
        if (value > columns.valueMax) columns.valueMax = value;
        if (value < columns.valueMin) columns.valueMin = value;
        columns.columnDates[i] = screen.startDate.dayNumber + i * step;
        if (tick) {
            screen.tickDates[n] = columns.columnDates[i];
            if (withLabels) {
                formatTickLabel(n);
                drawTickLabel(n);
            }
        }
    }
    columns.valueRange = columns.valueMax - columns.valueMin;

    if (withLabels) {
        chooseYDecimals(columns.valueMax);
        for (int n = yTickCount - 1; n >= 1; --n) {
            screen.yTickValues[n] = columns.valueMin + (n / double(yTickCount - 1)) * columns.valueRange;
        }
        screen.yTickValues[0] = columns.valueMin;
        drawYLabels();
    }

    for (int i = 0; i <= lastColumn; ++i) {
        screen.plotY[i] = hasValue[i] ? rowOfValue(columns.columnValues[i], columns) : int16_t{-1};
    }
    screen.graphDrawn = 1;
    columns.columnValuesCurrent = 1;
}

void graphCommand() {
    const int16_t code = validateScreen();
    if (code != validation::ok) {
        reportValidationError(code);
        return;
    }
    sampleWave(true);
    plotGraph(1);
}

void sampleWithPause() {
    clearRow(statusRow);
    putCentred("And now a brief pause while values are calculated ... ", statusRow);
    sampleWave(false);
    clearRow(statusRow);
}
