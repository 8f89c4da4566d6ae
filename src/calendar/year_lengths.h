// The lengths of the year and the month that timespans in years and months
// are measured with.
#pragma once

#include "model/records.h"

// 365.2425 days for the Gregorian calendar ('G'), 365.25 for every other
// letter: the Julian calendar, and a letter a damaged file left in a record.
double daysPerYear(Calendar calendar);
// A twelfth of the calendar's year: 30.436875 or 30.4375 days.
double daysPerMonth(Calendar calendar);
