// Texts of years, whole numbers, dates, day counts, times and wave values,
// and the string operations that clean typed input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "calendar/day_numbers.h"
#include "calendar/text.h"
#include "model/settings.h"
#include "support/builders.h"

namespace {

// The texts with the settings a fresh program has, changed where a test
// says so.
class TextTest : public ::testing::Test {
protected:
    Settings settings = defaultSettings;
    char text[128] = {};
};

TEST_F(TextTest, YearTextPlainAndGrouped) {
    struct Case {
        double value;
        int plain;
        const char* expected;
    };
    const Case cases[] = {
        {2012, 1, "2012"},
        {0, 1, "0"},
        {-1, 1, "-1"},
        {-998, 1, "-998"},
        {9999, 1, "9999"},
        {10000, 1, "10,000"},
        {12345, 1, "12,345"},
        {-7000000000.0, 1, "-7,000,000,000"},
        {999, 0, "999"},
        {1000, 0, "1,000"},
        {1000000, 0, "1,000,000"},
        {157122, 0, "157,122"},
        {-1001, 0, "-1,001"},
        // The fraction is dropped, towards zero.
        {157122.75, 0, "157,122"},
        {-1.9, 1, "-1"},
        {-0.5, 1, "0"},
        // Ten to the fifteenth and more keep the grouped form.
        {1.0e15, 0, "1,000,000,000,000,000"},
        {1152921504606846976.0, 1, "1,152,921,504,606,846,976"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(yearText(c.value, text, c.plain, settings), c.expected) << c.value << " plain " << c.plain;
    }
}

TEST_F(TextTest, YearTextOfValuesNoDateHasStaysShort) {
    EXPECT_STREQ(yearText(1.0e30, text, false, settings), "1.000000e+30");
    EXPECT_STREQ(yearText(-1.0e300, text, true, settings), "-1.000000e+300");
    EXPECT_LT(std::strlen(yearText(NAN, text, false, settings)), static_cast<std::size_t>(numberTextCapacity));
}

TEST_F(TextTest, YearTextUsesTheThousandsSeparator) {
    std::strcpy(settings.thousandsSeparator, ".");
    EXPECT_STREQ(yearText(-7000000000.0, text, true, settings), "-7.000.000.000");
}

TEST_F(TextTest, DateTextInBothFormats) {
    EXPECT_STREQ(dateText(text, "", dateFields(2012, 12, 21), settings), "21.12.2012");
    EXPECT_STREQ(dateText(text, "", dateFields(5, 3, 5), settings), "05.03.5");
    EXPECT_STREQ(dateText(text, "", dateFields(-43, 3, 15), settings), "15.03.-43");
    EXPECT_STREQ(dateText(text, "", dateFields(-7000000000.0, 1, 1), settings), "01.01.-7,000,000,000");
    EXPECT_STREQ(dateText(text, "target date: ", dateFields(2055, 7, 16), settings), "target date: 16.07.2055");
    // The U.S. order with the separator that goes with it.
    settings.dateFormat = 'A';
    std::strcpy(settings.dateSeparator, "/");
    EXPECT_STREQ(dateText(text, "", dateFields(2012, 12, 21), settings), "12/21/2012");
    EXPECT_STREQ(dateText(text, "  zero date: ", dateFields(12345, 1, 2), settings), "  zero date: 01/02/12,345");
}

TEST_F(TextTest, DayCountText) {
    struct Case {
        double days;
        const char* expected;
    };
    const Case cases[] = {
        {157122.0, "157,122.0000"},
        {365.25, "365.2500"},
        {0.25, "0.2500"},
        {0.0, "0.0000"},
        {15547.25, "15,547.2500"},
        // Truncated, not rounded.
        {999999999.99995, "999,999,999.9999"},
        {0.99994, "0.9999"},
        // A hair below a whole day is that day.
        {1.9999999999, "2.0000"},
        {1.0e9 + 0.5, "1,000,000,000"},
        {2556698078101.0, "2,556,698,078,101"},
        {-0.25, "-0.2500"},
    };
    for (const Case& c : cases) EXPECT_STREQ(dayCountText(text, c.days, settings), c.expected) << c.days;
}

// Days between two moments that are a whole number of ten-thousandths of a
// day apart show exactly those digits, although the difference of the two
// day numbers can land a little below them.
TEST_F(TextTest, DayCountOfMomentsOnTheMinute) {
    const DateRecord zero = dateIn(Calendar::gregorian, 2055, 7, 16);
    struct Case {
        int hour, minute;
        const char* expected;
    };
    const Case cases[] = {
        {1, 48, "15,547.1750"}, {0, 18, "15,547.2375"}, {2, 24, "15,547.1500"},
        {12, 0, "15,546.7500"}, {6, 1, "15,546.9993"}, {5, 59, "15,547.0006"},
    };
    for (const Case& c : cases) {
        const DateRecord moment = dateIn(Calendar::gregorian, 2012, 12, 21, c.hour, c.minute);
        EXPECT_STREQ(dayCountText(text, zero.dayNumber - moment.dayNumber, settings), c.expected) << c.hour << ":" << c.minute;
    }
}

TEST_F(TextTest, TimeText) {
    EXPECT_STREQ(timeText(text, 6, 0, settings), "06:00");
    EXPECT_STREQ(timeText(text, 23, 59, settings), "23:59");
    std::strcpy(settings.timeSeparator, "h");
    EXPECT_STREQ(timeText(text, 0, 5, settings), "00h05");
}

TEST_F(TextTest, NumberTextInTheWidthsInUse) {
    struct Case {
        double value;
        int width, trimZeros;
        const char* expected;
    };
    const Case cases[] = {
        {1.256, 14, 1, "1.256"},
        {0.003515879, 14, 1, "0.003515879"},
        {6.784411, 14, 1, "6.784411"},
        {1.5, 16, 0, "1.50000000000000"},
        {1.5, 15, 1, "1.5"},
        {123.456, 15, 0, "123.45600000000"},
        {0.0, 14, 1, "0"},
        {0.0, 16, 0, "0.00000000000000"},
        // Negative values are rounded at their last digit like positive ones.
        {-0.8315122, 14, 1, "-0.8315122"},
        {-123.456, 14, 1, "-123.456"},
        {-1.0e-20, 14, 1, "0"},
        // Rounding that lengthens the integer part gives up one decimal.
        {9.6, 14, 1, "9.6"},
        {9.999999, 14, 1, "9.999999"},
        {9.99999999999999, 14, 1, "10"},
        {9.99999999999999, 14, 0, "10.00000000000"},
        {-99.9999999999999, 14, 0, "-100.000000000"},
        // Rounded at the last digit that fits, half away from zero.
        {2.0 / 3, 14, 0, "0.666666666667"},
        {-2.0 / 3, 14, 0, "-0.66666666667"},
        {1.125, 4, 0, "1.13"},
        {-1.125, 5, 0, "-1.13"},
        {0.5, 1, 0, "1"},
        {-2.5, 2, 0, "-3"},
        // Zeros of the integer part are never trimmed.
        {100.0, 14, 1, "100"},
        {10000000000000.0, 14, 1, "10000000000000"},
        // An integer part longer than the width: exponent form.
        {123456789012345.0, 14, 0, "1.23456789e+14"},
        {1.0e20, 14, 1, "1e+20"},
        {-1.0e20, 14, 0, "-1.0000000e+20"},
    };
    for (const Case& c : cases) {
        numberText(text, c.value, c.width, c.trimZeros);
        EXPECT_STREQ(text, c.expected) << c.value << " width " << c.width << " trim " << c.trimZeros;
        EXPECT_LE(std::strlen(text), static_cast<std::size_t>(c.width));
    }
}

TEST_F(TextTest, NumberTextIsTheCorrectlyRoundedValue) {
    // Against the C library's own rounding at the same precision, away from
    // exact ties: the text read back is within half a unit of the last digit.
    const double values[] = {0.1, 0.7315, 1.0 / 3, 12.345678901234567, 3.0e-7, 98765.4321, 0.999999999999};
    for (double value : values) {
        for (double signedValue : {value, -value}) {
            numberText(text, signedValue, 14, 0);
            const char* point = std::strchr(text, '.');
            ASSERT_NE(point, nullptr) << text;
            const int decimals = static_cast<int>(std::strlen(point + 1));
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.*f", decimals, signedValue);
            EXPECT_STREQ(text, expected) << signedValue;
        }
    }
}

TEST_F(TextTest, NumberTextOfNoNumberFitsItsWidth) {
    EXPECT_LE(std::strlen(numberText(text, NAN, 14, 1)), 14u);
    EXPECT_LE(std::strlen(numberText(text, -INFINITY, 14, 1)), 14u);
    EXPECT_LE(std::strlen(numberText(text, 1.0e300, 14, 1)), 14u);
}

TEST(StringOperations, InPlaceCleaning) {
    using Operation = char* (*)(char*);
    struct Case {
        Operation operation;
        const char* name;
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {trimTrailingBlanks, "trimTrailingBlanks", "12.5   ", "12.5"},
        {trimTrailingBlanks, "trimTrailingBlanks", "  a b  ", "  a b"},
        {trimTrailingBlanks, "trimTrailingBlanks", "    ", ""},
        {trimTrailingBlanks, "trimTrailingBlanks", "", ""},
        {removeBlanks, "removeBlanks", " 1 2  3 ", "123"},
        {removeBlanks, "removeBlanks", "   ", ""},
        {keepIntegerChars, "keepIntegerChars", "7,000,000,000", "7000000000"},
        {keepIntegerChars, "keepIntegerChars", "1.5", "15"},
        {keepIntegerChars, "keepIntegerChars", "12-3", "12-3"},
        {keepIntegerChars, "keepIntegerChars", "-12-5", "-125"},
        {keepIntegerChars, "keepIntegerChars", "+4 days", "4"},
        {keepIntegerChars, "keepIntegerChars", "abc", ""},
        {keepIntegerChars, "keepIntegerChars", "--", "-"},
    };
    for (const Case& c : cases) {
        char s[80];
        std::strcpy(s, c.input);
        EXPECT_STREQ(c.operation(s), c.expected) << c.name << "(\"" << c.input << "\")";
    }
}

TEST(StringOperations, TrimAndRemoveAnyCharacter) {
    char s[16];
    EXPECT_STREQ(trimTrailing(std::strcpy(s, "15.2500"), '0'), "15.25");
    EXPECT_STREQ(trimTrailing(std::strcpy(s, "0000"), '0'), "");
    EXPECT_STREQ(trimTrailing(std::strcpy(s, "a0b"), '0'), "a0b");
    EXPECT_STREQ(removeChar(std::strcpy(s, "1,234,567"), ','), "1234567");
    EXPECT_STREQ(removeChar(std::strcpy(s, ",,,"), ','), "");
}

}  // namespace
