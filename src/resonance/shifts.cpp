// Shifts and scalings of a screen's target for the moves and the sets.
#include "resonance/shifts.h"

#include <cmath>

#include "calendar/day_numbers.h"
#include "calendar/year_lengths.h"
#include "model/layout.h"
#include "resonance/resonance_points.h"
#include "wave/sampling.h"

namespace {

// The target placed daysToZero before the zero date, the span around it,
// and the two checks on the years that every move makes.
MoveRefusal placeTarget(Screen& work, double daysToZero) {
    work.targetDate.dayNumber = work.zeroDate.dayNumber - daysToZero;
    work.targetDate = dateFromDayNumber(work.targetDate.dayNumber, work.calendar);
    if (!(work.targetDate.year >= earliestResonanceYear)) return MoveRefusal::targetTooEarly;
    // A failed span clears the start date's valid flag and leaves its year,
    // which the check below then reads as it stands.
    setGraphSpan(work);
    if (!(work.graph.startDate.year >= earliestResonanceYear)) return MoveRefusal::leftDateTooEarly;
    return MoveRefusal::none;
}

}  // namespace

MoveRefusal shiftByTrigramSteps(Screen& work, bool higher, double yaoStep, int steps) {
    const double shift = (3 * steps) * yaoStep;
    double days = work.zeroDate.dayNumber - work.targetDate.dayNumber;
    days = higher ? days + shift : days - shift;
    const MoveRefusal refusal = placeTarget(work, days);
    if (refusal != MoveRefusal::none) return refusal;
    if (work.targetDate.dayNumber > work.zeroDate.dayNumber) return MoveRefusal::targetAfterZero;
    return MoveRefusal::none;
}

MoveRefusal scaleByWaveFactor(Screen& work, bool higher, int steps) {
    const double factor = work.waveFactor;
    double days = work.zeroDate.dayNumber - work.targetDate.dayNumber;
    for (int i = 0; i < steps; ++i) {
        days = higher ? days * factor : days / factor;
        work.timespan = higher ? work.timespan * factor : work.timespan / factor;
    }
    if (higher && !(work.timespan / daysPerYear(work.calendar) <= resonanceYearLimit)) return MoveRefusal::timespanTooLarge;
    if (!higher && !(work.timespan >= minTimespan)) return MoveRefusal::timespanTooSmall;
    return placeTarget(work, days);
}

void rescaleAxisNumbers(Screen& screen, bool higher, int steps) {
    const double factor = screen.waveFactor;
    const double decades = std::log10(factor);
    for (int n = 0; n < yTickCount; ++n) {
        double value = screen.graph.yTickValues[n];
        for (int i = 0; i < steps; ++i) {
            if (screen.graphType == 0) value = higher ? value * factor : value / factor;
            else value = higher ? value - decades : value + decades;
        }
        screen.graph.yTickValues[n] = value;
    }
    for (int t = 0; t < xTickCount; ++t) {
        if (screen.graph.tickDates[t] == -1.0) continue;
        double days = screen.zeroDate.dayNumber - screen.graph.tickDates[t];
        for (int i = 0; i < steps; ++i) days = higher ? days * factor : days / factor;
        screen.graph.tickDates[t] = screen.zeroDate.dayNumber - days;
    }
}
