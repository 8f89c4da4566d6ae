#include "resonance/candidate.h"

#include "entry/year_lengths.h"
#include "model/state.h"
#include "wave/sampling.h"
#include "wave/wave.h"

CandidateCurve sampleCandidate() {
    const int16_t current = program.slots.currentScreen;
    fillPowers(0);
    program.slots.currentScreen = 0;
    setYearLengths(0);
    sampleWave(false);
    program.slots.currentScreen = current;
    setYearLengths(current);
    return {program.columns.valueRange};
}
