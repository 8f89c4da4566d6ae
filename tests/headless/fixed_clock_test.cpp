/*
 * Checks how the text of a clock option becomes a ClockReading and how such a reading moves by a
 * count of hundredths of a second, forwards or back. Both tests turn readings into text with show
 * and compare that, so a failure prints the whole date and time. The second test gets its starting
 * points from the parser the first one checks.
 */
#include <gtest/gtest.h>

#include "common/fixed_clock.h"

namespace {

// The width in %04d counts the minus sign, so year -43 shows as "-043" and not as the "-0043" the
// parser wants; longer years such as -999999 are shown in full.
std::string show(const ClockReading& r) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%02d", r.year, r.month, r.day, r.hour, r.minute,
                  r.second, r.hundredths);
    return text;
}

TEST(FixedClock, ReadsTheClockOption) {
    struct Case {
        const char* text;
        const char* reading;  // nullptr: refused
    };
    // For the rows ending in J the distance between the calendars grows with time: 10 days in
    // October 1582 (5 becomes 15), 13 in 2026 (10 becomes 23), and -2 in year -43 (15 becomes 13).
    // 29 February 1900 exists only in the Julian calendar.
    const Case cases[] = {
        {"2026-12-23T14:50", "2026-12-23 14:50:00.00"},
        {"2026-12-23T14:50:07", "2026-12-23 14:50:07.00"},
        {"2026-12-23T14:50:07.25", "2026-12-23 14:50:07.25"},
        {"2024-02-29T00:00", "2024-02-29 00:00:00.00"},
        {"2023-02-29T00:00", nullptr},
        {"1900-02-29T00:00", nullptr},
        {"2026-13-01T00:00", nullptr},
        {"2026-12-23T24:00", nullptr},
        {"2026-12-23T14:60", nullptr},
        {"2026-12-23T14:50:60", nullptr},
        {"2026-12-23 14:50", nullptr},
        {"2026-12-23T14:5", nullptr},
        {"2026-12-23T14:50:07.2", nullptr},
        {"2026-12-23T14:50.25", nullptr},
        {"2026-12-23T14:50Z", nullptr},
        {"26-12-23T14:50", nullptr},
        {"", nullptr},
        // Years before 1 and past 9999, numbered astronomically: year 0 is
        // 1 BC, and is a leap year in both calendars.
        {"-0043-03-15T12:00", "-043-03-15 12:00:00.00"},
        {"0000-02-29T06:00", "0000-02-29 06:00:00.00"},
        {"-0100-02-29T00:00", nullptr},
        {"+2026-12-23T14:50", "2026-12-23 14:50:00.00"},
        {"12345-06-01T00:00", "12345-06-01 00:00:00.00"},
        {"-999999-01-01T00:00", "-999999-01-01 00:00:00.00"},
        {"1000000-01-01T00:00", nullptr},
        {"-043-03-15T12:00", nullptr},
        {"--0043-03-15T12:00", nullptr},
        // A Julian date comes back as the Gregorian reading of its moment.
        {"1582-10-05T10:00J", "1582-10-15 10:00:00.00"},
        {"1582-10-04T23:59:59.99J", "1582-10-14 23:59:59.99"},
        {"2026-12-10T14:50J", "2026-12-23 14:50:00.00"},
        {"-0043-03-15T12:00J", "-043-03-13 12:00:00.00"},
        {"-0100-02-29T00:00J", "-100-02-26 00:00:00.00"},
        {"1900-02-29T00:00J", "1900-03-13 00:00:00.00"},
        {"2026-12-23T14:50j", nullptr},
        {"2026-12-23T14:50JJ", nullptr},
        {"2026-02-30T14:50J", nullptr},
    };
    for (const Case& c : cases) {
        ClockReading r;
        const bool read = parseClockText(c.text, r);
        EXPECT_EQ(read, c.reading != nullptr) << c.text;
        // Both conditions are needed: a text wrongly accepted has no expected reading, and
        // comparing with a null pointer would crash instead of reporting the row.
        if (read && c.reading != nullptr) {
            EXPECT_EQ(show(r), c.reading) << c.text;
        }
    }
}

TEST(FixedClock, MovesOnAcrossDaysMonthsAndYears) {
    ClockReading start;
    ASSERT_TRUE(parseClockText("2024-12-31T23:59:59.95", start));
    struct Case {
        int64_t hundredths;
        const char* reading;
    };
    // One day is 24 * 60 * 60 * 100 = 8640000 hundredths. In the fifth row 5 hundredths reach 1
    // January 2025, and 31 + 28 = 59 days more reach 1 March.
    const Case cases[] = {
        {0, "2024-12-31 23:59:59.95"},
        {4, "2024-12-31 23:59:59.99"},
        {5, "2025-01-01 00:00:00.00"},
        {20, "2025-01-01 00:00:00.15"},
        {59 * 8640000LL + 5, "2025-03-01 00:00:00.00"},  // 2025 has no 29 February
        {-366 * 8640000LL, "2023-12-31 23:59:59.95"},     // 2024 was a leap year
    };
    // Each row counts from the same start, not from the row before.
    for (const Case& c : cases) EXPECT_EQ(show(clockAfter(start, c.hundredths)), c.reading) << c.hundredths;

    // Across the leap day of year 0 and of 1 BC's neighbours.
    ASSERT_TRUE(parseClockText("-0001-12-31T23:00", start));
    // 360000 hundredths are one hour, from 23:00 to midnight, and year -1 is followed by year 0.
    EXPECT_EQ(show(clockAfter(start, 360000)), "0000-01-01 00:00:00.00");
    // Day 31 after 31 December is 31 January, so day 60 is 29 February, at the same hour.
    EXPECT_EQ(show(clockAfter(start, 60 * 8640000LL)), "0000-02-29 23:00:00.00");
}

}  // namespace
