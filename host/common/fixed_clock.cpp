#include "common/fixed_clock.h"


namespace {

constexpr int64_t hundredthsPerDay = 24 * 60 * 60 * 100;

// Years are numbered astronomically: year 0 is 1 BC, year -1 is 2 BC; the
// remainders below are exact for them too.
bool isLeapYear(int year, bool julian) {
    return julian ? year % 4 == 0 : (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month, bool julian) {
    static constexpr int commonYearMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year, julian) ? 29 : commonYearMonthDays[month - 1];
}

// Days since 1 March of year 0 on the proleptic Julian calendar, counted as
// dayCount counts them: four years are an era of 1461 days, the leap day
// ending the era's last year.
int64_t julianDayCount(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 3) / 4;
    const int64_t yearOfEra = y - era * 4;                                                  // [0, 3]
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;  // [0, 365]
    return era * 1461 + yearOfEra * 365 + dayOfYear;
}

// Days since 1 March of year 0 on the proleptic Gregorian calendar: the
// year starts in March so that the leap day ends it, and 400 years are an era
// of 146097 days.
int64_t dayCount(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;                                 // [0, 399]
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;  // [0, 365]
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;  // [0, 146096]
    return era * 146097 + dayOfEra;
}

// The Gregorian day count of a Julian date: the calendars meet where the
// Gregorian one began, 15 October 1582 being 5 October in the Julian one.
int64_t gregorianCountOfJulian(int year, int month, int day) {
    return julianDayCount(year, month, day) + (dayCount(1582, 10, 15) - julianDayCount(1582, 10, 5));
}

void dateOfDayCount(int64_t days, int& year, int& month, int& day) {
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;                                                 // [0, 146096]
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;  // [0, 399]
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);     // [0, 365]
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;                                    // [0, 11]
    day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Reads exactly `digits` decimal digits at text[at].
bool readNumber(std::string_view text, std::size_t& at, int digits, int& value) {
    if (at + digits > text.size()) return false;
    value = 0;
    for (int k = 0; k < digits; ++k, ++at) {
        if (text[at] < '0' || text[at] > '9') return false;
        value = value * 10 + (text[at] - '0');
    }
    return true;
}

// A year of four digits or more (up to yearDigits), with an optional sign.
constexpr int yearDigits = 6;
bool readYear(std::string_view text, std::size_t& at, int& year) {
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    std::size_t digits = 0;
    while (at + digits < text.size() && text[at + digits] >= '0' && text[at + digits] <= '9') ++digits;
    if (digits < 4 || digits > yearDigits) return false;
    if (!readNumber(text, at, static_cast<int>(digits), year)) return false;
    if (negative) year = -year;
    return true;
}

bool readSeparator(std::string_view text, std::size_t& at, char separator) {
    if (at >= text.size() || text[at] != separator) return false;
    ++at;
    return true;
}

}  // namespace

bool parseClockText(std::string_view text, ClockReading& reading) {
    ClockReading r;
    std::size_t at = 0;
    if (!readYear(text, at, r.year) || !readSeparator(text, at, '-') || !readNumber(text, at, 2, r.month) ||
        !readSeparator(text, at, '-') || !readNumber(text, at, 2, r.day) || !readSeparator(text, at, 'T') ||
        !readNumber(text, at, 2, r.hour) || !readSeparator(text, at, ':') || !readNumber(text, at, 2, r.minute)) {
        return false;
    }
    r.second = 0;
    r.hundredths = 0;
    // Seconds may follow the minutes, and hundredths the seconds.
    if (at < text.size() && text[at] == ':') {
        if (!readSeparator(text, at, ':') || !readNumber(text, at, 2, r.second)) return false;
        if (at < text.size() && text[at] == '.' && (!readSeparator(text, at, '.') || !readNumber(text, at, 2, r.hundredths)))
            return false;
    }
    const bool julian = at < text.size() && text[at] == 'J';
    if (julian) ++at;
    if (at != text.size()) return false;
    if (r.month < 1 || r.month > 12 || r.day < 1 || r.day > daysInMonth(r.year, r.month, julian)) return false;
    if (r.hour > 23 || r.minute > 59 || r.second > 59) return false;
    if (julian) {
        // The clock counts in the Gregorian calendar, as a system clock does.
        const int64_t days = gregorianCountOfJulian(r.year, r.month, r.day);
        dateOfDayCount(days, r.year, r.month, r.day);
    }
    reading = r;
    return true;
}

ClockReading clockAfter(const ClockReading& start, int64_t durationHundredths) {
    const int64_t startHundredths =
        dayCount(start.year, start.month, start.day) * hundredthsPerDay +
        ((start.hour * 60 + start.minute) * 60 + start.second) * 100 + start.hundredths;
    const int64_t total = startHundredths + durationHundredths;
    int64_t days = total / hundredthsPerDay;
    int64_t ofDay = total % hundredthsPerDay;
    if (ofDay < 0) ofDay += hundredthsPerDay, --days;
    ClockReading r;
    dateOfDayCount(days, r.year, r.month, r.day);
    r.hundredths = static_cast<int>(ofDay % 100);
    r.second = static_cast<int>(ofDay / 100 % 60);
    r.minute = static_cast<int>(ofDay / 6000 % 60);
    r.hour = static_cast<int>(ofDay / 360000);
    return r;
}
