// A screen as the program holds it: the inputs the user gives it and, apart
// from them, the graph made from them. The screen-set file stores both in
// one packed ScreenRecord (records.h); screen_record.h converts between the
// two where a screen enters or leaves the file.
#pragma once

#include <cstdint>

#include "model/records.h"

// What the user sets on a screen, and what the screen counts of its own.
struct ScreenInputs {
    Calendar calendar{};
    uint8_t reserved = 0;      // kept as found, saved with the screen
    DateRecord targetDate{};
    DateRecord zeroDate{};
    double timespan = 0.0;     // days; -1.0 = not specified
    int16_t targetColumn = 0;  // 0 to 368
    uint16_t waveFactor = 0;   // 24 to 68
    int16_t graphType = 0;     // 0 downward-trending, 1 upward-trending
    int16_t numberSet = 0;     // 0 to 3
    int16_t commandCount = 0;  // commands dispatched while current
    int16_t titleIsDefault = 0;  // 1 = title is regenerated whenever shown
    char title[60] = {};       // zero-terminated
};

// A screen's graph in display form: the span laid around the target, the
// ticks and their labels, the y scale, the curve's rows and where the
// marker was drawn. The arrays have the file's lengths, so that a screen
// read from a file is saved again byte for byte.
struct ScreenGraph {
    DateRecord startDate{};      // the moment at graph column 0
    DateRecord endDate{};        // the moment at the last graph column
    int16_t markerTop = 0;       // pixel row where the drawn target marker starts
    double tickDates[50] = {};   // day number of every eighth column; -1.0 = none
    char tickLabels[50][6] = {};  // up to 5 characters and a zero byte
    int16_t xAxisUnit = 0;       // 1 = 10^6 years ... 7 = minutes
    double yTickValues[20] = {};  // wave value at each y tick, bottom first
    int16_t yDecimals = 0;
    int16_t plotY[400] = {};     // pixel row per graph column; -1 = no value
    GraphFlag drawn{};           // the graph belongs to the present inputs
};

struct Screen : ScreenInputs {
    ScreenGraph graph;
};
