// The graph area: axes, curve, target marker, x and y labels with the unit
// caption, and the "Copy to clipboard" view. Everything is drawn from a
// screen's record, so a graph can be redrawn without the wave. Each
// section is defined in the file it names.
#pragma once

#include "model/screen.h"
#include "model/redraw.h"

// [SECTION] Axes and clearing (axes.cpp)
void drawAxes();
void clearGraphArea();   // text rows 1 to 20 left of the panel, then the axes
void clearAxisLabels();  // y labels and the rows of the x labels; the curve stays

// [SECTION] Curve and target marker (curve.cpp)
// Drawing takes the record whose graph it draws; the marker and the target
// line belong to the current screen.
// A screen's curve, then its target marker (whose top it keeps).
void plotGraph(Screen& screen);
// The curve that is on the display erased from the rows of the record it
// was drawn from (a copy kept before the screen was sampled again), then
// the screen's marker.
void eraseCurve(const Screen& drawn, Screen& screen);
void drawTargetMarker();
void eraseTargetMarker();

// [SECTION] X labels (x_labels.cpp)
void chooseXAxisUnit();
void formatTickLabel(int n);
void formatAllTickLabels();
void drawTickLabel(const Screen& screen, int n);
void drawAllTickLabels(const Screen& screen);
void drawXAxisCaption(const Screen& screen);

// [SECTION] Y labels and the target's position (y_labels.cpp)
void chooseYDecimals(double max);
void drawYLabels(const Screen& screen);
void showTargetPosition();

// [SECTION] Copy to clipboard (clipboard_view.cpp)
Redraw copyToClipboardView();
