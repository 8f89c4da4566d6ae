// Calendar fields <-> day number, in the proleptic Gregorian and Julian
// calendars with astronomical years (year 0 precedes year 1).
//
// Date to day number: count the days before 1 January of the year (365 per
// year plus the leap days of the calendar's rule), add the months before the
// given one and the day, shift so that 15 October 1582 Gregorian is 0, then
// add the time of day relative to 06:00.
//
// Day number to date: move the day to a count from 1 January of year 1, peel
// off whole 400-year, 100-year and 4-year cycles and single years, then walk
// the months. The time of day is the fraction since 06:00, rounded to the
// minute.
//
// Everything is computed in double: years reach seven thousand million and
// day numbers a few times 10^12, where every step below is still exact.
#include "calendar/day_numbers.h"

#include <cmath>
#include <cstdint>

#include "calendar/month_lengths.h"

namespace {

// 1 January of year 1 counts as day 1 in the Gregorian count; 15 October
// 1582 is then day 577736. The Julian count of the same day is 2 higher.
constexpr double epochGregorianCount = 577736.0;
constexpr double julianCountOffset = 2.0;

// The time of day is formed with these two factors, always in the same way,
// because day numbers are compared exactly elsewhere.
constexpr double daysPerHour = 1.0 / 24;
constexpr double daysPerMinute = 1.0 / 1440;

struct CycleLengths {
    double fourHundredYears;
    double hundredYears;
};
constexpr CycleLengths gregorianCycles{146097.0, 36524.0};
constexpr CycleLengths julianCycles{146100.0, 36525.0};
constexpr double fourYears = 1461.0;

static_assert(gregorianCycles.fourHundredYears == 400 * 365 + 97);
static_assert(gregorianCycles.hundredYears == 100 * 365 + 24);
static_assert(julianCycles.fourHundredYears == 400 * 365 + 100);
static_assert(julianCycles.hundredYears == 100 * 365 + 25);
static_assert(fourYears == 4 * 365 + 1);

bool fieldsAreValid(const DateRecord& record, const int16_t* monthLengths) {
    // Any whole year is allowed; a damaged record may hold no number at all.
    if (!std::isfinite(record.year)) return false;
    if (record.month < 1 || record.month > 12) return false;
    if (record.day < 1 || record.day > monthLengths[record.month]) return false;
    if (record.hour < 0 || record.hour > 23) return false;
    return record.minute >= 0 && record.minute <= 59;
}

}  // namespace

void dayNumberFromDate(DateRecord& record, char calendar) {
    const double year = record.year;
    const int16_t* monthLengths = monthLengthsOf(year, calendar);
    if (!fieldsAreValid(record, monthLengths)) {
        record.dayNumber = invalidDayNumber;
        record.valid = 0;
        return;
    }

    // Days before 1 January of the year, counted from 1 January of year 1.
    // The divisions are multiplications, then floor, as the count has always
    // been formed.
    const double yearsBefore = year - 1;
    double days = 365.0 * yearsBefore + std::floor(yearsBefore * 0.25);
    if (calendar == 'G') {
        days = days + std::floor(yearsBefore * 0.0025) - std::floor(yearsBefore * 0.01);
    }
    for (int month = 1; month < record.month; ++month) days = days + monthLengths[month];
    days = days + (record.day - epochGregorianCount);
    if (calendar == 'J') days = days - julianCountOffset;

    // Hours from 06:00 and minutes into one fraction first, then one addition.
    const double timeOfDay = (record.hour - 6) * daysPerHour + record.minute * daysPerMinute;
    record.dayNumber = days + timeOfDay;
    record.valid = 1;
}

void dateFromDayNumber(DateRecord& record, char calendar) {
    const double dayNumber = record.dayNumber;
    if (!std::isfinite(dayNumber)) {
        // Not a moment at all (a damaged record): give fields that are in
        // range but mark them as no date.
        record.year = 0.0;
        record.month = 1;
        record.day = 1;
        record.hour = 6;
        record.minute = 0;
        record.valid = 0;
        return;
    }

    // f: the time since 06:00 as a fraction of a day, 0 <= f <= 1.
    double n = std::floor(dayNumber);
    const double f = dayNumber - n;
    // Minutes since 06:00, rounded; 1080 and more is midnight or later, so
    // the calendar day is the next one. This also covers the last half
    // minute before midnight, whose time rounds up to 00:00: the date moves
    // on with it, so that date and time name the same moment.
    const double roundedMinutes = std::floor(1440 * f + 0.5);
    if (f >= 0.75 || roundedMinutes >= 1080) n = n + 1;

    // Days from 1 January of year 1 of the chosen calendar (0 on that day).
    n = n + (epochGregorianCount - 1);
    if (calendar == 'J') n = n + julianCountOffset;

    const CycleLengths& cycles = calendar == 'G' ? gregorianCycles : julianCycles;
    double year = 0.0;
    bool lastDayOfCentury = false;  // the day is day 366 of `year`

    double q = std::floor(n / cycles.fourHundredYears);
    year = 400 * q;
    n = n - q * cycles.fourHundredYears;
    // Exact for every day number the program forms; beyond 2^53 days the
    // remainder is no longer exact, so keep it inside the cycle.
    n = std::fmin(std::fmax(n, 0.0), cycles.fourHundredYears - 1);
    if (n > 0) {
        q = std::floor(n / cycles.hundredYears);
        year = year + 100 * q;
        n = n - q * cycles.hundredYears;
        // In the Gregorian calendar a remainder of 0 here is day 366 of the
        // century's last year: 31 December when that year closes the
        // 400-year cycle, otherwise 1 January of the next year (resolved by
        // the month walk below).
        lastDayOfCentury = n == 0 && calendar == 'G';
        if (n > 0) {
            q = std::floor(n / fourYears);
            year = year + 4 * q;
            n = n - q * fourYears;
            for (int i = 0; i < 3 && n > 365; ++i) {
                year = year + 1;
                n = n - 365;
            }
        }
    }
    // n becomes the day of the year, counted from 1; 366 in a common year
    // means 1 January of the next year.
    if (lastDayOfCentury) {
        n = 366;
    } else {
        year = year + 1;
        n = n + 1;
    }

    const int16_t* monthLengths = monthLengthsOf(year, calendar);
    int month = 1;
    while (month <= 12 && n > monthLengths[month]) {
        n = n - monthLengths[month];
        ++month;
    }
    if (month > 12) {
        year = year + 1;
        month = 1;
        n = 1;
    }
    record.year = year;
    record.month = static_cast<int16_t>(month);
    record.day = static_cast<int16_t>(n);

    // The hour from the fraction; the minute rounded to the nearest, with
    // its carry into the hour (and from 23:59:30 on into the next day, whose
    // date was chosen above).
    int hour = static_cast<int>(std::floor(24 * f)) + 6;
    if (hour >= 24) hour -= 24;
    int minute = static_cast<int>(roundedMinutes - 60 * std::floor(24 * f));
    if (minute >= 60) {
        minute = 0;
        hour = hour + 1;
        if (hour == 24) hour = 0;
    }
    record.hour = static_cast<int16_t>(hour);
    record.minute = static_cast<int16_t>(minute);
    record.valid = 1;
}
