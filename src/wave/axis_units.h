// The scales of a graph's axes: the unit of the x labels, chosen from the
// timespan and the years at the graph's ends, and the decimals of the y
// labels, chosen from the largest value.
#pragma once

#include <cstdint>

#include "model/screen.h"

// The units of the x labels, as a screen's graph stores them (xAxisUnit).
namespace xUnit {
inline constexpr int16_t millionYears = 1;
inline constexpr int16_t thousandYears = 2;
inline constexpr int16_t years = 3;
inline constexpr int16_t months = 4;
inline constexpr int16_t days = 5;
inline constexpr int16_t hours = 6;
inline constexpr int16_t minutes = 7;
}  // namespace xUnit

// The year in the scale (1, 0.001 or 0.000001), rounded to a whole number,
// as the years labels write it. Returns the length of the text; text holds
// longYearText characters.
inline constexpr int longYearText = 320;
int yearScaleText(char* text, double year, double scale);

// The unit of the screen's x labels: from the days per tick interval in the
// years and months of the screen's calendar, the years scales only as far
// as the years at both ends fit a label.
int16_t xAxisUnitFor(const Screen& screen);
// The decimals of the y labels: as many as the largest value shows in nine
// characters, at most 7.
int16_t yDecimalsFor(double max);
