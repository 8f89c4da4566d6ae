// The timespan's parts, without a display: the year word for the panel's
// block and for a report line, the calendar's year length, the settings'
// thousands separator, and the range outside which it is unspecified.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calendar/timespan_text.h"
#include "model/settings.h"

namespace {

std::string joined(const TimespanParts& parts) {
    if (!parts.specified) return "unspecified";
    std::string text;
    for (int k = 0; k < parts.count; ++k) text += (k > 0 ? "|" : "") + std::string(parts.parts[k]);
    return text;
}

TEST(TimespanParts, PartsInTheCalendarsYearsForBlockAndLine) {
    const Settings settings = defaultSettings;
    struct Case {
        double days;
        Calendar calendar;
        TimespanWidth width;
        const char* expected;
    };
    const Case cases[] = {
        {400, Calendar::gregorian, TimespanWidth::reportLine, "1 year|1 month|4 days"},
        {400, Calendar::julian, TimespanWidth::reportLine, "1 year|1 month|4 days"},
        {365.25, Calendar::julian, TimespanWidth::panelBlock, "1 year"},
        {365.25, Calendar::gregorian, TimespanWidth::panelBlock, "1 year|10 minutes"},
        // Every letter but 'G' has the Julian year.
        {365.25, Calendar{'X'}, TimespanWidth::panelBlock, "1 year"},
        {365.25, Calendar{}, TimespanWidth::reportLine, "1 year"},
        // Only the block's narrow rows shorten a long year number.
        {7000000000.0 * 365.2425, Calendar::gregorian, TimespanWidth::panelBlock, "7,000,000,000 yrs"},
        {7000000000.0 * 365.2425, Calendar::gregorian, TimespanWidth::reportLine, "7,000,000,000 years"},
        {1, Calendar::gregorian, TimespanWidth::panelBlock, "1 day"},
        {46.0 / 720, Calendar::gregorian, TimespanWidth::panelBlock, "1 hour|32 minutes"},
        {46.0 / 720 - 1e-9, Calendar::gregorian, TimespanWidth::panelBlock, "unspecified"},
        // The longest timespan is counted in the calendar's own years.
        {7000010000.0 * 365.25, Calendar::julian, TimespanWidth::reportLine, "7,000,010,000 years"},
        {7000010000.0 * 365.25, Calendar::gregorian, TimespanWidth::reportLine, "unspecified"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.days << " " << calendarLetter(c.calendar));
        EXPECT_EQ(joined(timespanParts(c.days, c.calendar, c.width, settings)), c.expected);
    }
}

TEST(TimespanParts, YearNumberUsesTheThousandsSeparator) {
    Settings settings = defaultSettings;
    std::strcpy(settings.thousandsSeparator, ".");
    EXPECT_EQ(joined(timespanParts(123456 * 365.2425, Calendar::gregorian, TimespanWidth::panelBlock, settings)), "123.456 years");
}

}  // namespace
