#include "calendar/month_lengths.h"

#include <cmath>

namespace {

// Entry 0 is unused so that month m is entry m; the second row is a leap
// year's.
constexpr int16_t monthLengths[2][13] = {
    {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

}  // namespace

bool isLeapYear(double year, Calendar calendar) {
    // fmod keeps the sign of the year; -0.0 == 0.0, so negative years follow
    // the same rule. A year that is no number is no leap year.
    if (std::fmod(year, 4.0) != 0.0) return false;
    if (calendar != Calendar::gregorian) return true;
    return std::fmod(year, 100.0) != 0.0 || std::fmod(year, 400.0) == 0.0;
}

const int16_t* monthLengthsOf(double year, Calendar calendar) {
    return monthLengths[isLeapYear(year, calendar) ? 1 : 0];
}

int daysInMonth(double year, int month, Calendar calendar) {
    if (month < 1 || month > 12) return 0;
    return monthLengthsOf(year, calendar)[month];
}
