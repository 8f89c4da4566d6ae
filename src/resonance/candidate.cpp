#include "resonance/candidate.h"

#include "console/console.h"
#include "display/graph_command.h"
#include "model/layout.h"
#include "model/state.h"
#include "wave/sampling.h"
#include "wave/wave.h"

CandidateCurve sampleCandidate(SampledGraph& graph) {
    ScreenRecord& candidate = screenSlot(0);
    double* powers = program.powersTable.powers[0];
    fillPowers(powers, candidate.waveFactor);
    sampleGraph(candidate, powers, graph, progressMark);
    drawDueMark();

    for (int i = 0; i < graphWidth; ++i) candidate.plotY[i] = graph.plotY[i];
    for (int n = 0; n < xTickCount; ++n) candidate.tickDates[n] = graph.tickDates[n];
    candidate.xAxisUnit = graph.xAxisUnit;
    candidate.graphDrawn = 1;
    return {graph.valueRange};
}
