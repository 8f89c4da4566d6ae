// The lengths of the year and the month of the current screen's calendar,
// kept in the run-time state for the commands that measure timespans in
// years and months.
#pragma once

// Sets program.run.daysPerYear and daysPerMonth from the slot's calendar
// (daysPerYear and daysPerMonth of calendar/year_lengths.h).
void setYearLengths(int slot);
