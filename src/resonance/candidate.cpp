#include "resonance/candidate.h"

#include "console/console.h"
#include "display/graph_command.h"
#include "model/layout.h"
#include "model/state.h"
#include "wave/sampling.h"
#include "wave/wave.h"

CandidateCurve sampleCandidate(SampledGraph& graph) {
    Screen& candidate = resonanceCandidate();
    double* powers = program.powersTable.powers[workSlot];
    fillPowers(powers, candidate.waveFactor);
    // Nothing is shown while a candidate is sampled, so of its marks only
    // the last column's is ever seen, and it alone is made; only where the
    // marks move the cursor on (in the last column) are they all made.
    if (getCursor().column < textColumns - 1) {
        sampleGraph(candidate, powers, graph);
        progressMark(graphWidth - 1);
    } else {
        sampleGraph(candidate, powers, graph, progressMark);
    }
    drawDueMark();

    for (int i = 0; i < graphWidth; ++i) candidate.graph.plotY[i] = graph.plotY[i];
    for (int n = 0; n < xTickCount; ++n) candidate.graph.tickDates[n] = graph.tickDates[n];
    candidate.graph.xAxisUnit = graph.xAxisUnit;
    candidate.graph.drawn = true;
    return {graph.valueRange};
}
