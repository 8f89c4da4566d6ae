// The computations of the moves, on a work screen: the target shifted by
// whole trigram steps, or the days to the zero date and the timespan scaled
// by the wave factor, with the checks that refuse a move. Each leaves the
// work screen with its new target, start and end dates, or says why not;
// the caller keeps it only when the answer is MoveRefusal::none.
#pragma once

#include "model/screen.h"
#include "resonance/resonance.h"

// No target and no left date may lie before this year.
inline constexpr double earliestResonanceYear = -7000000000.0;

// Moves the target steps trigram steps of 3 x yaoStep days away from the zero
// date (higher) or towards it; the timespan stays. The steps are counted as
// an integer, so the target moves by exactly 3 x steps x yaoStep days.
// Refusals: targetTooEarly, leftDateTooEarly, targetAfterZero (a target on
// the zero date itself is accepted).
MoveRefusal shiftByTrigramSteps(Screen& work, bool higher, double yaoStep, int steps);

// Multiplies (higher) or divides the target's days to the zero date and the
// timespan by the screen's wave factor, steps times one step at a time.
// Refusals: timespanTooLarge (over resonanceYearLimit years of the screen's
// calendar), timespanTooSmall (under 92 minutes), targetTooEarly,
// leftDateTooEarly.
MoveRefusal scaleByWaveFactor(Screen& work, bool higher, int steps);

// The axis numbers of a graph whose scale changed as scaleByWaveFactor
// changed it: the y tick values multiplied or divided by the factor
// (downward-trending) or lowered or raised by its log10 (upward-trending),
// and every tick date's days to the zero date scaled like the target's.
// The curve's rows stay as they are.
void rescaleAxisNumbers(Screen& screen, bool higher, int steps);
