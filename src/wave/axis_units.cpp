#include "wave/axis_units.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "calendar/year_lengths.h"
#include "model/layout.h"

namespace {

constexpr int tickIntervals = xTickCount - 1;  // 46
constexpr int tickLabelLength = 5;
constexpr int yLabelWidth = graphLeftColumn;   // columns 0 to 8
// Longer than "%.7f" of any double.
constexpr int longValueText = 330;

// Whether the year's label (yearScaleText) has at most five characters: the
// rounded year is a whole number, written in full, so this is whether it is
// below 100000. Every graph asks it, a search's candidates too, so it is
// answered without writing the text.
bool yearFits(const DateRecord& date, double scale) {
    if (date.valid != 1) return true;
    if (!std::isfinite(date.year)) return false;
    static_assert(tickLabelLength == 5);
    return std::floor(std::fabs(date.year * scale) + 0.5) < 100000.0;
}

// The years of a graph grow or shrink from one end to the other, so the
// largest label stands at one of its ends: both are measured.
bool scaleFits(const Screen& screen, double scale) {
    return yearFits(screen.graph.startDate, scale) && yearFits(screen.graph.endDate, scale);
}

int16_t yearsUnitThatFits(const Screen& screen, int16_t unitWanted) {
    if (unitWanted == xUnit::years && scaleFits(screen, 1.0)) return xUnit::years;
    if (unitWanted != xUnit::millionYears && scaleFits(screen, 0.001)) return xUnit::thousandYears;
    return xUnit::millionYears;
}

}  // namespace

// The sign is dropped: -500 and 500 give the same text.
int yearScaleText(char* text, double year, double scale) {
    return std::snprintf(text, longYearText, "%.0f", std::floor(std::fabs(year * scale) + 0.5));
}

int16_t xAxisUnitFor(const Screen& screen) {
    const double tickInterval = screen.timespan / tickIntervals;
    const double year = daysPerYear(screen.calendar);
    const double month = daysPerMonth(screen.calendar);
    if (tickInterval >= 1000000 * year) return xUnit::millionYears;
    if (tickInterval >= 2000 * year) return yearsUnitThatFits(screen, xUnit::thousandYears);
    if (tickInterval >= year) return yearsUnitThatFits(screen, xUnit::years);
    if (tickInterval >= month / 2) return xUnit::months;
    if (tickInterval >= 1) return xUnit::days;
    if (tickInterval >= 1.0 / 24) return xUnit::hours;
    return xUnit::minutes;
}

namespace {

// The decimals of "%.7f" of the value cut to the labels' width, a point
// left at the end dropped: the labels' own rule, in its written form.
int16_t yDecimalsOfText(double max) {
    char text[longValueText];
    std::snprintf(text, sizeof text, "%.7f", max);
    text[yLabelWidth] = '\0';
    const std::size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '.') text[length - 1] = '\0';
    const char* point = std::strchr(text, '.');
    return static_cast<int16_t>(point == nullptr ? 0 : std::strlen(point + 1));
}

}  // namespace

// What yDecimalsOfText finds, without writing the text, which every graph
// (each of a search's candidates too) would pay for. Of "%.7f" cut to nine
// characters, the decimals are the characters after the whole part, its
// sign and the point: 8 - (sign + digits of the whole part), none below
// that. Only where the seventh decimal may round the whole part up to the
// next power of ten, and so give it one more digit, is the text written.
int16_t yDecimalsFor(double max) {
    if (!std::isfinite(max)) return 0;  // "inf", "nan": no point
    const double magnitude = std::fabs(max);
    // Eight digits or more leave no decimal whatever the sign.
    if (magnitude >= 1e7) return 0;
    const double whole = std::floor(magnitude);
    int digits = 1;
    double nextPower = 10.0;
    while (nextPower <= whole) {
        ++digits;
        nextPower *= 10.0;
    }
    if (whole + 1.0 == nextPower && magnitude - whole >= 0.9999999) return yDecimalsOfText(max);
    const int length = (std::signbit(max) ? 1 : 0) + digits;
    return static_cast<int16_t>(length < yLabelWidth - 1 ? yLabelWidth - 1 - length : 0);
}
