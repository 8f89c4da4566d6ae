#include "resonance/candidate.h"

#include "console/console.h"
#include "display/graph_command.h"
#include "model/layout.h"
#include "model/state.h"
#include "wave/graph_making.h"
#include "wave/wave.h"

CandidateCurve sampleCandidate(SampledGraph& graph) {
    Screen& candidate = program.work.resonanceCandidate;
    double* powers = program.work.candidatePowers;
    fillPowers(powers, candidate.waveFactor);
    // Nothing is shown while a candidate is sampled, so of its marks only
    // the last column's is ever seen, and it alone is made; only where the
    // marks move the cursor on (in the last column) are they all made.
    if (getCursor().column < textColumns - 1) {
        makeGraph(candidate, powers, graph, GraphParts::rowsAndTicks);
        progressMark(graphWidth - 1);
    } else {
        makeGraph(candidate, powers, graph, GraphParts::rowsAndTicks, progressMark);
    }
    drawDueMark();
    return {graph.valueRange};
}
