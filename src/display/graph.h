// The graph area: axes, curve, target marker, x and y labels with the unit
// caption, and the "Copy to clipboard" view. Everything is drawn from a
// screen's graph, so a graph can be redrawn without the wave. Each
// section is defined in the file it names.
#pragma once

#include "model/screen.h"
#include "model/redraw.h"

// [SECTION] Axes and clearing (axes.cpp)
void drawAxes();
void clearGraphArea();   // text rows 1 to 20 left of the panel, then the axes
void clearAxisLabels();  // y labels and the rows of the x labels; the curve stays

// [SECTION] Curve and target marker (curve.cpp)
// Drawing takes the screen or the graph it draws and reaches for no other.
// A screen's curve, then its target marker (whose top it keeps).
void plotGraph(Screen& screen);
// The curve that is on the display erased from the rows of the graph it
// was drawn from (a copy kept before the screen was sampled again), then
// the screen's marker.
void eraseCurve(const ScreenGraph& drawn, Screen& screen);
// The marker at the screen's target: hanging from the curve of a current
// graph (its top kept in the graph), a short line above the axis without.
void drawTargetMarker(Screen& screen);
void eraseTargetMarker(Screen& screen);

// [SECTION] X labels (x_labels.cpp)
// The unit of the x labels for the screen's span.
void chooseXAxisUnit(Screen& screen);
// The label of tick n, or of every tick, from its date named in the calendar.
void formatTickLabel(ScreenGraph& graph, Calendar calendar, int n);
void formatAllTickLabels(ScreenGraph& graph, Calendar calendar);
void drawTickLabel(const ScreenGraph& graph, int n);
void drawAllTickLabels(const ScreenGraph& graph);
void drawXAxisCaption(const ScreenGraph& graph);

// [SECTION] Y labels and the target's position (y_labels.cpp)
void chooseYDecimals(ScreenGraph& graph, double max);
void drawYLabels(const Screen& screen);
void showTargetPosition(const Screen& screen);

// [SECTION] Copy to clipboard (clipboard_view.cpp)
Redraw copyToClipboardView();
