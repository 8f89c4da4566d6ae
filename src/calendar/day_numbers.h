// Conversion between calendar fields and day numbers, in the proleptic
// Gregorian ('G') and Julian ('J') calendars with astronomical years.
// Day number 0.0 is 06:00 on 15 October 1582 (Gregorian).
#pragma once

#include "model/records.h"

inline constexpr double invalidDayNumber = 1.0e30;

// Fields to day number; an invalid date gets 1.0e30 and valid = 0.
void dayNumberFromDate(DateRecord& record, Calendar calendar);
// Day number to fields; accepts every finite day number, sets valid = 1.
void dateFromDayNumber(DateRecord& record, Calendar calendar);
