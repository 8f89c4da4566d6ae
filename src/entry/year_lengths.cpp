/*
 * Overwrites one program-wide pair of lengths, so another calendar needs another call.
 */
#include "entry/year_lengths.h"

#include "model/state.h"

void setYearLengths(int slot) {
    const bool julian = screenSlot(slot).calendar == 'J';
    program.run.daysPerYear = julian ? 365.25 : 365.2425;
    program.run.daysPerMonth = program.run.daysPerYear / 12;
}
