// Sampling a candidate of the set construction: the record in slot 0, which
// is not the current screen, sampled without labels as the current screen
// would be, so that its plotY rows can be compared with the current curve.
#pragma once

struct ScreenRecord;

struct CandidateCurve {
    double valueRange;  // largest minus smallest value over the columns
};

// Samples slot 0 with its own wave factor and calendar into its plotY
// rows, writing the sampling's progress marks at the cursor. The current
// screen, its year lengths and powers stay as they were; the sampled column
// arrays describe the candidate afterwards.
CandidateCurve sampleCandidate();
