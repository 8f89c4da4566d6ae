/*
 * Mean year lengths per calendar, from which month lengths follow.
 */
#include "calendar/year_lengths.h"

// Leap days averaged: 365 + 97/400 Gregorian, 365 + 1/4 otherwise.
double daysPerYear(Calendar calendar) { return calendar == Calendar::gregorian ? 365.2425 : 365.25; }

double daysPerMonth(Calendar calendar) { return daysPerYear(calendar) / 12; }
