// The one way tests and benchmarks build date records and screen records.
// Header only and free of program state: the calendar and wave tests use it
// without the console.
#pragma once

#include <cstdint>

#include "calendar/day_numbers.h"
#include "model/screen.h"

// A copy of a field. A ScreenRecord is packed and the test macros bind
// their arguments to references, which a misaligned field must not get; the
// tests read a Screen's fields the same way.
template <typename T>
T field(T value) {
    return value;
}

// Calendar fields only: no day number, not valid. For the conversions and
// the texts, which read the fields.
inline DateRecord dateFields(double year, int month, int day, int hour = 6, int minute = 0) {
    DateRecord date;
    date.year = year;
    date.month = static_cast<int16_t>(month);
    date.day = static_cast<int16_t>(day);
    date.hour = static_cast<int16_t>(hour);
    date.minute = static_cast<int16_t>(minute);
    return date;
}

// The fields with their day number in the calendar ('G' or 'J'); a date
// that does not exist there comes back with valid = 0.
inline DateRecord dateIn(Calendar calendar, double year, int month, int day, int hour = 6, int minute = 0) {
    DateRecord date = dateFields(year, month, day, hour, minute);
    date = dayNumberFromDate(date, calendar);
    return date;
}

// The moment of a day number, with its fields in the calendar.
inline DateRecord dateAtDayNumber(double dayNumber, Calendar calendar) {
    DateRecord date = dateFromDayNumber(dayNumber, calendar);
    return date;
}

// What a screen is made of before its graph: the dates are given as fields
// and get their day numbers in the screen's calendar. Defaults: the default
// zero date 16 July 2055 and a target on it, fifteen days with the target in
// the middle column, wave factor 64, number set 4 (index 3), downward.
struct ScreenFields {
    Calendar calendar = Calendar::gregorian;
    DateRecord zero = dateFields(2055, 7, 16);
    DateRecord target = dateFields(2055, 7, 16);
    double timespan = 15.0;
    int column = 184;
    uint16_t factor = 64;
    int set = 3;
    int type = 0;
};

// A screen of those fields, with no graph. The start and end dates
// are left to the span (setGraphSpan).
inline Screen screenRecord(const ScreenFields& fields) {
    Screen screen;
    screen.calendar = fields.calendar;
    screen.zeroDate = fields.zero;
    screen.zeroDate = dayNumberFromDate(screen.zeroDate, fields.calendar);
    screen.targetDate = fields.target;
    screen.targetDate = dayNumberFromDate(screen.targetDate, fields.calendar);
    screen.timespan = fields.timespan;
    screen.targetColumn = static_cast<int16_t>(fields.column);
    screen.waveFactor = fields.factor;
    screen.numberSet = static_cast<int16_t>(fields.set);
    screen.graphType = static_cast<int16_t>(fields.type);
    return screen;
}
