// Geometry of the graph area shared by the drawing files, and the guards
// that keep what a screen's graph holds inside the graph area.
#pragma once

#include <cstdint>

#include "model/layout.h"
#include "model/screen.h"

inline constexpr int lastGraphColumn = graphWidth - 1;         // 368
inline constexpr int graphTopY = graphBaseY - graphHeight;     // 20: the largest value's row
inline constexpr int yAxisTopY = 3 * charHeight / 2;           // 21
inline constexpr int xLabelRow = graphBottomRow + 1;           // 15: first row of the x labels
inline constexpr int tickLabelLength = 5;

// The target's graph column; a loaded file can hold any number there, and
// the span is laid out with the middle column then (setGraphSpan).
inline int targetGraphColumn(const Screen& screen) {
    const int t = screen.targetColumn;
    return t >= 0 && t < graphWidth ? t : graphWidth / 2;
}

// A curve row of the graph, -1 for no value; rows outside the graph are
// brought to its nearest edge.
inline int curveRow(const ScreenGraph& graph, int column) {
    const int row = graph.plotY[column];
    if (row < 0) return -1;
    if (row < graphTopY) return graphTopY;
    if (row > graphBaseY) return graphBaseY;
    return row;
}

// Draws the bytes of text, at most maxLength and up to a zero byte, from
// the cursor in the colour, each as its glyph (no byte moves the cursor
// like a control character would), and leaves the cursor after them.
void putTextField(const char* text, int maxLength, int colour);
