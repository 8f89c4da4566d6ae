// Sampling a candidate of the set construction: the record in slot 0, which
// is not the current screen, sampled on its own so that its plotY rows can
// be compared with the current curve.
#pragma once

struct SampledGraph;
struct Screen;

struct CandidateCurve {
    double valueRange;  // largest minus smallest value over the columns
};

// Samples slot 0 with the powers of its own wave factor (slot 0's row of the
// powers table is filled for it) into the given graph and slot 0's graph
// fields (plotY, tickDates, xAxisUnit), writing the sampling's progress marks
// at the cursor. The current screen and the program's sampled graph stay as
// they were.
CandidateCurve sampleCandidate(SampledGraph& graph);
