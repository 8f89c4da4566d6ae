// The curve and the target marker.
//
// The curve runs from graph column 1 to the last column with a value;
// column 0 only gives the starting row of column 1, so the curve never
// covers the y axis. A step of more than one row between neighbouring
// columns becomes a vertical run, its first half in the left column and its
// second half in the right one. Erasing repaints exactly the pixels drawn,
// from the rows of the graph as it was when the curve was drawn (a copy
// the caller kept), with the axis colour on the x-axis row.
//
// The marker hangs from one pixel below the curve in the target's column:
// its top is found by reading the display upwards from the axis. Without a
// graph it is a short line above the axis with the target's percentage
// under the axis.
#include "console/console.h"
#include "display/graph.h"
#include "display/graph_area.h"
#include "display/panel.h"
#include "model/screen_graph.h"

namespace {

constexpr int markerLength = 4 * charHeight;              // 56 rows
constexpr int markerLowestY = graphBaseY - 1;             // 202
constexpr int noGraphMarkerTopY = graphBaseY - 2 * charHeight;  // 175

void curvePixel(int x, int y, bool draw) {
    const int colour = draw ? curveColour : (y == graphBaseY ? axisColour : 0);
    putPixel(x, y, colour);
}

void drawYAxisLine() {
    for (int y = yAxisTopY; y <= graphBaseY; ++y) putPixel(graphOriginX, y, axisColour);
}

// The highest row of the marker: two below the first row, reading upwards
// from just above the axis, where the target's column or a neighbour is
// not black. graphBaseY (no marker) when the target has no curve point on
// the graph or nothing is found.
int findMarkerTop(const ScreenGraph& graph, int t) {
    const int row = curveRow(graph, t);
    if (row < 0 || row == graphBaseY) return graphBaseY;
    const int x = graphOriginX + t;
    for (int y = markerLowestY; y >= 1; --y) {
        if (readPixel(x - 1, y) != 0 || readPixel(x + 1, y) != 0 || readPixel(x, y) != 0) return y + 2;
    }
    return graphBaseY;
}

// The marker drawn, or erased from where it was drawn.
void markTarget(Screen& screen, bool draw) {
    const int t = targetGraphColumn(screen);
    const int x = graphOriginX + t;

    if (graphIsCurrent(screen)) {
        int top;
        if (draw) {
            top = findMarkerTop(screen.graph, t);
            screen.graph.markerTop = static_cast<int16_t>(top);
        } else {
            top = screen.graph.markerTop;
            if (top < 0) top = 0;
        }
        const int colour = draw ? markerColour : 0;
        for (int y = top; y < top + markerLength && y <= markerLowestY; ++y) putPixel(x, y, colour);
    } else {
        const int colour = draw ? markerColour : (t == 0 ? axisColour : 0);
        for (int y = noGraphMarkerTopY; y <= markerLowestY; ++y) putPixel(x, y, colour);
        showTargetPercent(screen, draw);
    }

    // After a marker in graph column 2 the y axis is drawn whole again.
    if (t == 2) drawYAxisLine();
}

// The curve drawn, or erased, from the rows of a graph.
void traceCurve(const ScreenGraph& rows, bool draw) {
    int previous = curveRow(rows, 0);
    for (int i = 1; i < graphWidth && previous >= 0; ++i) {
        const int row = curveRow(rows, i);
        if (row < 0) break;
        const int step = row - previous;
        const int x = graphOriginX + i;
        if (step >= -1 && step <= 1) {
            if (row != graphBaseY) curvePixel(x, row, draw);
        } else if (step > 1) {
            const int half = step / 2;
            if (i > 1) {
                for (int y = previous + 1; y <= previous + half; ++y) curvePixel(x - 1, y, draw);
            }
            for (int y = previous + half + 1; y <= row; ++y) curvePixel(x, y, draw);
        } else {
            const int half = -step / 2;
            if (i > 1) {
                for (int y = previous - 1; y >= previous - half; --y) curvePixel(x - 1, y, draw);
            }
            for (int y = previous - half - 1; y >= row; --y) {
                if (y != graphBaseY) curvePixel(x, y, draw);
            }
        }
        previous = row;
    }
}

}  // namespace

void plotGraph(Screen& screen) {
    traceCurve(screen.graph, true);
    markTarget(screen, true);
}
void eraseCurve(const ScreenGraph& drawn, Screen& screen) {
    traceCurve(drawn, false);
    markTarget(screen, false);
}
void drawTargetMarker(Screen& screen) { markTarget(screen, true); }
void eraseTargetMarker(Screen& screen) { markTarget(screen, false); }
