// The texts of dates, times, day counts and wave values, as the panel, the
// status row, the printer and listing files show them. Every destination is
// written with a terminating zero byte and returned. The separators and the
// date format are the user's settings, passed in.
#pragma once

#include <cstddef>

#include "calendar/strings.h"
#include "model/records.h"
#include "model/settings.h"

// Longest text of yearText, numberText (widths up to 40), dayCountText and
// timeText, with its zero byte: destinations of that size always suffice.
inline constexpr int numberTextCapacity = 48;

// prefix + the date's two fields as two digits, each followed by the date
// separator, then the year: "21.12.2012" in the U.K. format ('E'),
// "12/21/2012" in the U.S. one ('A'). The destination holds the prefix and
// numberTextCapacity more; a text longer than capacity is cut.
char* dateText(char* destination, std::size_t capacity, const char* prefix, const DateRecord& date,
               const Settings& settings);
template <std::size_t capacity>
char* dateText(char (&destination)[capacity], const char* prefix, const DateRecord& date, const Settings& settings) {
    return dateText(destination, capacity, prefix, date, settings);
}
// A whole number (the fraction dropped): plain writes magnitudes below 10000
// without groups ("2012"), otherwise groups of three digits joined by the
// thousands separator ("-7,000,000,000", "157,122").
char* yearText(double value, char* destination, bool plain, const Settings& settings);
// A wave value in at most width characters, rounded half away from zero at
// the last digit that fits; trimZeros drops the zeros at the end of the
// fraction. A value whose integer part does not fit is written in exponent
// form ("1.00000000e+20" in width 14).
char* numberText(char* destination, double value, int width, bool trimZeros);
// Days to the zero date: grouped whole days and, below 10^9 days, four
// decimals of the day, truncated ("157,122.0000").
char* dayCountText(char* destination, double days, const Settings& settings);
// "06:00" with the time separator.
char* timeText(char* destination, int hour, int minute, const Settings& settings);
