// The graph area: axes, curve, target marker, x and y labels with the unit
// caption, and the "Copy to clipboard" view. Everything is drawn from the
// current screen's record, so a graph can be redrawn without the wave.
#pragma once

// [SECTION] Axes and clearing
void drawAxes();
void clearGraphArea();   // text rows 1 to 20 left of the panel, then the axes
void clearAxisLabels();  // y labels and the rows of the x labels

// [SECTION] Curve and target marker
// mode 1 draws the current screen's curve; mode 0 erases the curve that is
// on the display, from slot 0's rows. Then the marker likewise.
void plotGraph(int mode);
void drawTargetMarker(int mode);

// [SECTION] X labels
void chooseXAxisUnit();
void formatTickLabel(int n);
void formatAllTickLabels();
void drawTickLabel(int n);
void drawAllTickLabels();
void drawXAxisCaption();

// [SECTION] Y labels and the target's position
void chooseYDecimals(double max);
void drawYLabels();
void showTargetPosition();

// [SECTION] Copy to clipboard
void copyToClipboardView();
