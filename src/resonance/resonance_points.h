// The resonance points of a target date, as numbers: the higher and lower
// points D x F^j and the yao points of the four cycle levels, D + m x P with
// P = F^k. Pure functions of the days D from the target to the zero date and
// the wave factor's powers; the listing prints what they return.
//
// Every point carries its exponent j or its step count m as an integer, so
// that the target's own line (j = 0, m = 0) and the trigram steps (m a
// multiple of 3) are decided exactly, whatever the rounding of D x F^j or
// of D + m x P.
#pragma once

#include <cstdint>

// The largest higher point lies below this many years before the zero date.
inline constexpr double resonanceYearLimit = 7000010000.0;
// The smallest lower point listed: 5.625 minutes (1/256 day).
inline constexpr double smallestLowerPoint = 1.0 / 256;
inline constexpr int cycleLevelCount = 4;

struct HigherLowerPoint {
    double daysToZero;  // D x F^j
    int exponent;       // j; 0 is the target itself, whose value is D exactly
};

// Enough for every D the program admits down to 1/256 day, with the
// smallest factor: (log 2.6e12 - log 2^-8) / log 24 is about 11.
inline constexpr int higherLowerCapacity = 64;

// The points from the highest, the largest D x F^j whose next multiple by F
// would reach resonanceYearLimit years, down through D itself to the smallest
// D / F^j of at least 1/256 day. The target (j = 0) is always among them.
// Returns the count written to points; 0 for D = 0, which has none.
int higherLowerPoints(double daysToZero, double waveFactor, double daysPerYear,
                      HigherLowerPoint points[higherLowerCapacity]);

struct CyclePoint {
    double daysToZero;  // D + m x P
    int steps;          // m, yao steps from the target; 0 is the target
    bool trigrammatic;  // a whole number of trigram steps (m a multiple of 3)
    bool cycleTop;      // the first point listed of its cycle: a blank line goes before it
};

// At most 2 x 24 + 1 points of one level.
inline constexpr int cyclePointCapacity = 49;

// The yao points of one cycle level, yao step P = F^k, from the furthest
// from the zero date down: trigOnly false lists the cycle below the target's
// to the cycle above it (m = 12 down to -12), trigOnly true the whole trigram
// steps from three cycles below to three above (m = 24 down to -24). The
// list ends before the first point after the zero date. Returns the count.
int cycleLevelPoints(double daysToZero, double yaoStep, bool trigOnly, CyclePoint points[cyclePointCapacity]);
