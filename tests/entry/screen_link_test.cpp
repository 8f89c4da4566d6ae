// A screen's link: links typed by a person against what they mean, worked out
// with the reference model; every way a link can be wrong; and random screens
// written and read back bit for bit.
#include "entry/screen_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "model/layout.h"
#include "support/builders.h"
#include "support/program_test.h"
#include "support/random_screens.h"
#include "support/reference_model.h"
#include "wave/sampling.h"

namespace {

struct Meant {
    const char* link;
    Calendar calendar;
    double zeroDay;
    double targetDay;
    double span;
    int column;
    int set;
    int factor;
    int type;
    const char* title;  // nullptr: the default title
};

const double defaultZero = reference::dayNumber(Calendar::gregorian, 2055, 7, 16);

class ScreenLinkTest : public ProgramTest {};

TEST_F(ScreenLinkTest, TypedLinksGiveTheScreenAPersonMeans) {
    const Meant cases[] = {
        // Only the target: every other input is a new screen's.
        {"target=2012-12-21T06:00", Calendar::gregorian, defaultZero, 157122.0, 15.0, 184, 3, 64, 0, nullptr},
        // The whole address, every parameter, names and words in any case.
        {"https://example.org/vantoril/#cal=J&zero=2000-01-01T06:00&target=-0043-03-15T06:00&span=365.25"
         "&col=0&set=quorina&factor=24&type=UP&title=Ides%20of%20March",
         Calendar::julian, reference::dayNumber(Calendar::julian, 2000, 1, 1), reference::dayNumber(Calendar::julian, -43, 3, 15), 365.25, 0, 2, 24, 1,
         "Ides of March"},
        // The same day in both calendars is day 0; the default zero date is
        // the same moment in the Julian calendar.
        {"cal=J&target=1582-10-05T06:00", Calendar::julian, defaultZero, 0.0, 15.0, 184, 3, 64, 0, nullptr},
        // A leap day only the Julian calendar has, at a time of day.
        {"cal=J&zero=1900-03-01T06:00&target=1900-02-29T18:30&span=2", Calendar::julian, reference::dayNumber(Calendar::julian, 1900, 3, 1),
         reference::dayNumber(Calendar::julian, 1900, 2, 29, 18, 30), 2.0, 184, 3, 64, 0, nullptr},
        // days wins over target: half a day before the zero date.
        {"zero=2012-12-21T06:00&target=1999-01-01T06:00&days=0.5", Calendar::gregorian, 157122.0, 157121.5, 15.0, 184, 3, 64, 0,
         nullptr},
        {"zero=2012-12-21T06:00&days=157122", Calendar::gregorian, 157122.0, 0.0, 15.0, 184, 3, 64, 0, nullptr},
        // Seconds place a moment between two minutes.
        {"target=2000-01-01T06:00:30", Calendar::gregorian, defaultZero, reference::dayNumber(Calendar::gregorian, 2000, 1, 1) + 30.0 / 86400, 15.0,
         184, 3, 64, 0, nullptr},
        // Far in the past, the graph starting at the target.
        {"target=-6999999999-03-01T06:00&col=0&span=1000000", Calendar::gregorian, defaultZero,
         reference::dayNumber(Calendar::gregorian, -6999999999.0, 3, 1), 1e6, 0, 3, 64, 0, nullptr},
        // Characters of the display's own set, and a '+' that is one.
        {"target=2012-12-21T06:00&title=Caf%C3%A9+%E2%96%91%E2%99%A5", Calendar::gregorian, defaultZero, 157122.0, 15.0, 184, 3, 64, 0,
         "Caf\x82+\xB0\x03"},
        // An empty title is the default one; embed changes nothing.
        {"embed&target=2012-12-21T06:00&title=", Calendar::gregorian, defaultZero, 157122.0, 15.0, 184, 3, 64, 0, nullptr},
    };
    for (const Meant& c : cases) {
        SCOPED_TRACE(c.link);
        ScreenLink read;
        const char* problem = readScreenLink(c.link, read);
        ASSERT_EQ(problem, nullptr) << problem;
        const Screen& s = read.screen;
        EXPECT_EQ(s.calendar, c.calendar);
        EXPECT_EQ(field(s.zeroDate.dayNumber), c.zeroDay);
        EXPECT_EQ(field(s.zeroDate.valid), 1);
        EXPECT_EQ(field(s.targetDate.dayNumber), c.targetDay);
        EXPECT_EQ(field(s.targetDate.valid), 1);
        EXPECT_EQ(field(s.timespan), c.span);
        EXPECT_EQ(field(s.targetColumn), c.column);
        EXPECT_EQ(field(s.numberSet), c.set);
        EXPECT_EQ(field(s.waveFactor), c.factor);
        EXPECT_EQ(field(s.graphType), c.type);
        EXPECT_EQ(field(s.graph.drawn), 0);
        EXPECT_EQ(field(s.titleIsDefault), c.title == nullptr ? 1 : 0);
        EXPECT_STREQ(s.title, c.title == nullptr ? "Vantoril, V1.23" : c.title);
        // The graph's span is placed around the target.
        EXPECT_EQ(field(s.graph.startDate.valid), 1);
        EXPECT_EQ(field(s.graph.endDate.dayNumber), s.graph.startDate.dayNumber + s.timespan);
        EXPECT_EQ(read.embed, std::string(c.link).starts_with("embed"));
    }
    // The fields of a moment are its calendar's: 15 March 44 BC.
    ScreenLink ides;
    ASSERT_EQ(readScreenLink("cal=J&target=-0043-03-15T06:00", ides), nullptr);
    EXPECT_EQ(field(ides.screen.targetDate.year), -43.0);
    EXPECT_EQ(field(ides.screen.targetDate.month), 3);
    EXPECT_EQ(field(ides.screen.targetDate.day), 15);
    EXPECT_EQ(field(ides.screen.zeroDate.day), 3);  // 16 July 2055 Gregorian is 3 July Julian
}

TEST_F(ScreenLinkTest, EveryWrongLinkIsRefusedWithItsReason) {
    const std::string day = "target=2012-12-21T06:00";
    const std::string longTitle(57, 'a');
    const struct {
        std::string link;
        const char* reason;
    } cases[] = {
        {"", "nothing follows its '#'"},
        {"https://example.org/#", "nothing follows its '#'"},
        {day + "&colour=3", "does not know: colour=3"},
        {day + "&span", "does not know: span"},
        {"cal=G&cal=J&" + day, "gives cal twice"},
        {"zero=2012-12-21T06:00", "no target date"},
        {"cal=X&" + day, "cal=X: the calendar is G (Gregorian) or J (Julian)"},
        {"target=2012-12-21", "target=2012-12-21: a date is written YYYY-MM-DDTHH:MM"},
        {"target=2012-12-21T6:00", "a date is written"},
        {"target=2012/12/21T06:00", "a date is written"},
        {"target=2012-12-21T06:00:5", "a date is written"},
        {"target=2023-02-29T06:00", "target=2023-02-29T06:00: there is no such date in the Gregorian calendar"},
        {"cal=J&target=2023-02-29T06:00", "no such date in the Julian calendar"},
        {"target=2012-12-21T24:00", "no such date"},
        {"target=2012-12-21T06:60", "no such date"},
        {"target=2012-12-21T06:00:60", "no such date"},
        {"zero=2012-13-01T06:00&" + day, "zero=2012-13-01T06:00: there is no such date"},
        {"zero=9999-01-01T06:00&" + day, "zero=9999-01-01T06:00: the zero date's year must be from -998 to 9998"},
        {"zero=-0999-01-01T06:00&target=-7000-01-01T06:00", "from -998 to 9998"},
        {"target=-7000000001-01-01T06:00", "the target date's year must be -7000000000 or later"},
        {"zero=2012-12-21T06:00&days=1e13", "-7000000000 or later"},
        {"target=2100-01-01T06:00", "the target date is later than the zero date"},
        {"target=2055-07-16T06:00&col=1", "the target date is the zero date, which needs col 2 or more"},
        {"days=-1", "days=-1: the days to the zero date cannot be negative"},
        {"days=ten", "days=ten: not a number"},
        {day + "&days=1,000", "days=1,000: not a number"},
        {day + "&span=0.05", "span=0.05: the timespan must be at least 92 minutes"},
        {day + "&span=-15", "at least 92 minutes"},
        {day + "&span=3e12", "span=3e12: the timespan must be at most 7,000,010,000 years"},
        {day + "&span=inf", "span=inf: not a number"},
        {day + "&span=nan", "not a number"},
        {day + "&span=1e999", "not a number"},
        {day + "&span=", "span=: not a number"},
        {day + "&col=369", "col=369: the target's column is a whole number from 0 to 368"},
        {day + "&col=-1", "col=-1"},
        {day + "&col=1.5", "col=1.5"},
        {day + "&set=Orvan", "set=Orvan: the number set is Orvane, Tessaly, Quorina or Belmaro"},
        {day + "&factor=23", "factor=23: the wave factor is a whole number from 24 to 68"},
        {day + "&factor=69", "factor=69"},
        {day + "&factor=64.0", "factor=64.0"},
        {day + "&type=sideways", "type=sideways: the graph type is down or up"},
        {day + "&title=100%", "title=100%: a '%' must be followed by two hexadecimal digits"},
        {day + "&title=%zz", "must be followed by two hexadecimal digits"},
        {day + "&title=%C3", "the title is not UTF-8 text"},
        {day + "&title=%C0%AF", "not UTF-8"},
        {day + "&title=%ED%A0%80", "not UTF-8"},
        {day + "&title=%F0%9F%98%80", "the title has a character the display cannot show: \xF0\x9F\x98\x80"},
        {day + "&title=a%00b", "the title has a character the display cannot show: U+0000"},
        {day + "&title=%1B%5B31m", "the title has a character the display cannot show: U+001B"},
        {day + "&title=" + longTitle, "the title is longer than 56 characters"},
        // The graph would begin before the earliest year the program draws.
        {"target=-7000000000-01-01T06:00&span=1000&col=368", "the graph cannot be drawn: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        ScreenLink read;
        read.screen.waveFactor = 99;  // left as it was on a refusal
        const char* problem = readScreenLink(c.link.c_str(), read);
        ASSERT_NE(problem, nullptr);
        EXPECT_NE(std::string(problem).find(c.reason), std::string::npos) << problem;
        EXPECT_EQ(field(read.screen.waveFactor), 99);
    }
    // A value quoted in a reason is cut short.
    ScreenLink read;
    const std::string wordy = day + "&type=" + std::string(500, 'x');
    EXPECT_LT(std::strlen(readScreenLink(wordy.c_str(), read)), 150u);
}

TEST_F(ScreenLinkTest, RandomScreensReadBackBitForBit) {
    RandomScreens screens(20270101);
    int throughDays = 0;
    int throughSeconds = 0;
    for (int k = 0; k < 4000; ++k) {
        const Screen written = screens.next();
        char link[screenLinkCapacity];
        ASSERT_TRUE(writeScreenLink(written, link, sizeof link));
        SCOPED_TRACE(link);
        ScreenLink read;
        const char* problem = readScreenLink(link, read);
        ASSERT_EQ(problem, nullptr) << problem;
        expectSameInputs(read.screen, written);
        // Both ways of carrying a target between minutes are met.
        if (std::strstr(link, "&days=") != nullptr) ++throughDays;
        const std::string text = link;
        const std::size_t at = text.find("&target=");
        const std::string target = text.substr(at, text.find('&', at + 1) - at);
        if (std::count(target.begin(), target.end(), ':') == 2) ++throughSeconds;
        // A link is written again the same way.
        char again[screenLinkCapacity];
        ASSERT_TRUE(writeScreenLink(read.screen, again, sizeof again));
        EXPECT_STREQ(again, link);
        if (HasFailure()) return;
    }
    EXPECT_GT(throughDays, 100);
    EXPECT_GT(throughSeconds, 30);
}

TEST_F(ScreenLinkTest, WrittenLinksAreShortAndPlain) {
    Screen s{};
    s.calendar = Calendar::julian;
    s.zeroDate = dateIn(Calendar::julian, 2000, 1, 1);
    s.targetDate = dateIn(Calendar::julian, -43, 3, 15, 12, 5);
    s.timespan = 15.5;
    s.targetColumn = 200;
    s.numberSet = 1;
    s.waveFactor = 30;
    s.graphType = 1;
    std::snprintf(s.title, sizeof s.title, "Ides \x82 50%%");
    char link[screenLinkCapacity];
    ASSERT_TRUE(writeScreenLink(s, link, sizeof link));
    EXPECT_STREQ(link,
                 "cal=J&zero=2000-01-01T06:00&target=-0043-03-15T12:05&span=15.5&col=200&set=Tessaly&factor=30"
                 "&type=up&title=Ides%20%C3%A9%2050%25");
    // The panel's days for a target between two minutes.
    s.targetDate = dateAtDayNumber(s.zeroDate.dayNumber - 0.1001, Calendar::julian);
    s.titleIsDefault = 1;
    ASSERT_TRUE(writeScreenLink(s, link, sizeof link));
    EXPECT_NE(std::strstr(link, "&target=2000-01-01T03:36&days=0.1001&"), nullptr) << link;
    // Round numbers without an exponent, where the plain form is as exact.
    s.timespan = 400;
    ASSERT_TRUE(writeScreenLink(s, link, sizeof link));
    EXPECT_NE(std::strstr(link, "&span=400&"), nullptr) << link;
    s.timespan = 2e12;
    ASSERT_TRUE(writeScreenLink(s, link, sizeof link));
    EXPECT_NE(std::strstr(link, "&span=2000000000000&"), nullptr) << link;
    // No link without the dates it carries, and none cut short.
    s.targetDate.valid = 0;
    EXPECT_FALSE(writeScreenLink(s, link, sizeof link));
    EXPECT_STREQ(link, "");
    s.targetDate.valid = 1;
    EXPECT_FALSE(writeScreenLink(s, link, 40));
    EXPECT_STREQ(link, "");
}

}  // namespace
