// The commands that move along a screen's graph without a dialog: the
// target moved by a column, a tick or to an edge, the prior and next
// segment offered at the edges, the jump to the largest or smallest value,
// and the zoom towards or away from the target, by one step or on until
// stopped, following the extreme when seeking.
#pragma once

#include <cstdint>

#include "model/redraw.h"

// Each command takes the key it was given and returns what it leaves for the
// main loop to redraw; the marker, the target line and the graph they change
// as they go are drawn by them, so that a continuous zoom shows each step.
// Left, Ctrl+Left, Home, Right, Ctrl+Right or End.
Redraw moveTarget(int16_t keyCode);
// '+' (the largest value) or '-' (the smallest).
Redraw jumpToExtreme(int16_t keyCode);
// Up (approach) or Down (recession).
Redraw zoomCommand(int16_t keyCode);

// The sampling between the steps of a continuous zoom: the column values and
// the curve's rows of the current screen, no labels, a dot under every x
// tick in dotColour. Reads the keys typed meanwhile; false as soon as one
// is Escape (nothing stored then), true when every column was sampled.
bool zoomResample(int dotColour);
// Removes the dots of zoomResample.
void eraseZoomDots();
