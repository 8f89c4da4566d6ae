// The graph area: axes, curve, target marker, x and y labels with the unit
// caption, and the "Copy to clipboard" view. Everything is drawn from the
// current screen's record, so a graph can be redrawn without the wave. Each
// section is defined in the file it names.
#pragma once

#include "model/redraw.h"

// [SECTION] Axes and clearing (axes.cpp)
void drawAxes();
void clearGraphArea();   // text rows 1 to 20 left of the panel, then the axes
void clearAxisLabels();  // y labels and the rows of the x labels; the curve stays

// [SECTION] Curve and target marker (curve.cpp)
// The current screen's curve, then its target marker.
void plotGraph();
// The curve that is on the display erased, from slot 0's rows, then the
// marker.
void eraseCurve();
void drawTargetMarker();
void eraseTargetMarker();

// [SECTION] X labels (x_labels.cpp)
void chooseXAxisUnit();
void formatTickLabel(int n);
void formatAllTickLabels();
void drawTickLabel(int n);
void drawAllTickLabels();
void drawXAxisCaption();

// [SECTION] Y labels and the target's position (y_labels.cpp)
void chooseYDecimals(double max);
void drawYLabels();
void showTargetPosition();

// [SECTION] Copy to clipboard (clipboard_view.cpp)
Redraw copyToClipboardView();
