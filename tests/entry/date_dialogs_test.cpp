// The zero date (B), the target date (C) and the timespan (E), typed as a
// user types them; each row the keys and what the saved screen and the
// status row show after.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "dialog_fixture.h"
#include "screens/screen_set_file.h"

namespace {

// What a stored date should read, field by field. The year is a double because targets go back to
// the year -7000000000, which a 32-bit integer can't hold.
struct DateSeen {
    double year;
    int month, day, hour, minute;
};

// Requires a valid date and compares its calendar fields; the day number is left to the callers.
// The unary plus hands each macro a promoted copy, so no reference is bound to a field of the
// record and a byte-sized field would print as a number. The checks are not fatal, so one run
// reports all the fields that differ.
void expectDate(const DateRecord& date, const DateSeen& seen) {
    EXPECT_EQ(+date.valid, 1);
    EXPECT_EQ(+date.year, seen.year);
    EXPECT_EQ(+date.month, seen.month);
    EXPECT_EQ(+date.day, seen.day);
    EXPECT_EQ(+date.hour, seen.hour);
    EXPECT_EQ(+date.minute, seen.minute);
}

// Screen 7 with a target on 1 January 2000, a 30-day timespan and its graph.
const std::string graphed = "CD" + typedDate("1", "1", "2000") + "E<Enter><Enter>30<Enter><Enter><Enter>F";

using ZeroDateTest = DialogTest;

// Presets 1 and 2 each belong with a number set, and the question comes only while another set is
// in use. That is why preset 2 is tried after D1: screen 7 starts on the set that preset 2 would
// offer, so without D1 nothing would be asked.
TEST_F(ZeroDateTest, PresetsAndTypedDatesBecomeTheZeroDate) {
    struct Case {
        const char* name;
        std::string keys;
        DateSeen zero;
        double dayNumber;
        // As saved, one below the digit typed at D: D3 is saved as 2, and screen 7's default set 4
        // as 3. A declined question therefore leaves 3.
        int numberSet;
        const char* shown;  // a status row seen on the way, or ""
    } cases[] = {
        {"preset 1, Quorina accepted", "B1Y", {2012, 12, 21, 6, 0}, 157122.0, 2, "Use Quorina number set?  (Y/N)"},
        {"preset 1, Quorina declined", "B1N", {2012, 12, 21, 6, 0}, 157122.0, 3, "Use Quorina number set?"},
        {"preset 1, Enter is no", "B1<Enter>", {2012, 12, 21, 6, 0}, 157122.0, 3, "Use Quorina number set?"},
        {"preset 2 after set 1", "D1B2Y", {2055, 7, 16, 6, 0}, 172669.0, 3, "Use Belmaro number set?"},
        // The set that belongs with the preset is in use: no question.
        {"preset 1 on Quorina", "D3B1", {2012, 12, 21, 6, 0}, 157122.0, 2, ""},
        {"presets line", "B3" + typedDate("21", "12", "2012"), {2012, 12, 21, 6, 0}, 157122.0, 3,
         "Zero date.  1=21.12.2012, 2=16.7.2055, 3=another date"},
        {"plus days", "B3" + typedDate("21", "12", "2012+100"), {2013, 3, 31, 6, 0}, 157222.0, 3, ""},
        {"minus days", "B3" + typedDate("21", "12", "2012+-22"), {2012, 11, 29, 6, 0}, 157100.0, 3, ""},
        {"earliest year", "B3" + typedDate("1", "1", "-998"), {-998, 1, 1, 6, 0}, -942613.0, 3, ""},
        {"latest year", "B3" + typedDate("31", "12", "9998"), {9998, 12, 31, 6, 0}, 3073958.0, 3, ""},
        {"year keeps its digits", "B3" + typedDate("1", " 1", "2,0.00"), {2000, 1, 1, 6, 0}, 152384.0, 3, ""},
        {"U.S. order", "PB3" + typedDate("12", "21", "2012"), {2012, 12, 21, 6, 0}, 157122.0, 3,
         "Zero date.  1=12/21/2012, 2=7/16/2055, 3=another date"},
        {"Julian screen: no presets", "AB" + typedDate("29", "2", "1900"), {1900, 2, 29, 6, 0}, 115931.0, 3,
         "Zero date.  Day:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Run run = runOn7(c.keys);
        expectDate(run.screen.zeroDate, c.zero);
        EXPECT_EQ(+run.screen.zeroDate.dayNumber, c.dayNumber);
        EXPECT_EQ(+run.screen.numberSet, c.numberSet);
        if (*c.shown != '\0') { EXPECT_TRUE(showed(run, c.shown)); }
        // An empty text means no set question may have appeared. Texts are compared with the start
        // of a row, so "Use " covers the question for either set.
        if (*c.shown == '\0') { EXPECT_FALSE(showed(run, "Use ")); }
    }
}

// The two large day counts probe 32-bit arithmetic. 4294967396 is 2^32 + 100: cut to 32 bits it
// would become 100 and give the acceptable date 10.04.2000. 2147483647 fits a signed 32-bit
// integer, but added to the day number 152384 it no longer does. Both must end in the range
// message, as must 31.12.9998 plus a single day.
TEST_F(ZeroDateTest, RefusedAndAbandonedAnswersLeaveTheSavedSetAsItWas) {
    const Run untouched = runOn7("");
    struct Case {
        const char* name;
        std::string keys;
        const char* shown;
    } cases[] = {
        {"Enter at the presets", "B<Enter>", ""},
        {"Escape at the presets", "B<Esc>", ""},
        {"empty day", "B3<Enter>", ""},
        {"empty month", "B3" "1<Enter><Enter>", ""},
        {"empty year", "B3" + typedDate("1", "1", "+5"), ""},
        {"year before -998", "B3" + typedDate("31", "12", "-999"), "The year is outside the permitted range.  Press a key ..."},
        {"year after 9998", "B3" + typedDate("1", "1", "9999"), "The year is outside the permitted range."},
        {"days beyond 9998", "B3" + typedDate("31", "12", "9998+1"), "The year is outside the permitted range."},
        {"plus days beyond 32 bits", "B3" + typedDate("1", "1", "2000+4294967396"),
         "The year is outside the permitted range."},
        {"plus days at the 32-bit end", "B3" + typedDate("1", "1", "2000+2147483647"),
         "The year is outside the permitted range."},
        {"29 February 1900, Gregorian", "B3" + typedDate("29", "2", "1900"), "29.02.1900 is invalid!  Press a key ..."},
        {"month 13", "B3" + typedDate("1", "13", "2000"), "01.13.2000 is invalid!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One more key for the message to go.
        const Run run = runOn7(c.keys + (*c.shown != '\0' ? "x" : ""));
        expectSameSavedSet(untouched, run, 7);
        if (*c.shown != '\0') { EXPECT_TRUE(showed(run, c.shown)); }
    }
}

// The keys after the graph hold no second F, so the curve found in the saved set was computed by
// the zero date dialog itself.
TEST_F(ZeroDateTest, AGraphOnTheScreenIsComputedAgainAtOnce) {
    const Run before = runOn7(graphed);
    const Run after = runOn7(graphed + "B1N");
    EXPECT_EQ(+after.screen.zeroDate.dayNumber, 157122.0);
    EXPECT_EQ(+after.screen.graph.drawn, 1);
    // The span follows the target, not the zero date.
    EXPECT_EQ(+after.screen.graph.startDate.dayNumber, +before.screen.graph.startDate.dayNumber);
    // One differing column is enough. With the same target and timespan the dates along the x axis
    // stay put, so a changed row can only come from the new zero date.
    bool rowsDiffer = false;
    for (int i = 0; i < 369; ++i) rowsDiffer |= after.screen.graph.plotY[i] != before.screen.graph.plotY[i];
    EXPECT_TRUE(rowsDiffer);
    expectGraphOfTheModel(after.screen);
}

using TargetDateTest = DialogTest;

// D takes a date and N a number of days counted back from the zero date. A 0 in the first date
// field ends the dialog at once with the zero date, so that script has one Enter instead of three.
// Whole day numbers fall at 06:00 here, so half a day before 16.07.2055 06:00 is 18:00 on the
// 15th, day number 172668.5.
TEST_F(TargetDateTest, DatesAndDaysBeforeTheZeroDateBecomeTheTarget) {
    // Screen 7's zero date: 16 July 2055, 06:00, day number 172669.
    struct Case {
        const char* name;
        std::string keys;
        DateSeen target;
        double dayNumber;
    } cases[] = {
        {"a date", "CD" + typedDate("1", "1", "2000"), {2000, 1, 1, 6, 0}, 152384.0},
        {"first field 0: the zero date", "CD0<Enter>", {2055, 7, 16, 6, 0}, 172669.0},
        {"the earliest year", "CD" + typedDate("1", "1", "-7000000000"), {-7000000000.0, 1, 1, 6, 0},
         -2556698078101.0},
        {"days with a group separator", "CN1,000<Enter>", {2052, 10, 19, 6, 0}, 171669.0},
        {"half a day", "CN.5<Enter>", {2055, 7, 15, 18, 0}, 172668.5},
        {"days with trailing blanks", "CN2   <Enter>", {2055, 7, 14, 6, 0}, 172667.0},
        {"lower-case choice", "Cn0<Enter>", {2055, 7, 16, 6, 0}, 172669.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Run run = runOn7(c.keys);
        expectDate(run.screen.targetDate, c.target);
        // Exact comparison works because whole and half day numbers of this size, even
        // -2556698078101, are held exactly by a double.
        EXPECT_EQ(+run.screen.targetDate.dayNumber, c.dayNumber);
        EXPECT_EQ(+run.screen.graph.drawn, 0);
    }
}

// Unlike a new zero date, a new target leaves the graph undrawn, yet the start and end dates are
// already valid and moved. Code that reads them can't take valid dates as a sign that a curve
// exists.
TEST_F(TargetDateTest, ANewTargetPlacesTheSpanAroundItAndTheGraphWaitsForF) {
    const Run run = runOn7(graphed + "CD0<Enter>");
    EXPECT_EQ(+run.screen.targetDate.dayNumber, 172669.0);
    EXPECT_EQ(+run.screen.graph.drawn, 0);
    // 30 days with the target in column 184: 15 days on either side.
    EXPECT_EQ(+run.screen.graph.startDate.dayNumber, 172654.0);
    EXPECT_EQ(+run.screen.graph.endDate.dayNumber, 172684.0);
    EXPECT_EQ(+run.screen.graph.startDate.valid, 1);
}

// The last case gets past the input check and fails on its result: 172669 - 3000000000000 is
// -2999999827331, below -2556698078101, the day number of the earliest target. 1e999 is refused
// sooner, as input, because it overflows a double. A blank before the number is refused too,
// although blanks after it are accepted.
TEST_F(TargetDateTest, RefusedAndAbandonedAnswersLeaveTheSavedSetAsItWas) {
    const Run untouched = runOn7("");
    struct Case {
        const char* name;
        std::string keys;
        const char* shown;
    } cases[] = {
        {"Enter at the choice", "C<Enter>", ""},
        {"empty first field", "CD<Enter>", ""},
        {"year without digits", "CD" + typedDate("1", "1", "abc"), ""},
        {"too early", "CD" + typedDate("31", "12", "-7000000001"), "The year is too early!  Press a key ..."},
        {"30 February", "CD" + typedDate("30", "2", "2000"), "30.02.2000 is invalid!  Press a key ..."},
        {"no days", "CN<Enter>", ""},
        {"leading blank", "CN 5<Enter>", "Invalid input!  Press a key ..."},
        {"negative", "CN-5<Enter>", "Invalid input!  Press a key ..."},
        {"a word", "CNx<Enter>", "Invalid input!  Press a key ..."},
        {"beyond any number", "CN1e999<Enter>", "Invalid input!  Press a key ..."},
        {"result too early", "CN3000000000000<Enter>", "29.07.-8,213,718,966 is too early!  Press a key ..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One more key for the message to go.
        const Run run = runOn7(c.keys + (*c.shown != '\0' ? "x" : ""));
        expectSameSavedSet(untouched, run, 7);
        if (*c.shown != '\0') { EXPECT_TRUE(showed(run, c.shown)); }
    }
}

// Drives the program by hand, because runOn deletes the saved set before it starts and would throw
// the altered file away. The first run is there only to leave a complete set to alter.
TEST_F(TargetDateTest, DaysBeforeAZeroDateThatIsNotValidAreRefused) {
    // A screen set whose screen 7 has no valid zero date.
    runOn7("");
    std::vector<uint8_t> bytes;
    {
        std::ifstream in("LASTR123.SCR", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The literal offsets follow the layout of the record in the file and have to change with it.
    const std::size_t zeroValid = setFileRecordOffset(7) + 80 + 24;  // zeroDate.valid
    bytes[zeroValid] = 0;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program starts and reads it.
    std::ofstream("LASTR123.SCR", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
    resetProgram();
    attachHost(&host);
    std::vector<std::string> rows;
    host.onWait = [&rows](TestHost&) { rows.push_back(trimmedTextRow(statusRow)); };
    // The refusal comes straight after N, before any number is asked for: the x that follows
    // answers the message, and q, Enter and x quit.
    ASSERT_TRUE(run("x<F7>CNxq<Enter>x"));
    host.onWait = nullptr;
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Please specify the zero date first.  Press a key ..."),
              rows.end());
    EXPECT_EQ(+screenSlot(7).targetDate.valid, 0);
}

using TimespanTest = DialogTest;

constexpr double gregorianYear = 365.2425;
// A twelfth of gregorianYear.
constexpr double gregorianMonth = 30.436875;

// The first field that isn't left empty sets the largest unit, and up to two smaller ones follow
// it. Years take months and days, months take days and hours, days take hours and minutes, hours
// take only minutes, and minutes stand alone. Each skipped unit costs one Enter, so years need
// three in all and months four. In the months case 1.5 months are 45.6553125 days, which with 2
// days and 3 hours makes 47.7803125. The years field keeps only digits, so 1.5 there reads as 15.
TEST_F(TimespanTest, ConsecutiveUnitsMakeTheTimespan) {
    struct Case {
        const char* name;
        std::string keys;
        double timespan;
        const char* shown;
    } cases[] = {
        {"years, then months and days on the row", "E5<Enter><Enter><Enter>", 5 * gregorianYear,
         "Timespan - Years: 5  plus months:   plus days:"},
        {"years drop their point", "E1.5<Enter><Enter><Enter>", 15 * gregorianYear, ""},
        {"years drop their separators", "E7,000,000,000<Enter><Enter><Enter>", 7e9 * gregorianYear, ""},
        {"years at the limit", "E7000010000<Enter><Enter><Enter>", 7000010000.0 * gregorianYear, ""},
        {"months with a fraction, then days and hours", "E<Enter>1.5<Enter>2<Enter>3<Enter>",
         3 / 24.0 + 1.5 * gregorianMonth + 2, "Timespan - Months: 1.5  plus days: 2  plus hours:"},
        {"days, hours and minutes", "E<Enter><Enter>1<Enter>2<Enter>3<Enter>", 3 / 1440.0 + 2 / 24.0 + 1,
         "Timespan - Days: 1  plus hours: 2  plus minutes:"},
        {"hours and minutes", "E<Enter><Enter><Enter>2<Enter>5<Enter>", 5 / 1440.0 + 2 / 24.0,
         "Timespan - Hours: 2  plus minutes:"},
        {"minutes alone", "E<Enter><Enter><Enter><Enter>93<Enter>", 93 / 1440.0, "Timespan - Minutes: 93"},
        {"blanks in the days", "E<Enter><Enter> 4 0<Enter><Enter><Enter>", 40.0, ""},
        {"Julian years", "AE2<Enter><Enter><Enter>", 2 * 365.25, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Run run = runOn7(c.keys);
        // Compared exactly, without a tolerance. Adding doubles in another order can change the
        // last bit, so the terms of the expected sums shouldn't be rearranged.
        EXPECT_EQ(+run.screen.timespan, c.timespan);
        if (*c.shown != '\0') { EXPECT_TRUE(showed(run, c.shown)); }
    }
}

// The limits hold for the sum as well as for the years field: 7000010000 years pass alone, but one
// month more is too long. The shortest timespan is 92 minutes, 46/720 of a day, so 91 is refused
// here while 93 is accepted above.
TEST_F(TimespanTest, RefusedAndEmptyTimespansLeaveTheSavedSetAsItWas) {
    const Run untouched = runOn7("");
    struct Case {
        const char* name;
        std::string keys;
        const char* shown;
    } cases[] = {
        {"all five empty", "E<Enter><Enter><Enter><Enter><Enter>", ""},
        {"years beyond the limit", "E7000010001<Enter>",
         "7,000,010,001 years is too large a timespan.  Please press a key ..."},
        {"negative years", "E-5<Enter>", "Invalid input!  Please press a key ..."},
        {"a month beyond the limit", "E7000010000<Enter>1<Enter><Enter>", "Timespan is too long.  Please press a key ..."},
        {"91 minutes", "E<Enter><Enter><Enter><Enter>91<Enter>", "Timespan is too short.  Please press a key ..."},
        {"negative months", "E<Enter>-1<Enter><Enter><Enter>", "Invalid input!  Please press a key ..."},
        {"negative hours", "E<Enter><Enter>1<Enter>-2<Enter><Enter>", "Invalid input!  Please press a key ..."},
        {"months inf", "E<Enter>inf<Enter>", "Invalid input!  Please press a key ..."},
        {"months 1e999", "E<Enter>1e999<Enter>", "Invalid input!  Please press a key ..."},
        // NaN passes both limit checks as they are written; it is invalid input.
        {"days nan", "E<Enter><Enter>nan<Enter>", "Invalid input!  Please press a key ..."},
        {"months nan after years", "E1<Enter>nan<Enter>", "Invalid input!  Please press a key ..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One more key for the message to go.
        const Run run = runOn7(c.keys + (*c.shown != '\0' ? "x" : ""));
        expectSameSavedSet(untouched, run, 7);
        if (*c.shown != '\0') {
            EXPECT_TRUE(showed(run, c.shown));
        } else {
            // Leaving all the fields empty abandons the dialog silently, without even the message
            // for a timespan that is too short.
            EXPECT_FALSE(showed(run, "Invalid") || showed(run, "Timespan is"));
        }
    }
}

// The 30 days of the first graph give way to 10, so the span shrinks to 5 days on either side of
// the unchanged target, day number 152384.
TEST_F(TimespanTest, ANewTimespanPlacesTheSpanAroundTheTarget) {
    const Run run = runOn7(graphed + "E<Enter><Enter>10<Enter><Enter><Enter>");
    EXPECT_EQ(+run.screen.timespan, 10.0);
    EXPECT_EQ(+run.screen.graph.drawn, 0);
    EXPECT_EQ(+run.screen.graph.startDate.dayNumber, 152384.0 - 5.0);
    EXPECT_EQ(+run.screen.graph.endDate.dayNumber, 152384.0 + 5.0);
}

}  // namespace
