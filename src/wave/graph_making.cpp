/*
 * Samples a screen's wave into the caller's buffer, then copies the requested parts into the
 * screen's stored graph.
 */
#include "wave/graph_making.h"

#include "model/layout.h"
#include "model/screen_graph.h"

void makeGraph(Screen& screen, const double* powers, SampledGraph& values, GraphParts parts,
               const ColumnDone& columnDone) {
    // Takes the screen as const, so an exception from columnDone escapes before any of the stores
    // below.
    sampleGraph(screen, powers, values, columnDone);
    ScreenGraph& graph = screen.graph;
    // Columns after the zero date carry row -1.
    for (int i = 0; i < graphWidth; ++i) graph.plotY[i] = values.plotY[i];
    if (parts != GraphParts::rows) {
        for (int n = 0; n < xTickCount; ++n) graph.tickDates[n] = values.tickDates[n];
        graph.xAxisUnit = values.xAxisUnit;
    }
    if (parts == GraphParts::rowsTicksScale) {
        graph.yDecimals = values.yDecimals;
        for (int n = 0; n < yTickCount; ++n) graph.yTickValues[n] = values.yTickValues[n];
    }
    recordGraphMade(screen);
}
