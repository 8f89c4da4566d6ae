// Validation, span and sampling of one screen's graph.
//
// validateScreen runs its checks in a fixed order and gives the first that
// fails. setGraphSpan lays the timespan over the 369 pixel columns so that
// the target date falls on targetColumn. sampleGraph then, column by column
// from the left, takes the days x from the column's moment to the zero date
// and evaluates the wave there (columns after the zero date get no value),
// noting each eighth column's date; at the end it sets the y scale from the
// smallest and largest values and turns every value into a pixel row
// between graphBaseY (smallest) and graphBaseY - graphHeight (largest).
#include "wave/sampling.h"

#include <algorithm>
#include <cmath>

#include "calendar/day_numbers.h"
#include "wave/axis_units.h"
#include "wave/wave.h"

namespace {

constexpr int lastColumn = graphWidth - 1;           // 368
constexpr int graphTopY = graphBaseY - graphHeight;  // 20: the row of the largest value
constexpr double earliestStartYear = -7.0e9;
constexpr double noValue = -1.0;

// A date counts only while its flag says so and its numbers are numbers: a
// loaded file can hold anything in a record marked valid.
bool usable(const DateRecord& date) {
    return date.valid == 1 && std::isfinite(date.dayNumber) && std::isfinite(date.year);
}

// Far from day 0 the day numbers carry rounding errors larger than 1e-11, so
// the column at the zero date would come out a hair after it and lose its
// value. The tolerance follows the size of the numbers the x is made from.
double zeroTolerance(const Screen& screen) {
    const double magnitude = std::max({std::fabs(screen.zeroDate.dayNumber),
                                       std::fabs(screen.graph.startDate.dayNumber), std::fabs(screen.timespan)});
    return std::max(1e-11, 1e-15 * magnitude);
}

// The pixel row of a value: the smallest on graphBaseY, the largest on
// graphTopY. The product can round up by one past the top, and with all
// values equal there is no scale at all: the curve then lies on the axis.
int16_t rowOfValue(double value, const SampledGraph& graph) {
    if (!(graph.valueRange > 0.0)) return graphBaseY;
    const double row = std::trunc(graphBaseY - (value - graph.valueMin) * graphHeight / graph.valueRange);
    if (!(row <= graphBaseY)) return graphBaseY;
    if (row < graphTopY) return graphTopY;
    return static_cast<int16_t>(row);
}

// What every column's x is made from.
struct ColumnSpan {
    double daysToZeroAtStart;
    double step;
    double tolerance;
};

// Column i: its date and, on or before the zero date, its value; the
// extremes so far and, every eighth column, the tick's date.
void sampleColumn(const Screen& screen, const double* powers, SampledGraph& graph,
                         const ColumnSpan& span, int i) {
    double x = span.daysToZeroAtStart - i * span.step;
    if (std::fabs(x) < span.tolerance) x = 0.0;
    const bool tick = i % charWidth == 0;
    const int n = i / charWidth;
    graph.columnDates[i] = screen.graph.startDate.dayNumber + i * span.step;

    // Written so that a damaged record (no number in x) also counts as a
    // column without a value.
    if (!(x >= 0.0)) {
        graph.columnValues[i] = noValue;
        graph.hasValue[i] = false;
        if (tick) graph.tickDates[n] = noValue;
        return;
    }

    const double value = waveValue(x, screen.numberSet, screen.graphType, powers);
    graph.columnValues[i] = value;
    graph.hasValue[i] = true;
    if (value > graph.valueMax) graph.valueMax = value;
    if (value < graph.valueMin) graph.valueMin = value;
    if (tick) graph.tickDates[n] = graph.columnDates[i];
}

// Columns first to last - 1. Kept out of line, and called from two places
// so that no optimiser takes it in: in the web page's build a function that
// calls back (and so may wait for a key) carries the cost of being
// resumable, and this loop must not share it.
[[gnu::noinline]] void sampleColumns(const Screen& screen, const double* powers, SampledGraph& graph,
                                     const ColumnSpan& span, int first, int last) {
    for (int i = first; i < last; ++i) sampleColumn(screen, powers, graph, span, i);
}

}  // namespace

Validation validateScreen(const Screen& screen) {
    if (!isKnownCalendar(screen.calendar)) return Validation::calendarNotSpecified;
    if (!usable(screen.zeroDate)) return Validation::zeroDateNotValid;
    if (!usable(screen.targetDate)) return Validation::targetDateNotValid;
    if (screen.targetDate.dayNumber > screen.zeroDate.dayNumber) return Validation::targetAfterZeroDate;
    if (screen.timespan == -1.0) return Validation::timespanNotSpecified;
    if (!(screen.timespan > 0.0) || !std::isfinite(screen.timespan)) return Validation::timespanInvalid;
    if (screen.timespan < minTimespan) return Validation::timespanTooShort;
    if (!usable(screen.graph.startDate)) return Validation::startDateNotValid;
    if (!usable(screen.graph.endDate)) return Validation::endDateNotValid;
    if (screen.graph.startDate.year < earliestStartYear) return Validation::startDateTooEarly;
    return Validation::ok;
}

GraphSpan setGraphSpan(Screen& screen) {
    GraphSpan result = GraphSpan::placed;
    if (!usable(screen.targetDate)) result = GraphSpan::targetDateNotValid;
    else if (!(screen.timespan > 0.0) || !std::isfinite(screen.timespan)) result = GraphSpan::timespanNotPositive;
    if (result != GraphSpan::placed) {
        screen.graph.startDate.valid = 0;
        screen.graph.endDate.valid = 0;
        return result;
    }

    if (screen.targetColumn < 0 || screen.targetColumn >= graphWidth) screen.targetColumn = graphWidth / 2;
    screen.graph.startDate.dayNumber = screen.targetDate.dayNumber - (screen.timespan / lastColumn) * screen.targetColumn;
    screen.graph.endDate.dayNumber = screen.graph.startDate.dayNumber + screen.timespan;
    screen.graph.startDate = dateFromDayNumber(screen.graph.startDate.dayNumber, screen.calendar);
    screen.graph.endDate = dateFromDayNumber(screen.graph.endDate.dayNumber, screen.calendar);
    return GraphSpan::placed;
}

double columnStep(const Screen& screen) {
    if (screen.graph.startDate.valid != 1 || screen.graph.endDate.valid != 1) return -1.0;
    return (screen.graph.endDate.dayNumber - screen.graph.startDate.dayNumber) / lastColumn;
}

void sampleGraph(const Screen& screen, const double* powers, SampledGraph& graph,
                 const ColumnDone& columnDone) {
    graph.valueMax = -1000000000.0;
    graph.valueMin = 1000000000.0;

    const ColumnSpan span{screen.zeroDate.dayNumber - screen.graph.startDate.dayNumber, columnStep(screen),
                          zeroTolerance(screen)};
    graph.xAxisUnit = xAxisUnitFor(screen);

    if (!columnDone) {
        sampleColumns(screen, powers, graph, span, 0, graphWidth);
    } else {
        for (int i = 0; i <= lastColumn; ++i) {
            columnDone(i);
            sampleColumns(screen, powers, graph, span, i, i + 1);
        }
    }
    graph.valueRange = graph.valueMax - graph.valueMin;

    graph.yDecimals = yDecimalsFor(graph.valueMax);
    for (int n = yTickCount - 1; n >= 1; --n) {
        graph.yTickValues[n] = graph.valueMin + (n / double(yTickCount - 1)) * graph.valueRange;
    }
    graph.yTickValues[0] = graph.valueMin;

    for (int i = 0; i <= lastColumn; ++i) {
        graph.plotY[i] = graph.hasValue[i] ? rowOfValue(graph.columnValues[i], graph) : int16_t{-1};
    }
}
