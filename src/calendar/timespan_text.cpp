// The parts of a timespan. Each unit is taken as a whole number with a small
// allowance, so that a timespan a hair below a whole unit reads as that unit.
#include "calendar/timespan_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "calendar/year_lengths.h"
#include "model/layout.h"
#include "model/messages.h"

namespace {

// A year number this long leaves no room for " years" in the panel's block.
constexpr int longYearTextLength = 75 - timespanColumn;
// Days, hours and minutes are taken with this much allowance.
constexpr double unitAllowance = 0.000001;
// Years and months get the same allowance, or more for long timespans: a
// number of Gregorian years or months times their length in days often
// comes out a few units of its last bit short of the whole number, and so
// do the remainders taken from such a timespan.
constexpr double relativeAllowance = 1e-15;

void addPart(TimespanParts& parts, const char* text) {
    char* part = parts.parts[parts.count++];
    std::snprintf(part, sizeof parts.parts[0], "%s", text);
}

// "1 month", "2 months": the count and the unit's text, singular or plural.
void addCount(TimespanParts& parts, int count, Msg one, Msg many) {
    char text[sizeof parts.parts[0]];
    std::snprintf(text, sizeof text, "%d%s", count, message(count == 1 ? one : many));
    addPart(parts, text);
}

}  // namespace

TimespanParts timespanParts(double timespanDays, Calendar calendar, TimespanWidth width, const Settings& settings) {
    TimespanParts parts;
    const double daysPerYearHere = daysPerYear(calendar);
    const double daysPerMonthHere = daysPerMonth(calendar);
    double s = timespanDays;
    if (!(s >= minTimespan && s <= maxTimespanYears * daysPerYearHere)) return parts;
    parts.specified = true;

    const double allowance = std::fmax(unitAllowance, relativeAllowance * s);
    const double years = std::floor((s + allowance) / daysPerYearHere);
    if (years > 0) {
        s = s - years * daysPerYearHere;
        if (s < 0) s = 0;
        char text[sizeof parts.parts[0]];
        yearText(years, text, true, settings);
        const bool tooLong =
            width == TimespanWidth::panelBlock && static_cast<int>(std::strlen(text)) >= longYearTextLength;
        const std::size_t used = std::strlen(text);
        std::snprintf(text + used, sizeof text - used, "%s",
                      message(years == 1 ? Msg::yearUnitText : tooLong ? Msg::yearsShort : Msg::yearsUnitText));
        addPart(parts, text);
    }

    const double months = std::floor((s + allowance) / daysPerMonthHere);
    if (months > 0) {
        s = s - months * daysPerMonthHere;
        if (s < 0) s = 0;
        addCount(parts, static_cast<int>(months), Msg::monthUnitText, Msg::monthsUnitText);
    }

    // Within the allowance below a whole day the rest counts as that whole
    // day, and the hours are then taken from what is left after it, so a
    // remainder never reads "24 hours".
    const int days = static_cast<int>(s + unitAllowance);
    const double afterDays = s - days;
    const int hours = static_cast<int>((afterDays + unitAllowance) * 24);
    const double afterHours = afterDays - hours / 24.0;
    const int minutes = static_cast<int>(1440 * afterHours + unitAllowance);

    if (days > 0) addCount(parts, days, Msg::dayUnitText, Msg::daysUnitText);
    if (hours > 0 && parts.count < timespanMaxParts) addCount(parts, hours, Msg::hourUnitText, Msg::hoursUnitText);
    if (minutes > 0 && parts.count < timespanMaxParts) {
        addCount(parts, minutes, Msg::minuteUnitText, Msg::minutesUnitText);
    }
    return parts;
}
