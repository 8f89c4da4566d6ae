// The axis units a graph chooses for its labels: the y labels' decimals and
// the years scales of the x labels, each against the written text its rule
// is defined by, since the program finds them without writing it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "model/screen.h"
#include "wave/axis_units.h"

namespace {

// The rule as the labels write it: "%.7f" cut to the nine characters left
// of the axis, a point at the end dropped; the digits after the point.
int decimalsOfText(double max) {
    char text[400];
    std::snprintf(text, sizeof text, "%.7f", max);
    text[9] = '\0';
    const std::size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '.') text[length - 1] = '\0';
    const char* point = std::strchr(text, '.');
    return point == nullptr ? 0 : static_cast<int>(std::strlen(point + 1));
}

TEST(AxisUnitsTest, TheYDecimalsAreThoseOfTheValueWrittenWithSevenDecimalsInNineCharacters) {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> values = {0.0, -0.0, 1e-300, -1e-300, 0.5, -0.5, 1.0, 7.25, -7.25, 1e7, -1e7, 1e300, -1e300,
                                  inf, -inf, std::numeric_limits<double>::quiet_NaN(), 4.999999949999, 12345678.9};
    // Around every power of ten the seventh decimal decides whether the
    // whole part gains a digit: the last doubles below it, the halfway
    // point of the seventh decimal and the doubles around that.
    for (double power = 1.0; power <= 1e8; power *= 10.0) {
        for (const double at : {power, power - 0.5e-7, power - 1e-7, power - 1e-6}) {
            double below = at;
            double above = at;
            for (int step = 0; step < 40; ++step) {
                values.insert(values.end(), {below, above, -below, -above});
                below = std::nextafter(below, 0.0);
                above = std::nextafter(above, inf);
            }
        }
    }
    std::mt19937_64 random(31);
    std::uniform_real_distribution<double> exponent(-12.0, 12.0);
    for (int i = 0; i < 200000; ++i) {
        const double value = std::pow(10.0, exponent(random));
        values.push_back(i % 2 == 0 ? value : -value);
    }
    int wrong = 0;
    for (const double value : values) {
        const int expected = decimalsOfText(value);
        if (yDecimalsFor(value) != expected && ++wrong <= 5) {
            ADD_FAILURE() << "yDecimalsFor(" << value << ") = " << yDecimalsFor(value) << ", the text has " << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// A years label has at most five characters: the years scale is taken only
// where the rounded year at both ends of the graph is below 100000 (in the
// scale's unit), and the next coarser one otherwise.
TEST(AxisUnitsTest, AYearsScaleIsTakenOnlyWhereBothEndsWriteFiveDigitsAtMost) {
    struct Case {
        double timespan;
        double startYear;
        double endYear;
        int16_t unit;
    };
    // 20,000 days: a tick every 435 days, years wanted. 4e7 days: a tick
    // every 2,381 years, thousands of years wanted.
    const Case cases[] = {
        {20000.0, 99900.0, 99999.0, xUnit::years},
        {20000.0, 99950.0, 100000.0, xUnit::thousandYears},
        {20000.0, -100000.0, -99950.0, xUnit::thousandYears},
        {20000.0, -99999.0, -99950.0, xUnit::years},
        {4e7, 99800000.0, 99999499.0, xUnit::thousandYears},
        {4e7, 99800000.0, 99999500.0, xUnit::millionYears},
        {4e7, -99999500.0, -99800000.0, xUnit::millionYears},
        {4e7, -99999499.0, -99800000.0, xUnit::thousandYears},
    };
    for (const Case& c : cases) {
        Screen screen{};
        screen.calendar = Calendar::gregorian;
        screen.timespan = c.timespan;
        screen.graph.startDate.valid = 1;
        screen.graph.startDate.year = c.startYear;
        screen.graph.endDate.valid = 1;
        screen.graph.endDate.year = c.endYear;
        EXPECT_EQ(xAxisUnitFor(screen), c.unit) << c.timespan << " days, years " << c.startYear << " to " << c.endYear;
    }
}

}  // namespace
