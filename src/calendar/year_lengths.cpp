/*
 * Derives the month's length from the year's, so both follow one calendar choice.
 */
#include "calendar/year_lengths.h"

double daysPerYear(char calendar) { return calendar == 'G' ? 365.2425 : 365.25; }

double daysPerMonth(char calendar) { return daysPerYear(calendar) / 12; }
