// The graph frame: the y axis with its ticks every charHeight rows, the x
// axis with its ticks every charWidth columns, and the clearing of the graph
// area and of the label rows around it.
#include "console/console.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "display/graph_area.h"

void drawAxes() {
    for (int y = yAxisTopY; y <= graphBaseY; ++y) putPixel(graphOriginX, y, axisColour);
    for (int n = 0; n < yTickCount; ++n) {
        const int y = graphBaseY - charHeight * n;
        putPixel(graphOriginX - 1, y, axisColour);
        putPixel(graphOriginX - 2, y, axisColour);
    }
    // One pixel beyond the last graph column.
    for (int x = graphOriginX; x <= graphOriginX + graphWidth; ++x) putPixel(x, graphBaseY, axisColour);
    for (int n = 0; n < xTickCount; ++n) {
        const int x = graphOriginX + charWidth * n;
        putPixel(x, graphBaseY + 1, axisColour);
        putPixel(x, graphBaseY + 2, axisColour);
    }
}

void clearGraphArea() {
    for (int row = 1; row <= hintRow + 1; ++row) {
        setCursor(0, row);
        putBlanks(panelColumn);
    }
    clearRow(statusRow);
    drawAxes();
}

// The text left of the y axis and the rows of the x labels down to the
// hints, without touching the curve: a graph relabelled for a new scale
// keeps its picture.
void clearAxisLabels() {
    for (int row = 1; row <= graphBottomRow; ++row) {
        setCursor(0, row);
        putBlanks(graphLeftColumn);
    }
    for (int row = xLabelRow; row <= hintRow + 1; ++row) {
        setCursor(0, row);
        putBlanks(panelColumn);
    }
}
