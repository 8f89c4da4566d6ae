// Sampling a candidate of the set construction: program.work's candidate,
// which is not the current screen, sampled on its own so that its plotY rows can
// be compared with the current curve.
#pragma once

struct SampledGraph;
struct Screen;

struct CandidateCurve {
    double valueRange;  // largest minus smallest value over the columns
};

// Makes the candidate's graph (program.work.resonanceCandidate) with the
// powers of its own wave factor (program.work.candidatePowers, filled for
// it): its values into the given graph, its rows, ticks and x-axis unit into
// the candidate, writing the sampling's progress marks
// at the cursor. The current screen and the program's sampled graph stay as
// they were.
CandidateCurve sampleCandidate(SampledGraph& graph);
