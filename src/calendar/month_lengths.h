// The lengths of the months and the leap-year rule of the two calendars. The
// table is constant: the length of February is answered for a year, never
// kept.
#pragma once

#include <cstdint>

#include "model/records.h"

// The year is a leap year of the calendar: every fourth year ('J' and any
// letter but 'G'), and in the Gregorian calendar ('G') not the centuries
// except every fourth. Astronomical years: 0, -4 and -400 are leap years.
bool isLeapYear(double year, Calendar calendar);
// Days of month 1 to 12 in that year of the calendar; 0 for any other month.
int daysInMonth(double year, int month, Calendar calendar);
// The twelve lengths of the year's months, entry m for month m (entry 0 is
// 0), for the conversions that walk the months.
const int16_t* monthLengthsOf(double year, Calendar calendar);
