// Whether a screen's graph is the graph of its present inputs: the graph
// keeps a copy of what it was made from, and "current" is a comparison of
// that copy with the screen as it stands, not a flag kept by hand.
#pragma once

#include "model/screen.h"

// What the screen's graph would be made from now.
GraphSource graphSourceOf(const Screen& screen);
// Bit for bit, so that a damaged file's numbers (a NaN too) compare as
// themselves.
bool sameGraphSource(const GraphSource& a, const GraphSource& b);
// The screen has a graph, made from the inputs it has now.
bool graphIsCurrent(const Screen& screen);
// The graph now in the screen was made from its present inputs.
void recordGraphMade(Screen& screen);
// The screen's graph is given up on purpose: a new target date or timespan
// clears it, and so do the start of a run, a cleared screen and a screen a
// resonance set fills in, whatever the inputs are.
void dropGraph(Screen& screen);
