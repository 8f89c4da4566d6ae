// The texts of dates, times, day counts, wave values and timespans, as the
// panel, the status row, the printer and listing files show them. Every
// destination is written with a terminating zero byte and returned.
#pragma once

#include "calendar/strings.h"
#include "model/records.h"

struct TextStream;

// Longest text of yearText, numberText (widths up to 40), dayCountText and
// timeText, with its zero byte: destinations of that size always suffice.
inline constexpr int numberTextCapacity = 48;

// prefix + the date's two fields as two digits, each followed by the date
// separator, then the year: "21.12.2012" for format 'E', "12/21/2012" for 'A'.
// The destination holds the prefix and numberTextCapacity more.
char* dateText(char* destination, const char* prefix, const DateRecord& date, char format);
// A whole number (the fraction dropped): plain = 1 writes magnitudes below
// 10000 without groups ("2012"), otherwise groups of three digits joined by
// the thousands separator ("-7,000,000,000", "157,122").
char* yearText(double value, char* destination, int plain);
// A wave value in at most width characters, rounded half away from zero at
// the last digit that fits; trimZeros drops the zeros at the end of the
// fraction. A value whose integer part does not fit is written in exponent
// form ("1.00000000e+20" in width 14).
char* numberText(char* destination, double value, int width, int trimZeros);
// Days to the zero date: grouped whole days and, below 10^9 days, four
// decimals of the day, truncated ("157,122.0000").
char* dayCountText(char* destination, double days);
// "06:00" with the time separator.
char* timeText(char* destination, int hour, int minute);

// The timespan as years, months, days, hours and minutes, at most three
// parts. stream == nullptr: the timespan block of the panel on the console;
// otherwise one line part on the stream. A timespan out of range reads
// "unspecified" and marks the screen's timespan as not specified (-1.0).
void timespanText(double timespanDays, TextStream* stream, ScreenRecord& screen);
// Line 1 (left), 2 (target) or 3 (right) of the panel's data table: label and
// date, the days to the current screen's zero date and the wave value there.
void panelDateLine(const DateRecord& date, int line, const char* label);
