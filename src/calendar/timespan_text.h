// The timespan in words: whole years, then whole months, then days, hours
// and minutes of the rest, at most three parts.
#pragma once

#include "calendar/text.h"
#include "model/settings.h"

inline constexpr int timespanMaxParts = 3;
// The longest timespan shown, in years of the screen's calendar.
inline constexpr double maxTimespanYears = 7000010000.0;

struct TimespanParts {
    // false: the timespan is below the minimum, above the longest or no
    // number at all, and reads "unspecified"; there are no parts then.
    bool specified = false;
    int count = 0;
    // "1 year", "7,000,000,000 yrs", "1 month", "4 days", "12 hours" ...
    char parts[timespanMaxParts][numberTextCapacity + 16] = {};
};

// Whether the year number is written for the panel's timespan block, whose
// narrow rows take " yrs" after a year number of 13 characters or more, or
// for a line of a report, which always says " years".
enum class TimespanWidth { panelBlock, reportLine };

// The parts of the timespan, measured in years and months of the calendar
// ('G' Gregorian, any other letter Julian).
TimespanParts timespanParts(double timespanDays, Calendar calendar, TimespanWidth width, const Settings& settings);
