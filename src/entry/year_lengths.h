// The lengths of the year and the month in the current screen's calendar.
#pragma once

// Sets program.run.daysPerYear and daysPerMonth for the slot's calendar:
// 365.25 days for the Julian calendar, 365.2425 for every other letter.
void setYearLengths(int slot);
