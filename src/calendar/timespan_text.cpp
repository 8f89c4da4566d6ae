// The timespan as text: whole years, then whole months, then days, hours and
// minutes of the rest, at most three parts, each after the first joined by
// "and". On the console the parts stand one per row in the panel's timespan
// block; on a stream they follow one another on one line.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "calendar/text.h"
#include "console/console.h"
#include "console/prompts.h"
#include "model/layout.h"
#include "model/state.h"

namespace {

constexpr int blockRows = 4;
constexpr int maxParts = 3;
// The longest timespan shown, in years of the screen's calendar.
constexpr double maxTimespanYears = 7000010000.0;
// A year number this long leaves no room for " years" in the block.
constexpr int longYearTextLength = 75 - timespanColumn;
// Days, hours and minutes are taken with this much allowance, so that a
// timespan a hair below a whole unit shows as that unit.
constexpr double unitAllowance = 0.000001;
// Years and months get the same allowance, or more for long timespans: a
// number of Gregorian years or months times their length in days often
// comes out a few units of its last bit short of the whole number, and so
// do the remainders taken from such a timespan.
constexpr double relativeAllowance = 1e-15;

struct TimespanWriter {
    TextStream* stream;  // nullptr: the console block
    int parts = 0;
};

void writePart(TimespanWriter& writer, const char* text) {
    if (writer.stream == nullptr) {
        setCursor(timespanColumn, tableRow + 1 + writer.parts);
        if (writer.parts > 0) {
            putColoured("and", valueColour);
            putText(" ");
        }
        putColoured(text, valueColour);
    } else {
        if (writer.parts > 0) streamPrintf(*writer.stream, " %s ", "and");
        streamWrite(*writer.stream, text);
    }
    ++writer.parts;
}

void writeCount(TimespanWriter& writer, int count, const char* unit) {
    char text[32];
    std::snprintf(text, sizeof text, "%d %s%s", count, unit, count == 1 ? "" : "s");
    writePart(writer, text);
}

void startBlock(TextStream* stream) {
    if (stream != nullptr) {
        streamPrintf(*stream, "\n%s ", "   timespan: ");
        return;
    }
    for (int row = 0; row < blockRows; ++row) {
        setCursor(timespanColumn, tableRow + row);
        // The very last cell of the display stays untouched.
        putBlanks(textColumns - timespanColumn - (row == blockRows - 1 ? 1 : 0));
    }
    setCursor(timespanColumn, tableRow);
    putText("Timespan:");
}

}  // namespace

void timespanText(double timespanDays, TextStream* stream, ScreenRecord& screen) {
    startBlock(stream);
    TimespanWriter writer{stream};
    const double daysPerYear = program.run.daysPerYear;
    const double daysPerMonth = program.run.daysPerMonth;
    double s = timespanDays;
    if (!(s >= minTimespan && s <= maxTimespanYears * daysPerYear)) {
        if (stream == nullptr) {
            setCursor(timespanColumn, tableRow + 1);
            putColoured("unspecified", valueColour);
        } else {
            streamWrite(*stream, "unspecified");
        }
        screen.timespan = -1.0;
        return;
    }

    const double allowance = std::fmax(unitAllowance, relativeAllowance * s);
    const double years = std::floor((s + allowance) / daysPerYear);
    if (years > 0) {
        s = s - years * daysPerYear;
        if (s < 0) s = 0;
        char text[numberTextCapacity + 8];
        yearText(years, text, 1);
        const bool tooLong = stream == nullptr && static_cast<int>(std::strlen(text)) >= longYearTextLength;
        std::strcat(text, years == 1 ? " year" : tooLong ? " yrs" : " years");
        writePart(writer, text);
    }

    const double months = std::floor((s + allowance) / daysPerMonth);
    if (months > 0) {
        s = s - months * daysPerMonth;
        if (s < 0) s = 0;
        writeCount(writer, static_cast<int>(months), "month");
    }

    // Within the allowance below a whole day the rest counts as that whole
    // day, and the hours are then taken from what is left after it, so a
    // remainder never reads "24 hours".
    const int days = static_cast<int>(s + unitAllowance);
    const double afterDays = s - days;
    const int hours = static_cast<int>((afterDays + unitAllowance) * 24);
    const double afterHours = afterDays - hours / 24.0;
    const int minutes = static_cast<int>(1440 * afterHours + unitAllowance);

    if (days > 0) writeCount(writer, days, "day");
    if (hours > 0 && writer.parts < maxParts) writeCount(writer, hours, "hour");
    if (minutes > 0 && writer.parts < maxParts) writeCount(writer, minutes, "minute");
}
