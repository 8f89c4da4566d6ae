// Conversion between calendar fields and day numbers, in the proleptic
// Gregorian ('G') and Julian ('J') calendars with astronomical years.
// Day number 0.0 is 06:00 on 15 October 1582 (Gregorian).
#pragma once

#include "model/records.h"

inline constexpr double invalidDayNumber = 1.0e30;

// The date with the day number of its fields (year, month, day, hour,
// minute) and valid = 1; an invalid date gets 1.0e30 and valid = 0.
[[nodiscard]] DateRecord dayNumberFromDate(DateRecord date, Calendar calendar);
// The date of a day number: its fields and valid = 1 for every finite day
// number; anything else gives fields in range with valid = 0.
[[nodiscard]] DateRecord dateFromDayNumber(double dayNumber, Calendar calendar);
