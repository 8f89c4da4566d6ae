// What the dialogs decide, apart from the dialogs: reading typed numbers,
// the timespan from its parts, a screen's dates in the other calendar and
// the frequency lines of the number sets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "calendar/day_numbers.h"
#include "entry/entry_rules.h"
#include "entry/typed_numbers.h"
#include "wave/number_set_frequencies.h"
#include "wave/number_sets.h"

namespace {

// The table pins down prefix reading: "12x" gives 12, "1e" gives 1 because an exponent without
// digits is left out, and "0x10" gives 0 because reading stops at the x. Words for infinity or NaN
// and overflowing text such as "1e999" come back as not finite.
TEST(TypedNumbers, DecimalTextReadsAsFarAsItFormsANumberAndNeverAsInfinityOrNaN) {
    struct Case {
        const char* text;
        double value;
        bool finite;
    } cases[] = {
        {"1.5", 1.5, true},     {".5", 0.5, true},       {"12x", 12.0, true},  {"x", 0.0, true},
        {"", 0.0, true},        {"-3", -3.0, true},      {"1e3", 1000.0, true}, {"1e", 1.0, true},
        {"0x10", 0.0, true},    {"2.5e-1", 0.25, true},  {"inf", 0.0, false},  {"-Infinity", 0.0, false},
        {"nan", 0.0, false},    {"NAN(1)", 0.0, false},  {"1e999", 0.0, false}, {"-1e400", 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DecimalReading reading = readDecimal(c.text);
        EXPECT_EQ(reading.finite, c.finite);
        // For a refused text the table's 0.0 only fills the column, so the value is compared for
        // finite readings alone.
        if (c.finite) { EXPECT_EQ(reading.value, c.value); }
    }
}

// Both ends of the range are tried with their first neighbour outside. The lowest value is written
// as -2147483647 - 1 because C++ has no negative literals: 2147483648 would be read first and does
// not fit an int. A second minus sign ends the number, so "12-3" is 12, and a lone "-" is 0 and in
// range.
TEST(TypedNumbers, PlusDaysAreSigned32BitAndNoDigitStringWrapsAround) {
    struct Case {
        const char* text;
        int32_t value;
        bool inRange;
    } cases[] = {
        {"100", 100, true},
        {"-100", -100, true},
        {"12-3", 12, true},
        {"-", 0, true},
        {"2147483647", 2147483647, true},
        {"2147483648", 0, false},
        {"-2147483648", -2147483647 - 1, true},
        {"-2147483649", 0, false},
        {"4294967396", 0, false},  // 2^32 + 100 would wrap to 100
        {"99999999999999", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Int32Reading reading = readInt32(c.text);
        EXPECT_EQ(reading.inRange, c.inRange);
        if (c.inRange) { EXPECT_EQ(reading.value, c.value); }
    }
}

TEST(TypedNumbers, WholeNumbersReadTheirLeadingDigits) {
    EXPECT_EQ(readWholeNumber("12"), 12);
    EXPECT_EQ(readWholeNumber(" 7"), 7);
    EXPECT_EQ(readWholeNumber("-5"), -5);
    // No exponent is read here, whereas readDecimal takes "1e3" as 1000.
    EXPECT_EQ(readWholeNumber("1e9"), 1);
    EXPECT_EQ(readWholeNumber("nan"), 0);
}

// Exactly twelve of the months below: 12 * 30.436875 = 365.2425.
constexpr double gregorianYear = 365.2425;
constexpr double gregorianMonth = 30.436875;

// Both limits are met from either side: 91 minutes fail and 92 pass; 7000010000 years pass, one
// month more is tooLong, and 7000010001 years get their own verdict, yearsTooLarge.
TEST(Timespan, PartsAddUpWithinTheirLimits) {
    struct Case {
        const char* name;
        TimespanAnswers answers;
        TimespanVerdict verdict;
        double days;
    } cases[] = {
        {"nothing", {}, TimespanVerdict::nothingTyped, -1.0},
        {"5 years", {1, 5, 0, 0, 0, 0, false}, TimespanVerdict::accepted, 5 * gregorianYear},
        {"1.5 months", {3, 0, 1.5, 0, 0, 0, false}, TimespanVerdict::accepted, 1.5 * gregorianMonth},
        {"91 minutes", {1, 0, 0, 0, 0, 91, false}, TimespanVerdict::tooShort, -1.0},
        {"92 minutes", {1, 0, 0, 0, 0, 92, false}, TimespanVerdict::accepted, 92 / 1440.0},
        {"years at the limit", {1, 7000010000.0, 0, 0, 0, 0, false}, TimespanVerdict::accepted,
         7000010000.0 * gregorianYear},
        {"a month beyond", {2, 7000010000.0, 1, 0, 0, 0, false}, TimespanVerdict::tooLong, -1.0},
        {"years beyond", {1, 7000010001.0, 0, 0, 0, 0, true}, TimespanVerdict::yearsTooLarge, -1.0},
        {"negative part", {2, 0, -1, 0, 0, 0, true}, TimespanVerdict::invalidInput, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TimespanResult result = combineTimespan(c.answers, gregorianYear, gregorianMonth);
        EXPECT_EQ(result.verdict, c.verdict);
        // Every verdict other than accepted comes with -1 days. The accepted totals are compared
        // exactly.
        EXPECT_EQ(result.days, c.days);
    }
}

TEST(Timespan, ATotalThatIsNoNumberIsRefusedByBothLimits) {
    // With NaN every comparison is false: a check written as "too short
    // when s < minimum" would let it through to the record.
    TimespanAnswers answers{2, 0, std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, false};
    // For NaN any refusal will do, while infinity below must be refused as tooLong.
    EXPECT_NE(combineTimespan(answers, gregorianYear, gregorianMonth).verdict, TimespanVerdict::accepted);
    answers.months = std::numeric_limits<double>::infinity();
    EXPECT_EQ(combineTimespan(answers, gregorianYear, gregorianMonth).verdict, TimespanVerdict::tooLong);
    EXPECT_TRUE(timespanYearsRefused(std::numeric_limits<double>::quiet_NaN()));
}

// The record starts zeroed and is replaced by what dayNumberFromDate returns. The calendar test
// relies on that result being valid, since a record that is not valid keeps its fields in a
// switch.
DateRecord gregorianDate(double year, int month, int day) {
    DateRecord date{};
    date.year = year;
    date.month = static_cast<int16_t>(month);
    date.day = static_cast<int16_t>(day);
    // Day numbers are whole at 06:00, which lets the test below expect exactly 157122.0 for 21
    // December 2012.
    date.hour = 6;
    date = dayNumberFromDate(date, Calendar::gregorian);
    return date;
}

TEST(CalendarSwitch, MomentsStayAndTheirFieldsComeBackAfterTwoSwitches) {
    Screen screen{};
    screen.calendar = Calendar::gregorian;
    screen.zeroDate = gregorianDate(2012, 12, 21);
    screen.targetDate = gregorianDate(1900, 3, 1);
    screen.graph.startDate.valid = 0;
    screen.graph.startDate.year = 77;  // not valid: left alone
    screen.graph.endDate = gregorianDate(1901, 1, 1);
    // The copy is compared byte for byte after the second switch, so even a rounding difference in
    // a day number would show.
    const Screen before = screen;

    switchCalendar(screen);
    EXPECT_EQ(calendarLetter(screen.calendar), 'J');
    // The moment keeps its number while its date moves 13 days back, from 21 to 8 December. The
    // unary plus hands EXPECT_EQ, which takes references, a copy of the value instead of the field
    // itself.
    EXPECT_EQ(+screen.zeroDate.dayNumber, 157122.0);
    EXPECT_EQ(+screen.zeroDate.day, 8);
    EXPECT_EQ(+screen.zeroDate.month, 12);
    EXPECT_EQ(+screen.targetDate.day, 17);  // 1 March 1900 is 17 February in the Julian calendar
    EXPECT_EQ(+screen.targetDate.month, 2);
    EXPECT_EQ(+screen.graph.startDate.year, 77.0);

    switchCalendar(screen);
    EXPECT_EQ(0, std::memcmp(&screen, &before, sizeof screen));
}

TEST(CalendarSwitch, AJulianTimespanBeyondTheGregorianLimitStaysJulian) {
    Screen screen{};
    screen.calendar = Calendar::julian;
    screen.timespan = 2556701152425.0;
    EXPECT_FALSE(calendarSwitchRefused(screen));
    screen.timespan = 2556701152426.0;
    EXPECT_TRUE(calendarSwitchRefused(screen));
    // The same timespan that was just refused passes on a Gregorian screen: the limit only bars
    // the way from Julian to Gregorian.
    screen.calendar = Calendar::gregorian;
    EXPECT_FALSE(calendarSwitchRefused(screen));
    // The limit is 7000010000 Gregorian years.
    EXPECT_EQ(gregorianTimespanLimitDays, 7000010000.0 * gregorianYear);
}

// Sets are counted from 0, so the argument 2 means set 3. Letters go on from A=10, which makes 24
// the fourteenth letter after A, "O". The highest field is the largest value that occurs and has a
// column, not the largest count.
TEST(Frequencies, CountsOfTheSetsAsTheirLinesShowThem) {
    // Set 3 holds the value 26 24 times: beyond the legend's "L=21".
    const Frequencies third = countFrequencies(2);
    EXPECT_EQ(third.counts[26], 24);
    EXPECT_EQ(frequencyCharacter(third.counts[26]), 'O');
    EXPECT_EQ(third.highest, 43);
    EXPECT_EQ(countFrequencies(0).highest, 79);
    // Sets 2 and 4 reach beyond 79: those values have no column.
    for (int set = 0; set < numberSetCount; ++set) {
        const Frequencies f = countFrequencies(set);
        int counted = 0;
        for (int16_t count : f.counts) counted += count;
        int above = 0;
        // Each comparison adds 0 or 1. Together with the counted values these must make up the
        // whole set, so no element is lost or counted twice.
        for (int i = 0; i < numberSetLength; ++i) above += numberSetElement(set, i) >= frequencyColumns;
        EXPECT_EQ(counted + above, numberSetLength) << set;
        EXPECT_LE(f.highest, frequencyColumns - 1);
    }
    EXPECT_EQ(frequencyCharacter(0), '0');
    EXPECT_EQ(frequencyCharacter(9), '9');
    EXPECT_EQ(frequencyCharacter(10), 'A');
    EXPECT_EQ(frequencyCharacter(21), 'L');
}

}  // namespace
