/*
 * Checks that clock text is either read into a reading or refused, and that a reading moved by a
 * signed count of hundredths carries through every field of the date and time.
 */
#include <gtest/gtest.h>

#include "headless/script_clock.h"

namespace {

// Zero-padded fields keep .05 and .50 apart, and the usual reading takes 22 characters plus the
// terminator.
std::string show(const ClockReading& r) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%02d", r.year, r.month, r.day, r.hour, r.minute,
                  r.second, r.hundredths);
    return text;
}

TEST(ScriptClock, ReadsTheClockOption) {
    struct Case {
        const char* text;
        const char* reading;  // nullptr: refused
    };
    // Seconds may be left out, but hundredths need seconds before them and exactly two digits;
    // 1900 is refused a 29 February because century years are leap years only when divisible by
    // 400.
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
    };
    for (const Case& c : cases) {
        ClockReading r;
        const bool read = parseClockText(c.text, r);
        EXPECT_EQ(read, c.reading != nullptr) << c.text;
        // Both conditions are needed: if a text that should be refused were read, comparing with
        // the null reading would be undefined behaviour instead of a plain test failure.
        if (read && c.reading != nullptr) {
            EXPECT_EQ(show(r), c.reading) << c.text;
        }
    }
}

TEST(ScriptClock, MovesOnAcrossDaysMonthsAndYears) {
    ClockReading start;
    ASSERT_TRUE(parseClockText("2024-12-31T23:59:59.95", start));
    struct Case {
        // A day is 24 * 60 * 60 * 100 = 8640000; 366 of them make 3162240000, too large for a
        // signed 32-bit count.
        int64_t hundredths;
        const char* reading;
    };
    const Case cases[] = {
        {0, "2024-12-31 23:59:59.95"},
        {4, "2024-12-31 23:59:59.99"},
        {5, "2025-01-01 00:00:00.00"},
        {20, "2025-01-01 00:00:00.15"},
        {59 * 8640000LL + 5, "2025-03-01 00:00:00.00"},  // 2025 has no 29 February
        {-366 * 8640000LL, "2023-12-31 23:59:59.95"},     // 2024 was a leap year
    };
    for (const Case& c : cases) EXPECT_EQ(show(clockAfter(start, c.hundredths)), c.reading) << c.hundredths;
}

}  // namespace
