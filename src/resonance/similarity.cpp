/*
 * Scores two drawn curves in one pass over their columns, in integer arithmetic throughout.
 */
#include "resonance/similarity.h"

#include <cstdlib>

#include "model/layout.h"

Similarity compareCurves(const int16_t* currentRows, const int16_t* candidateRows, double candidateRange,
                         int maxDivergence) {
    // Negated so that a NaN range also counts as flat.
    if (!(candidateRange >= flatValueRange)) return {false, true, 0};
    const int16_t* A = currentRows;
    const int16_t* B = candidateRows;
    int32_t sum = std::abs(A[0] - B[0]);
    for (int i = 1; i < graphWidth; ++i) {
        sum += 3 * std::abs((A[i] - A[i - 1]) - (B[i] - B[i - 1])) + std::abs(A[i] - B[i]);
    }
    // Both divisions round down: at width 369 a sum of 1475 gives 0, 1476 gives 1.
    const auto divergence = static_cast<int16_t>((sum / 4) / graphWidth);
    return {divergence <= maxDivergence, false, divergence};
}
