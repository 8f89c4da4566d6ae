// The higher and lower points and the points of the cycle levels.
#include "resonance/resonance_points.h"

#include <cmath>

int higherLowerPoints(double daysToZero, double waveFactor, double daysPerYear,
                      HigherLowerPoint points[higherLowerCapacity]) {
    if (!(daysToZero > 0.0) || !(waveFactor > 1.0)) return 0;
    const double limit = resonanceYearLimit * daysPerYear;

    // Upwards by repeated multiplication from D, each step one rounding, so
    // that the highest point is the one the limit test saw.
    double higher[higherLowerCapacity];
    int top = 0;
    higher[0] = daysToZero;
    while (top + 1 < higherLowerCapacity / 2 && waveFactor * higher[top] < limit) {
        higher[top + 1] = waveFactor * higher[top];
        ++top;
    }

    int count = 0;
    for (int j = top; j >= 0; --j) points[count++] = {higher[j], j};
    // Downwards by repeated division from D, while a point is 1/256 day or more.
    double lower = daysToZero;
    for (int j = -1; count < higherLowerCapacity; --j) {
        lower = lower / waveFactor;
        if (!(lower >= smallestLowerPoint)) break;
        points[count++] = {lower, j};
    }
    return count;
}

int cycleLevelPoints(double daysToZero, double yaoStep, bool trigOnly, CyclePoint points[cyclePointCapacity]) {
    const double D = daysToZero;
    const double P = yaoStep;
    const double cycle = 6 * P;
    const double cycleStart = std::floor(D / cycle) * cycle;
    const int reach = 12 * (trigOnly ? 2 : 1);
    const double lowest = cycleStart - (trigOnly ? 18 : 6) * P;
    const double highest = cycleStart + reach * P;

    int count = 0;
    for (int m = reach; m >= -reach; --m) {
        const double X = D + m * P;
        if (X < lowest || X > highest) continue;
        if (X < 0) break;
        const bool trigrammatic = m % 3 == 0;
        if (trigOnly && !trigrammatic) continue;
        const bool cycleTop = !trigOnly && std::floor((X + P) / cycle) != std::floor(X / cycle);
        points[count++] = {X, m, trigrammatic, cycleTop};
    }
    return count;
}
