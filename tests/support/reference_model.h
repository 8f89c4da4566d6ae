// A second, deliberately plain account of what the program computes: day
// numbers in both calendars, the wave, the graph's columns and pixel rows,
// and the divergence of two curves. Tests of whole-program results compare
// with it instead of with the program's own functions, so a fault in those
// functions cannot agree with itself. It is written from the rules alone,
// calls nothing of the program and shares no helper with it; it is slow on
// purpose (years are counted one by one, powers are multiplied out) and
// standard library only, so any test folder can use it.
#pragma once

#include <cmath>
#include <cstdlib>
#include <vector>

#include "model/screen.h"
#include "support/reference_number_sets.h"

namespace reference {

// ---- Calendar -----------------------------------------------------------

inline bool isLeapYear(Calendar calendar, double year) {
    // Remainders of truncating division; -0.0 counts as zero.
    const bool byFour = std::fmod(year, 4.0) == 0.0;
    if (calendar == Calendar::julian) return byFour;
    return byFour && (std::fmod(year, 100.0) != 0.0 || std::fmod(year, 400.0) == 0.0);
}

inline int monthLength(Calendar calendar, double year, int month) {
    static const int lengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(calendar, year)) return 29;
    return lengths[month];
}

inline double yearLength(Calendar calendar, double year) { return isLeapYear(calendar, year) ? 366.0 : 365.0; }

// Days in any 400 consecutive years, counted out.
inline double fourHundredYears(Calendar calendar) {
    double days = 0.0;
    for (int year = 1; year <= 400; ++year) days += yearLength(calendar, year);
    return days;
}

// Days from 1 January of year 1 to 1 January of the year, walking one year
// at a time (whole 400-year blocks at once, so far years stay affordable).
inline double daysBeforeYear(Calendar calendar, double year) {
    const double block = fourHundredYears(calendar);
    double days = 0.0, y = 1.0;
    while (year - y >= 400.0) { days += block; y += 400.0; }
    while (y - year >= 400.0) { days -= block; y -= 400.0; }
    while (y < year) { days += yearLength(calendar, y); y += 1.0; }
    while (y > year) { y -= 1.0; days -= yearLength(calendar, y); }
    return days;
}

// Days from 1 January of year 1 to the date (0 for that 1 January).
inline double dayCount(Calendar calendar, double year, int month, int day) {
    double days = daysBeforeYear(calendar, year);
    for (int m = 1; m < month; ++m) days += monthLength(calendar, year, m);
    return days + (day - 1);
}

// 15 October 1582 (Gregorian) and 5 October 1582 (Julian) are the same day,
// day number 0 at 06:00.
inline double epochCount(Calendar calendar) {
    return calendar == Calendar::julian ? dayCount(Calendar::julian, 1582, 10, 5) : dayCount(Calendar::gregorian, 1582, 10, 15);
}

inline bool dateExists(Calendar calendar, double year, int month, int day, int hour, int minute) {
    return month >= 1 && month <= 12 && day >= 1 && day <= monthLength(calendar, year, month) && hour >= 0 &&
           hour <= 23 && minute >= 0 && minute <= 59;
}

// The day number of a moment; NAN for a date that does not exist.
inline double dayNumber(Calendar calendar, double year, int month, int day, int hour = 6, int minute = 0) {
    if (!dateExists(calendar, year, month, day, hour, minute)) return NAN;
    const double whole = dayCount(calendar, year, month, day) - epochCount(calendar);
    return whole + ((hour - 6) * (1.0 / 24) + minute * (1.0 / 1440));
}

struct Date {
    double year;
    int month, day, hour, minute;
};

// The moment of a day number: the calendar day runs from its midnight (its
// whole number minus 0.25) to the next, and the time is rounded to the minute.
inline Date dateOf(double dayNumber, Calendar calendar) {
    double whole = std::floor(dayNumber);
    const double sinceSix = dayNumber - whole;
    if (sinceSix >= 0.75) whole += 1.0;
    const double count = whole + epochCount(calendar);
    // A first guess at the year, then one year at a time until it holds.
    double year = std::floor(count / 365.25) + 1.0;
    while (daysBeforeYear(calendar, year) > count) year -= 1.0;
    while (daysBeforeYear(calendar, year + 1.0) <= count) year += 1.0;
    int dayOfYear = static_cast<int>(count - daysBeforeYear(calendar, year)) + 1;
    int month = 1;
    while (dayOfYear > monthLength(calendar, year, month)) dayOfYear -= monthLength(calendar, year, month++);
    const int minutesSinceSix = static_cast<int>(std::floor(1440 * sinceSix + 0.5));
    const int minutesOfDay = (6 * 60 + minutesSinceSix) % 1440;
    return {year, month, dayOfYear, minutesOfDay / 60, minutesOfDay % 60};
}

// ---- Wave ---------------------------------------------------------------

// The set read at y >= 0: entry floor(y) mod 384, and a straight line to the
// next entry (entry 0 after entry 383) for the fraction.
inline double lookup(int set, double y) {
    const double whole = std::floor(y);
    const int k = static_cast<int>(std::fmod(whole, 384.0));
    const double fraction = y - whole;
    const int here = numberSetEntries[set][k];
    if (fraction == 0.0) return here;
    const int next = numberSetEntries[set][(k + 1) % 384];
    return here + fraction * (next - here);
}

// factor^i, multiplied out one factor at a time.
inline double power(double factor, int i) {
    double p = 1.0;
    for (int n = 0; n < i; ++n) p *= factor;
    return p;
}

// The wave x >= 0 days before the zero date: coarser copies of the set for
// every power of the factor up to x, finer copies until a term changes
// nothing (at most 12), all over factor^3; upward-trending is -log10 of
// that, at most 9.999999.
inline double wave(double x, int set, double factor, int graphType) {
    if (set < 0 || set > 3) return 0.0;
    double sum = 0.0;
    if (x != 0.0) {
        for (int i = 0; power(factor, i) <= x; ++i) sum += lookup(set, x / power(factor, i)) * power(factor, i);
        for (int i = 1; i <= 12; ++i) {
            const double before = sum;
            sum += lookup(set, x * power(factor, i)) / power(factor, i);
            if (sum != 0.0 && sum <= before) break;
        }
    }
    sum /= power(factor, 3);
    if (graphType == 0) return sum;
    if (sum == 0.0) return 9.999999;
    const double up = -std::log10(sum);
    return up > 9.999999 ? 9.999999 : up;
}

// ---- Graph --------------------------------------------------------------

inline constexpr int columns = 369;
inline constexpr int baseRow = 203;  // the smallest value's row
inline constexpr int topRow = 20;    // the largest value's row

// What a graph is made from.
struct Screen {
    double zero;          // day number of the zero date
    double target;        // day number of the target date
    double timespan;      // days
    int targetColumn = 184;
    double factor = 64;
    int set = 3;
    int graphType = 0;
};

struct Graph {
    double start = 0, end = 0, step = 0;  // day numbers of columns 0 and 368, days per column
    std::vector<double> dates;            // day number of every column
    std::vector<bool> hasValue;           // false after the zero date
    std::vector<double> values;
    double smallest = 0, largest = 0;
    std::vector<int> rows;                // -1 without a value
    std::vector<double> tickDates;        // every eighth column; -1.0 without a value
};

// The span around the target, every column's moment and value, and the rows
// between the base (smallest value) and the top (largest).
inline Graph graph(Screen screen) {
    Graph g;
    if (screen.targetColumn < 0 || screen.targetColumn >= columns) screen.targetColumn = 184;
    g.start = screen.target - (screen.timespan / 368) * screen.targetColumn;
    g.end = g.start + screen.timespan;
    g.step = (g.end - g.start) / 368;
    // A column within rounding of the zero date stands on it: 1e-11 days, or
    // more for day numbers so large that their own rounding is larger.
    const double magnitude = std::fmax(std::fabs(screen.zero), std::fmax(std::fabs(g.start), screen.timespan));
    const double onTheZeroDate = std::fmax(1e-11, 1e-15 * magnitude);
    bool any = false;
    for (int i = 0; i < columns; ++i) {
        double x = (screen.zero - g.start) - i * g.step;
        if (std::fabs(x) < onTheZeroDate) x = 0.0;
        g.dates.push_back(g.start + i * g.step);
        g.hasValue.push_back(x >= 0.0);
        g.values.push_back(x >= 0.0 ? wave(x, screen.set, screen.factor, screen.graphType) : -1.0);
        if (i % 8 == 0) g.tickDates.push_back(x >= 0.0 ? g.dates.back() : -1.0);
        if (x < 0.0) continue;
        if (!any || g.values.back() < g.smallest) g.smallest = g.values.back();
        if (!any || g.values.back() > g.largest) g.largest = g.values.back();
        any = true;
    }
    const double range = g.largest - g.smallest;
    for (int i = 0; i < columns; ++i) {
        if (!g.hasValue[i]) {
            g.rows.push_back(-1);
        } else if (range <= 0.0) {
            g.rows.push_back(baseRow);  // no scale: the curve lies on the axis
        } else {
            // Truncated toward zero; kept within the graph.
            int row = static_cast<int>(baseRow - (g.values[i] - g.smallest) * 183 / range);
            if (row < topRow) row = topRow;
            if (row > baseRow) row = baseRow;
            g.rows.push_back(row);
        }
    }
    return g;
}

// How far a candidate's curve is from the current one: height differences
// count once, differences of slope between neighbouring columns three times;
// the sum over 4, over 369, both truncating.
inline int divergence(const std::vector<int>& current, const std::vector<int>& candidate) {
    int sum = std::abs(current[0] - candidate[0]);
    for (int i = 1; i < columns; ++i) {
        sum += 3 * std::abs((current[i] - current[i - 1]) - (candidate[i] - candidate[i - 1]));
        sum += std::abs(current[i] - candidate[i]);
    }
    return sum / 4 / columns;
}

}  // namespace reference
