/*
 * Overwrites one program-wide pair of lengths, so a change of slot or calendar needs another call.
 */
#include "display/year_lengths.h"

#include "calendar/year_lengths.h"
#include "model/state.h"

void setYearLengths(int slot) {
    const Calendar calendar = screenSlot(slot).calendar;
    program.run.daysPerYear = daysPerYear(calendar);
    program.run.daysPerMonth = daysPerMonth(calendar);
}
