// Shifts and scalings of a screen's target for the moves and the sets.
#include "resonance/shifts.h"

#include <cmath>

#include "calendar/day_numbers.h"
#include "model/layout.h"
#include "model/state.h"
#include "resonance/resonance_points.h"
#include "wave/sampling.h"

namespace {

// The start and end dates around the work record's target. The span is laid
// out by the sampling's own function, which works on a slot.
bool spanAround(ScreenRecord& work) {
    const std::ptrdiff_t slot = &work - program.slots.screens;
    if (slot < 0 || slot >= slotCount) return false;
    return setGraphSpan(static_cast<int>(slot)) == 0;
}

// The target placed daysToZero before the zero date, the span around it,
// and the two checks on the years that every move makes.
MoveRefusal placeTarget(ScreenRecord& work, double daysToZero) {
    work.targetDate.dayNumber = work.zeroDate.dayNumber - daysToZero;
    dateFromDayNumber(work.targetDate, work.calendar);
    if (!(work.targetDate.year >= earliestResonanceYear)) return MoveRefusal::targetTooEarly;
    spanAround(work);
    if (!(work.startDate.year >= earliestResonanceYear)) return MoveRefusal::leftDateTooEarly;
    return MoveRefusal::none;
}

}  // namespace

MoveRefusal shiftByTrigramSteps(ScreenRecord& work, bool higher, double yaoStep, int steps) {
    const double shift = (3 * steps) * yaoStep;
    double days = work.zeroDate.dayNumber - work.targetDate.dayNumber;
    days = higher ? days + shift : days - shift;
    const MoveRefusal refusal = placeTarget(work, days);
    if (refusal != MoveRefusal::none) return refusal;
    if (work.targetDate.dayNumber > work.zeroDate.dayNumber) return MoveRefusal::targetAfterZero;
    return MoveRefusal::none;
}

MoveRefusal scaleByWaveFactor(ScreenRecord& work, bool higher, int steps, double daysPerYear) {
    const double factor = work.waveFactor;
    double days = work.zeroDate.dayNumber - work.targetDate.dayNumber;
    for (int i = 0; i < steps; ++i) {
        days = higher ? days * factor : days / factor;
        work.timespan = higher ? work.timespan * factor : work.timespan / factor;
    }
    if (higher && !(work.timespan / daysPerYear <= resonanceYearLimit)) return MoveRefusal::timespanTooLarge;
    if (!higher && !(work.timespan >= minTimespan)) return MoveRefusal::timespanTooSmall;
    return placeTarget(work, days);
}

void rescaleAxisNumbers(ScreenRecord& screen, bool higher, int steps) {
    const double factor = screen.waveFactor;
    const double decades = std::log10(factor);
    for (int n = 0; n < yTickCount; ++n) {
        double value = screen.yTickValues[n];
        for (int i = 0; i < steps; ++i) {
            if (screen.graphType == 0) value = higher ? value * factor : value / factor;
            else value = higher ? value - decades : value + decades;
        }
        screen.yTickValues[n] = value;
    }
    for (int t = 0; t < xTickCount; ++t) {
        if (screen.tickDates[t] == -1.0) continue;
        double days = screen.zeroDate.dayNumber - screen.tickDates[t];
        for (int i = 0; i < steps; ++i) days = higher ? days * factor : days / factor;
        screen.tickDates[t] = screen.zeroDate.dayNumber - days;
    }
}
