// The arithmetic of zooming, apart from any display: the limits of the
// timespan, the factor the user typed, the next timespan, the zoom line's
// text and the column of an extreme. Pure functions of their arguments.
#pragma once

#include <cstddef>

// No graph may start before this year.
inline constexpr double earliestGraphYear = -7.0e9;
// The longest timespan, in years of the screen's calendar.
inline constexpr double longestTimespanYears = 7000010000.0;
// The pause after each step of a continuous zoom: about nine steps a second.
inline constexpr int zoomPauseMilliseconds = 110;

// The longest timespan in days for a year of daysPerYear days.
double longestTimespan(double daysPerYear);

// The factor typed as text: true and the number when it is a finite number
// greater than 1. Empty text, letters, 1 or less, "nan" and "inf" all give
// false, which ends the command without a change.
bool readZoomFactor(const char* text, double& factor);

// The timespan after one step: divided by the factor and raised to the
// shortest timespan (approach), or multiplied and lowered to longest
// (recession).
double approachedTimespan(double timespan, double factor);
double recededTimespan(double timespan, double factor, double longest);

// What a continuous zoom shows on the row above the status row, e.g.
// "Zoom: approach factor = 2.  Press Escape to quit." or "Seeking maximum,
// seek factor = 1.25.  Press Escape to quit.". The factor is written with
// its trailing zeros dropped, and its point too when it is whole. The text
// is cut to fit capacity - 1 characters.
enum class ZoomKind { approach, recession, seekMaximum, seekMinimum };
void zoomLineText(ZoomKind kind, double factor, char* text, std::size_t capacity);

// The first column, from 0 upward, whose value equals target; -1 if none.
int firstColumnWithValue(const double* values, int count, double target);
