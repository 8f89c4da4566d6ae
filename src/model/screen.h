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

// What a graph's curve and scale are made from: the span it is laid over
// (the day numbers of the start and end dates) and what the wave there depends on (the zero
// date, the wave factor, the number set and the graph type). The target
// date and column place the span but are not part of it, so that moving the
// target along the graph keeps the graph; the calendar only names the dates.
struct GraphSource {
    double startDay = 0.0;
    double endDay = 0.0;
    double zeroDay = 0.0;
    uint16_t waveFactor = 0;
    int16_t numberSet = 0;
    int16_t graphType = 0;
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
    // The inputs the graph was made from, when it was made (model/screen_graph.h).
    bool made = false;
    GraphSource madeFrom{};
    // The graph flag of a damaged file, neither 0 nor 1: no graph, saved
    // again as it was read until a graph is made or given up.
    int16_t strayFlag = 0;
};

struct Screen : ScreenInputs {
    ScreenGraph graph;
};
