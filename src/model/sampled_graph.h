// One sampled graph: what the sampler computes from a screen, one entry per
// pixel column, for the caller to store, draw, list or search. The program
// state holds the one graph of the current screen (program.sampled).
#pragma once

#include <cstdint>

#include "model/layout.h"

struct SampledGraph {
    double columnDates[graphWidth] = {};   // day number of each column
    double columnValues[graphWidth] = {};  // -1.0 for a column after the zero date
    bool hasValue[graphWidth] = {};        // an upward-trending value can itself be -1.0
    double valueMax = -1000000000.0;       // what the sampler starts from
    double valueMin = 1000000000.0;
    double valueRange = 0.0;
    double tickDates[xTickCount] = {};     // day number of every eighth column; -1.0 = none
    int16_t plotY[graphWidth] = {};        // pixel row of each column; -1 = no value
    int16_t xAxisUnit = 0;                 // xUnit (axis_units.h)
    double yTickValues[yTickCount] = {};   // the value at each y tick, bottom first
    int16_t yDecimals = 0;                 // of the y labels
};
