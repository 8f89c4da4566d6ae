// Day numbers: the anchor dates in both directions, whole 400-year windows
// walked day by day, a sample of far years with times, and the month
// lengths with the leap rule of each calendar.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "calendar/day_numbers.h"
#include "calendar/month_lengths.h"
#include "support/builders.h"

namespace {

double dayNumberOf(double year, int month, int day, Calendar calendar, int hour = 6, int minute = 0) {
    return dateIn(calendar, year, month, day, hour, minute).dayNumber;
}

// Whether 29 February of the year is accepted.
bool isLeap(double year, Calendar calendar) { return dateIn(calendar, year, 2, 29).valid == 1; }

// The month lengths as the tests count the days: the leap rule in whole
// numbers (every year the tests meet fits in 64 bits), apart from the code's
// floating-point remainders.
int expectedMonthLength(double year, int month, Calendar calendar) {
    static constexpr int lengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int64_t y = static_cast<int64_t>(year);
    const bool leap = y % 4 == 0 && (calendar == Calendar::julian || y % 100 != 0 || y % 400 == 0);
    return month == 2 && leap ? 29 : lengths[month];
}

struct DateCase {
    double year;
    int month, day, hour, minute;
    Calendar calendar;
    double dayNumber;  // invalidDayNumber: the date is refused
};

const DateCase dateCases[] = {
    {2012, 12, 21, 6, 0, Calendar::gregorian, 157122.0},
    {2012, 12, 21, 0, 0, Calendar::gregorian, 157121.75},
    {2012, 12, 21, 23, 59, Calendar::gregorian, 157122.0 + 1079.0 / 1440},
    {2055, 7, 16, 6, 0, Calendar::gregorian, 172669.0},
    {1582, 10, 15, 6, 0, Calendar::gregorian, 0.0},
    {1582, 10, 5, 6, 0, Calendar::julian, 0.0},
    {1582, 10, 4, 6, 0, Calendar::julian, -1.0},
    {2012, 12, 8, 6, 0, Calendar::julian, 157122.0},
    {2000, 2, 29, 6, 0, Calendar::gregorian, 152443.0},
    {1900, 2, 29, 6, 0, Calendar::gregorian, invalidDayNumber},
    {1900, 2, 29, 6, 0, Calendar::julian, 115931.0},
    {2013, 2, 29, 6, 0, Calendar::gregorian, invalidDayNumber},
    {2013, 13, 1, 6, 0, Calendar::gregorian, invalidDayNumber},
    {2013, 13, 1, 6, 0, Calendar::julian, invalidDayNumber},
    {1, 1, 1, 6, 0, Calendar::gregorian, -577735.0},
    {1, 1, 1, 6, 0, Calendar::julian, -577737.0},
    {0, 12, 31, 6, 0, Calendar::gregorian, -577736.0},
    {-4, 2, 29, 6, 0, Calendar::gregorian, -579503.0},
    {-100, 2, 29, 6, 0, Calendar::gregorian, invalidDayNumber},
    {-100, 2, 29, 6, 0, Calendar::julian, -614569.0},
    {-998, 1, 1, 6, 0, Calendar::gregorian, -942613.0},
    {9998, 12, 31, 6, 0, Calendar::gregorian, 3073958.0},
    {-7000000000.0, 1, 1, 6, 0, Calendar::gregorian, -2556698078101.0},
    {-7000000000.0, 1, 1, 6, 0, Calendar::julian, -2556750578103.0},
    // Fields out of range other than the day.
    {2012, 0, 1, 6, 0, Calendar::gregorian, invalidDayNumber},
    {2012, 4, 31, 6, 0, Calendar::gregorian, invalidDayNumber},
    {2012, 4, 0, 6, 0, Calendar::julian, invalidDayNumber},
    {2012, 4, 1, 24, 0, Calendar::gregorian, invalidDayNumber},
    {2012, 4, 1, -1, 0, Calendar::gregorian, invalidDayNumber},
    {2012, 4, 1, 6, 60, Calendar::julian, invalidDayNumber},
    {2012, 4, 1, 6, -1, Calendar::gregorian, invalidDayNumber},
    {NAN, 4, 1, 6, 0, Calendar::gregorian, invalidDayNumber},
};

TEST(DayNumberFromDate, AnchorDates) {
    for (const DateCase& c : dateCases) {
        DateRecord record = dateFields(c.year, c.month, c.day, c.hour, c.minute);
        record.valid = 7;
        record = dayNumberFromDate(record, c.calendar);
        SCOPED_TRACE(::testing::Message() << c.day << "." << c.month << "." << c.year << " "
                                          << c.hour << ":" << c.minute << " " << calendarLetter(c.calendar));
        EXPECT_EQ(record.dayNumber, c.dayNumber);
        EXPECT_EQ(record.valid, c.dayNumber == invalidDayNumber ? 0 : 1);
        // The calendar fields are never touched.
        EXPECT_EQ(record.month, c.month);
        EXPECT_EQ(record.day, c.day);
        EXPECT_EQ(record.hour, c.hour);
        EXPECT_EQ(record.minute, c.minute);
    }
}

struct MomentCase {
    double dayNumber;
    Calendar calendar;
    double year;
    int month, day, hour, minute;
};

const MomentCase momentCases[] = {
    {157122.5, Calendar::gregorian, 2012, 12, 21, 18, 0},
    {157122.5, Calendar::julian, 2012, 12, 8, 18, 0},
    {157122.8, Calendar::gregorian, 2012, 12, 22, 1, 12},
    {157122.8, Calendar::julian, 2012, 12, 9, 1, 12},
    {157121.75, Calendar::gregorian, 2012, 12, 21, 0, 0},
    {157121.75, Calendar::julian, 2012, 12, 8, 0, 0},
    {-0.25, Calendar::gregorian, 1582, 10, 15, 0, 0},
    {-0.25, Calendar::julian, 1582, 10, 5, 0, 0},
    {0.999, Calendar::gregorian, 1582, 10, 16, 5, 59},
    {0.999, Calendar::julian, 1582, 10, 6, 5, 59},
    {-577736.0, Calendar::gregorian, 0, 12, 31, 6, 0},
    {-577736.0, Calendar::julian, 1, 1, 2, 6, 0},
    {-2556698078101.0, Calendar::gregorian, -7000000000.0, 1, 1, 6, 0},
    {-2556750578103.0, Calendar::julian, -7000000000.0, 1, 1, 6, 0},
    // 06:00 minus a hair is still the same moment to the minute.
    {-1.0e-12, Calendar::gregorian, 1582, 10, 15, 6, 0},
    // The last half minute before midnight rounds to 00:00 of the next day.
    {157122.0 + 1079.6 / 1440, Calendar::gregorian, 2012, 12, 22, 0, 0},
    {157122.0 + 1079.9 / 1440, Calendar::julian, 2012, 12, 9, 0, 0},
    {157122.0 + 1079.4 / 1440, Calendar::gregorian, 2012, 12, 21, 23, 59},
    // And the last half minute before 06:00 rounds to 06:00 of the same day.
    {157122.0 + 1439.6 / 1440, Calendar::gregorian, 2012, 12, 22, 6, 0},
};

TEST(DateFromDayNumber, AnchorMoments) {
    for (const MomentCase& c : momentCases) {
        const DateRecord record = dateAtDayNumber(c.dayNumber, c.calendar);
        SCOPED_TRACE(::testing::Message() << std::fixed << c.dayNumber << " " << calendarLetter(c.calendar));
        EXPECT_EQ(record.year, c.year);
        EXPECT_EQ(record.month, c.month);
        EXPECT_EQ(record.day, c.day);
        EXPECT_EQ(record.hour, c.hour);
        EXPECT_EQ(record.minute, c.minute);
        EXPECT_EQ(record.valid, 1);
    }
}

TEST(DateFromDayNumber, CenturyAndCycleBoundaries) {
    struct Boundary {
        double year;
        int month, day;
    };
    const Boundary boundaries[] = {
        {400, 12, 31}, {401, 1, 1},   {2000, 12, 31}, {2001, 1, 1},   {1900, 12, 31},
        {1901, 1, 1},  {100, 12, 31}, {101, 1, 1},    {0, 12, 31},    {1, 1, 1},
        {-400, 12, 31}, {-399, 1, 1}, {-100, 12, 31}, {-99, 1, 1},    {2100, 2, 28},
        {2100, 3, 1},  {-1, 12, 31},  {-4, 2, 29},    {1600, 12, 31}, {1601, 1, 1},
    };
    for (Calendar calendar : {Calendar::gregorian, Calendar::julian}) {
        for (const Boundary& b : boundaries) {
            const double dayNumber = dayNumberOf(b.year, b.month, b.day, calendar);
            const DateRecord back = dateAtDayNumber(dayNumber, calendar);
            SCOPED_TRACE(::testing::Message() << b.day << "." << b.month << "." << b.year << " " << calendarLetter(calendar));
            EXPECT_EQ(back.year, b.year);
            EXPECT_EQ(back.month, b.month);
            EXPECT_EQ(back.day, b.day);
        }
    }
}

// Walks every day of the 400 years from 1 January of firstYear: day numbers
// are consecutive, each converts to the day after the one before, and each
// converts back to itself.
void walkFourHundredYears(double firstYear, Calendar calendar) {
    SCOPED_TRACE(::testing::Message() << "from year " << firstYear << " " << calendarLetter(calendar));
    const double first = dayNumberOf(firstYear, 1, 1, calendar);
    const double end = dayNumberOf(firstYear + 400, 1, 1, calendar);
    ASSERT_EQ(end - first, calendar == Calendar::gregorian ? 146097.0 : 146100.0);

    double year = firstYear;
    int month = 1, day = 1;
    int failures = 0;
    for (double n = first; n < end && failures < 5; n += 1.0) {
        DateRecord record = dateAtDayNumber(n, calendar);
        if (record.year != year || record.month != month || record.day != day || record.hour != 6 ||
            record.minute != 0) {
            ADD_FAILURE() << std::fixed << "day number " << n << " gave " << record.day << "."
                          << record.month << "." << record.year << " " << record.hour << ":"
                          << record.minute << ", expected " << day << "." << month << "." << year;
            ++failures;
        }
        record = dayNumberFromDate(record, calendar);
        if (record.dayNumber != n || record.valid != 1) {
            ADD_FAILURE() << std::fixed << "day number " << n << " came back as " << record.dayNumber;
            ++failures;
        }
        if (++day > expectedMonthLength(year, month, calendar)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                year += 1;
            }
        }
    }
}

TEST(DayNumberRoundTrip, EveryDayOfFourHundredYearWindows) {
    for (Calendar calendar : {Calendar::gregorian, Calendar::julian}) {
        walkFourHundredYears(-200, calendar);          // across year 0
        walkFourHundredYears(1400, calendar);          // across 1582
        walkFourHundredYears(1801, calendar);          // across 1900 and 2000
        walkFourHundredYears(-6999999800.0, calendar); // the far past
    }
}

TEST(DayNumberRoundTrip, SampledFarYearsWithTimes) {
    std::mt19937_64 random(20121221);
    std::uniform_real_distribution<double> yearDistribution(-7000000000.0, 9998.0);
    // Times near the ends of the day are where rounding and carries bite.
    const int times[][2] = {{23, 59}, {23, 58}, {0, 0}, {0, 1}, {5, 59}, {6, 0}, {6, 1}, {12, 0}, {17, 59}, {18, 0}};
    std::uniform_int_distribution<int> monthDistribution(1, 12), anyHour(0, 23), anyMinute(0, 59);
    int failures = 0;
    for (int i = 0; i < 20000 && failures < 5; ++i) {
        const Calendar calendar = i % 2 == 0 ? Calendar::gregorian : Calendar::julian;
        const double year = std::floor(yearDistribution(random));
        const int month = monthDistribution(random);
        const int day = 1 + static_cast<int>(random() % expectedMonthLength(year, month, calendar));
        int hour = anyHour(random), minute = anyMinute(random);
        if (i % 3 != 0) {
            hour = times[i % 10][0];
            minute = times[i % 10][1];
        }
        DateRecord record = dateFields(year, month, day, hour, minute);
        record = dayNumberFromDate(record, calendar);
        const double dayNumber = record.dayNumber;
        record = DateRecord{};
        record.dayNumber = dayNumber;
        record = dateFromDayNumber(record.dayNumber, calendar);
        if (record.year != year || record.month != month || record.day != day || record.hour != hour ||
            record.minute != minute) {
            ADD_FAILURE() << std::fixed << day << "." << month << "." << year << " " << hour << ":" << minute
                          << " " << calendarLetter(calendar) << " came back as " << record.day << "." << record.month << "."
                          << record.year << " " << record.hour << ":" << record.minute;
            ++failures;
        }
    }
}

// The time of day is added to the whole day as one fraction, so that the
// day number of a moment is the double nearest to it: the exact number of
// minutes since 06:00 over 1440, rounded once. (Adding the hours and the
// minutes one after the other misses it for about one minute in five.)
TEST(DayNumberFromDate, TimeOfDayIsTheNearestDouble) {
    const struct {
        double year;
        double dayNumberAt0600;  // of 21 December
    } days[] = {{2012, 157122.0}, {-7000000000.0, -2556698077746.0}};
    for (const auto& d : days) {
        ASSERT_EQ(dayNumberOf(d.year, 12, 21, Calendar::gregorian), d.dayNumberAt0600);
        for (int hour = 0; hour < 24; ++hour) {
            for (int minute = 0; minute < 60; ++minute) {
                const int minutesSince0600 = (hour - 6) * 60 + minute;
                ASSERT_EQ(dayNumberOf(d.year, 12, 21, Calendar::gregorian, hour, minute),
                          d.dayNumberAt0600 + minutesSince0600 / 1440.0)
                    << d.year << " " << hour << ":" << minute;
            }
        }
    }
}

TEST(DayNumberFromDate, LeapRuleWithNegativeYears) {
    struct LeapCase {
        double year;
        bool gregorian, julian;
    };
    const LeapCase cases[] = {
        {0, true, true},       {-4, true, true},   {-400, true, true}, {-100, false, true},
        {-1, false, false},    {1900, false, true}, {2000, true, true}, {2013, false, false},
        {-7000000000.0, true, true},  {-6999999900.0, false, true},
    };
    for (const LeapCase& c : cases) {
        EXPECT_EQ(isLeap(c.year, Calendar::gregorian), c.gregorian) << c.year;
        EXPECT_EQ(isLeap(c.year, Calendar::julian), c.julian) << c.year;
        EXPECT_EQ(isLeapYear(c.year, Calendar::gregorian), c.gregorian) << c.year;
        EXPECT_EQ(isLeapYear(c.year, Calendar::julian), c.julian) << c.year;
        EXPECT_EQ(daysInMonth(c.year, 2, Calendar::gregorian), c.gregorian ? 29 : 28) << c.year;
        EXPECT_EQ(daysInMonth(c.year, 2, Calendar::julian), c.julian ? 29 : 28) << c.year;
    }
}

TEST(MonthTable, LengthsOfEveryMonthAndNoneOutside) {
    const int common[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(daysInMonth(2013, month, Calendar::gregorian), common[month]) << month;
        EXPECT_EQ(daysInMonth(2012, month, Calendar::julian), month == 2 ? 29 : common[month]) << month;
    }
    for (int month : {0, 13, -1}) EXPECT_EQ(daysInMonth(2012, month, Calendar::gregorian), 0) << month;
    // A year that is no number has a common February.
    EXPECT_EQ(daysInMonth(NAN, 2, Calendar::julian), 28);
    // Any letter but 'G' keeps the Julian rule, as the conversions do.
    EXPECT_EQ(daysInMonth(1900, 2, Calendar{'X'}), 29);
}

TEST(MonthTable, AnswersDoNotDependOnConversionsBefore) {
    // A leap February converted, one refused for its day, one refused for
    // its month, and a conversion landing in a leap year: a common year's
    // February still has 28 days after each.
    const DateRecord leapValid = dateIn(Calendar::gregorian, 2000, 2, 29);
    EXPECT_EQ(leapValid.valid, 1);
    EXPECT_EQ(daysInMonth(2013, 2, Calendar::gregorian), 28);
    EXPECT_EQ(dateIn(Calendar::gregorian, 2000, 2, 30).valid, 0);
    EXPECT_EQ(dateIn(Calendar::gregorian, 2013, 2, 29).valid, 0);
    EXPECT_EQ(dateIn(Calendar::julian, 2000, 14, 1).valid, 0);
    EXPECT_EQ(dateIn(Calendar::gregorian, 2013, 2, 29).valid, 0);
    dateAtDayNumber(152443.0, Calendar::gregorian);
    EXPECT_EQ(dateIn(Calendar::gregorian, 2013, 2, 29).valid, 0);
    dateAtDayNumber(NAN, Calendar::gregorian);
    EXPECT_EQ(daysInMonth(2013, 2, Calendar::gregorian), 28);
}

TEST(DateFromDayNumber, DamagedDayNumbersGiveFieldsInRange) {
    for (double dayNumber : {double(NAN), double(INFINITY), -double(INFINITY), invalidDayNumber, -invalidDayNumber, 1.0e300}) {
        const DateRecord record = dateAtDayNumber(dayNumber, Calendar::gregorian);
        SCOPED_TRACE(dayNumber);
        EXPECT_GE(record.month, 1);
        EXPECT_LE(record.month, 12);
        EXPECT_GE(record.day, 1);
        EXPECT_LE(record.day, 31);
        EXPECT_GE(record.hour, 0);
        EXPECT_LE(record.hour, 23);
        EXPECT_GE(record.minute, 0);
        EXPECT_LE(record.minute, 59);
        EXPECT_EQ(record.valid, std::isfinite(dayNumber) ? 1 : 0);
    }
}

}  // namespace
