// The checks before a graph, the span of the graph around its target date,
// and the sampling of the wave over the graph's pixel columns: functions of
// the screen and its row of powers, which need not be the current
// screen's.
#pragma once

#include <cstdint>
#include <functional>

#include "model/layout.h"
#include "model/screen.h"
#include "model/sampled_graph.h"

// The outcome of validateScreen: ok, or the first check that fails, in the
// order the checks run. The numbers are the codes the program has always
// given them.
enum class Validation : int16_t {
    ok = 0,
    calendarNotSpecified = -1,
    zeroDateNotValid = -2,
    targetDateNotValid = -3,
    targetAfterZeroDate = -4,
    timespanNotSpecified = -5,
    timespanInvalid = -6,
    timespanTooShort = -7,
    startDateNotValid = -8,
    endDateNotValid = -9,
    startDateTooEarly = -10,
};

// Whether the screen can be graphed.
Validation validateScreen(const Screen& screen);

// The outcome of setGraphSpan.
enum class GraphSpan : int16_t {
    placed = 0,
    targetDateNotValid = -1,
    timespanNotPositive = -2,
};

// Places the screen's timespan around its target date: startDate at column
// 0, endDate at the last column, the target at targetColumn (184 when out of
// range). On failure only the valid flags of startDate and endDate are
// cleared.
GraphSpan setGraphSpan(Screen& screen);
// Days per pixel column of the screen's graph, or -1.0 without a valid span.
double columnStep(const Screen& screen);

// Called with each column's number as it is sampled, for a sign of progress.
using ColumnDone = std::function<void(int column)>;
// No sign of progress: the default of the functions that take one. One
// object for every call, where a default of nullptr would make a function
// object at each call and destroy it after, which in the web page's build
// sends the call through the exception handling's JavaScript (the search
// makes two thousand such calls).
inline const ColumnDone noColumnDone;

// Samples the screen's wave with its row of powers over the 369 columns
// from the left: x, the days from the column's moment to the zero date, and
// the wave there; no value after the zero date. The smallest and largest
// values set the y scale and every value becomes a pixel row between
// graphBaseY (smallest) and the top of the graph (largest).
void sampleGraph(const Screen& screen, const double* powers, SampledGraph& graph,
                 const ColumnDone& columnDone = noColumnDone);
