// A screen's graph made from its inputs: the wave sampled over the span and
// the parts of the graph the caller keeps stored in the screen, which then
// knows what it was made from.
#pragma once

#include "model/sampled_graph.h"
#include "model/screen.h"
#include "wave/sampling.h"

// What a sampling leaves in the screen's graph besides the wave's values.
enum class GraphParts {
    rows,           // the curve's rows only: a step of a continuous zoom
    rowsAndTicks,   // and the tick dates and the x-axis unit: a sampling behind the pause, a candidate
    rowsTicksScale, // and the y scale: a graph drawn with its labels
};

// Samples the screen's wave with its row of powers into values (one entry a
// column, for the caller to draw, list or search), stores the parts asked
// for in screen.graph and records the graph as made from the screen's
// present inputs. A columnDone that throws leaves the screen as it was.
void makeGraph(Screen& screen, const double* powers, SampledGraph& values, GraphParts parts,
               const ColumnDone& columnDone = noColumnDone);
