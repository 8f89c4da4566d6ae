// How much a candidate's curve differs from the current screen's: the
// curves as drawn (their plotY rows, each graph scaled to its own range) are
// compared column by column, a difference in slope weighing three times a
// difference in height.
#pragma once

#include <cstdint>

// A candidate whose values span less than this is flat and never similar.
inline constexpr double flatValueRange = 1e-11;

struct Similarity {
    bool similar;        // not flat, and the divergence at most the maximum
    bool flat;           // the divergence was not computed
    int16_t divergence;  // (S / 4) / 369, S the weighted sum of differences
};

// S = |A[0] - B[0]| + the sum over i = 1 to 368 of
//     3 |(A[i] - A[i-1]) - (B[i] - B[i-1])| + |A[i] - B[i]|
// for A the current rows and B the candidate's (-1 included as it stands).
Similarity compareCurves(const int16_t* currentRows, const int16_t* candidateRows, double candidateRange,
                         int maxDivergence);
