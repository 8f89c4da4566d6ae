// Calendar fields <-> day number, in the proleptic Gregorian and Julian
// calendars with astronomical years (year 0 precedes year 1).
//
// Date to day number: count the days before 1 January of the year (365 per
// year plus the leap days of the calendar's rule: daysBeforeYear), add the
// months before the given one (addDaysBeforeMonth) and the day, shift so that
// 15 October 1582 Gregorian is 0 (countToDayNumber), then add the time of
// day relative to 06:00 (timeFromSixOClock).
//
// Day number to date, the same steps backwards: split off the time since
// 06:00 (splitDayAndTime), move the day to a count from 1 January of year 1
// (dayNumberToCount), peel off whole 400-year, 100-year and 4-year cycles and
// single years (yearAndDayOfYear), walk the months (monthAndDay), and round
// the time to the minute (clockTimeOf).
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

// [SECTION] Date to day number, step by step

// Days before 1 January of the year, counted from 1 January of year 1 of the
// calendar: 365 a year and the leap days of the years before. The divisions
// are multiplications, then floor, as the count has always been formed.
// Whole days, negative before year 1.
double daysBeforeYear(double year, Calendar calendar) {
    const double yearsBefore = year - 1;
    double days = 365.0 * yearsBefore + std::floor(yearsBefore * 0.25);
    if (calendar == Calendar::gregorian) {
        days = days + std::floor(yearsBefore * 0.0025) - std::floor(yearsBefore * 0.01);
    }
    return days;
}

// The days of the months before the given one added to a count of days.
double addDaysBeforeMonth(double days, int month, const int16_t* monthLengths) {
    for (int m = 1; m < month; ++m) days = days + monthLengths[m];
    return days;
}

// A count from 1 January of year 1 of the calendar moved onto the program's
// scale, on which 15 October 1582 Gregorian is day 0.
double countToDayNumber(double daysBeforeDay, int day, Calendar calendar) {
    double days = daysBeforeDay + (day - epochGregorianCount);
    if (calendar == Calendar::julian) days = days - julianCountOffset;
    return days;
}

// The time of day as a fraction of a day from 06:00: hours and minutes into
// one fraction first, for the one addition to the whole day. [-0.25, 0.75)
double timeFromSixOClock(int hour, int minute) {
    return (hour - 6) * daysPerHour + minute * daysPerMinute;
}

// [SECTION] Day number to date, the same steps backwards

// A moment split into its calendar day and its time since 06:00.
struct DayAndTime {
    double day;             // whole day number of the calendar day
    double fraction;        // time since 06:00 as a fraction of a day, [0, 1)
    double roundedMinutes;  // the same in minutes, rounded, [0, 1440]
};

// Minutes since 06:00, rounded; 1080 and more is midnight or later, so the
// calendar day is the next one. This also covers the last half minute before
// midnight, whose time rounds up to 00:00: the date moves on with it, so
// that date and time name the same moment.
DayAndTime splitDayAndTime(double dayNumber) {
    DayAndTime moment;
    moment.day = std::floor(dayNumber);
    moment.fraction = dayNumber - moment.day;
    moment.roundedMinutes = std::floor(1440 * moment.fraction + 0.5);
    if (moment.fraction >= 0.75 || moment.roundedMinutes >= 1080) moment.day = moment.day + 1;
    return moment;
}

// The inverse of countToDayNumber: days from 1 January of year 1 of the
// calendar, 0 on that day.
double dayNumberToCount(double day, Calendar calendar) {
    double n = day + (epochGregorianCount - 1);
    if (calendar == Calendar::julian) n = n + julianCountOffset;
    return n;
}

struct YearAndDay {
    double year;       // astronomical year
    double dayOfYear;  // [1, 366]; 366 in a common year means 1 January of the next year
};

// The inverse of daysBeforeYear: whole 400-year, 100-year and 4-year cycles
// and single years peeled off a count from 1 January of year 1.
YearAndDay yearAndDayOfYear(double n, Calendar calendar) {
    const CycleLengths& cycles = calendar == Calendar::gregorian ? gregorianCycles : julianCycles;
    double year = 0.0;
    bool lastDayOfCentury = false;  // the day is day 366 of `year`

    double q = std::floor(n / cycles.fourHundredYears);
    year = 400 * q;
    n = n - q * cycles.fourHundredYears;
    // Exact for every day number the program forms; beyond 2^53 days the
    // remainder is no longer exact, so keep it inside the cycle.
    n = std::fmin(std::fmax(n, 0.0), cycles.fourHundredYears - 1);  // [0, 146096] Gregorian, [0, 146099] Julian
    if (n > 0) {
        q = std::floor(n / cycles.hundredYears);
        year = year + 100 * q;
        n = n - q * cycles.hundredYears;  // [0, 36523] Gregorian, [0, 36524] Julian
        // In the Gregorian calendar a remainder of 0 here is day 366 of the
        // century's last year: 31 December when that year closes the
        // 400-year cycle, otherwise 1 January of the next year (resolved by
        // the month walk).
        lastDayOfCentury = n == 0 && calendar == Calendar::gregorian;
        if (n > 0) {
            q = std::floor(n / fourYears);
            year = year + 4 * q;
            n = n - q * fourYears;  // [0, 1460]
            for (int i = 0; i < 3 && n > 365; ++i) {
                year = year + 1;
                n = n - 365;
            }  // [0, 365]
        }
    }
    if (lastDayOfCentury) return {year, 366};
    return {year + 1, n + 1};
}

struct CalendarDay {
    double year;
    int month;  // [1, 12]
    int day;    // [1, the month's length]
};

// The inverse of addDaysBeforeMonth: the months walked off the day of the
// year.
CalendarDay monthAndDay(YearAndDay date, Calendar calendar) {
    const int16_t* monthLengths = monthLengthsOf(date.year, calendar);
    double n = date.dayOfYear;
    int month = 1;
    while (month <= 12 && n > monthLengths[month]) {
        n = n - monthLengths[month];
        ++month;
    }
    if (month > 12) return {date.year + 1, 1, 1};
    return {date.year, month, static_cast<int>(n)};
}

struct ClockTime {
    int hour;    // [0, 23]
    int minute;  // [0, 59]
};

// The inverse of timeFromSixOClock: the hour from the fraction; the minute
// rounded to the nearest, with its carry into the hour (and from 23:59:30 on
// into the next day, which splitDayAndTime chose).
ClockTime clockTimeOf(const DayAndTime& moment) {
    int hour = static_cast<int>(std::floor(24 * moment.fraction)) + 6;
    if (hour >= 24) hour -= 24;
    int minute = static_cast<int>(moment.roundedMinutes - 60 * std::floor(24 * moment.fraction));
    if (minute >= 60) {
        minute = 0;
        hour = hour + 1;
        if (hour == 24) hour = 0;
    }
    return {hour, minute};
}

}  // namespace

DateRecord dayNumberFromDate(DateRecord date, Calendar calendar) {
    const double year = date.year;
    const int16_t* monthLengths = monthLengthsOf(year, calendar);
    if (!fieldsAreValid(date, monthLengths)) {
        date.dayNumber = invalidDayNumber;
        date.valid = 0;
        return date;
    }
    const double daysBeforeDay = addDaysBeforeMonth(daysBeforeYear(year, calendar), date.month, monthLengths);
    const double day = countToDayNumber(daysBeforeDay, date.day, calendar);
    date.dayNumber = day + timeFromSixOClock(date.hour, date.minute);
    date.valid = 1;
    return date;
}

DateRecord dateFromDayNumber(double dayNumber, Calendar calendar) {
    DateRecord date;
    date.dayNumber = dayNumber;
    if (!std::isfinite(dayNumber)) {
        // Not a moment at all (a damaged record): give fields that are in
        // range but mark them as no date.
        date.year = 0.0;
        date.month = 1;
        date.day = 1;
        date.hour = 6;
        date.minute = 0;
        date.valid = 0;
        return date;
    }
    const DayAndTime moment = splitDayAndTime(dayNumber);
    const CalendarDay day = monthAndDay(yearAndDayOfYear(dayNumberToCount(moment.day, calendar), calendar), calendar);
    const ClockTime time = clockTimeOf(moment);
    date.year = day.year;
    date.month = static_cast<int16_t>(day.month);
    date.day = static_cast<int16_t>(day.day);
    date.hour = static_cast<int16_t>(time.hour);
    date.minute = static_cast<int16_t>(time.minute);
    date.valid = 1;
    return date;
}
