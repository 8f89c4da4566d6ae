// The wave: a number set, interpolated and repeated with period 384, summed
// over the powers of a screen's wave factor. Every function takes the row of
// powers it works with (a screen's row of the powers table).
#pragma once

#include <cstdint>

// A row holds the powers 0 to 19 of one wave factor.
inline constexpr int powersPerRow = 20;

// Writes factor^0 to factor^19 into the row, each the one before times the
// factor.
void fillPowers(double* powers, double factor);
// The number set read at y with linear interpolation, repeated every 384.
double numberSetValue(double y, int set);
// Wave value x days before the zero date (x >= 0) for the number set (0 to 3,
// any other gives 0), in the form of the graph type: 0 the downward-trending
// sum, 1 the upward-trending -log10 of it, at most 9.999999.
double waveValue(double x, int set, int graphType, const double* powers);
