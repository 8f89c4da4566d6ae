// The resonance points listing on the printer.
//
// The heading names the target, the zero date, the calendar and the wave
// factor; then come the higher and lower points D x F^j and, one level a
// page after the first, the yao (or only the trigrammatic) points of the
// four cycles. Each line shows the point's date, its time where it says
// something, its days to the zero date and the wave value there.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "calendar/day_numbers.h"
#include "calendar/year_lengths.h"
#include "calendar/text.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/prompts.h"
#include "display/graph_command.h"
#include "model/messages.h"
#include "model/state.h"
#include "resonance/resonance.h"
#include "resonance/resonance_points.h"
#include "wave/sampling.h"
#include "wave/wave.h"

namespace {

// Points this many days or more before the zero date show no time of day.
constexpr double timeOfDayLimit = 10000000.0;
// The time column, the days column and the wave value column of a line.
constexpr std::size_t timeColumn = 15;
constexpr std::size_t daysColumn = 27;
constexpr std::size_t valueColumn = 48;
// The width of the heading's calendar part, counting the line end before it.
constexpr std::size_t calendarPartWidth = 37;
// Page breaks before level 4 only when the cycle listings would be long.
constexpr double longListingDays = 9999.0;

constexpr Msg cycleHeadings[cycleLevelCount] = {Msg::cycle384Day, Msg::cycle67Year, Msg::cycle4306Year,
                                                Msg::cycle275607Year};

struct Listing {
    TextStream printer;
    const Screen* screen;
    const double* powers;  // the screen's row of the powers table
    double daysToZero;  // D
    bool trigOnly;
};

void padTo(char* line, std::size_t column) {
    std::size_t length = std::strlen(line);
    while (length < column && length + 1 < resonanceLineCapacity) line[length++] = ' ';
    line[length] = '\0';
}

void append(char* line, const char* text) {
    const std::size_t length = std::strlen(line);
    std::snprintf(line + length, resonanceLineCapacity - length, "%s", text);
}

void appendWaveValue(char* line, const Listing& listing, double daysToZero, int width) {
    const Screen& screen = *listing.screen;
    char number[numberTextCapacity];
    append(line, numberText(number, waveValue(daysToZero, screen.numberSet, screen.graphType, listing.powers), width,
                            true));
}

void formFeed(Listing& listing) {
    streamWrite(listing.printer, "\f");
    streamFlush(listing.printer);
}

enum class PointMark { none, target, trigrammatic };

// One point X days before the zero date. inCycle: a line of a cycle level,
// where 06:00 (the hour at which every calendar day begins) goes unsaid.
void printResonanceLine(Listing& listing, double X, PointMark mark, bool inCycle) {
    const DateRecord date = dateFromDayNumber(listing.screen->zeroDate.dayNumber - X, listing.screen->calendar);

    char line[resonanceLineCapacity];
    dateText(line, "    ", date, program.settings);
    if (mark == PointMark::target) std::memcpy(line + 1, "TD", 2);
    else if (mark == PointMark::trigrammatic && !listing.trigOnly) std::memcpy(line, message(Msg::markTrigrammatic), 3);

    const bool sixInTheMorning = date.hour == 6 && date.minute == 0;
    if (X < timeOfDayLimit && !(inCycle && sixInTheMorning)) {
        padTo(line, timeColumn);
        append(line, "  ");
        char time[numberTextCapacity];
        append(line, timeText(time, date.hour, date.minute, program.settings));
    }
    padTo(line, daysColumn);
    char number[numberTextCapacity];
    append(line, numberText(number, X, 15, true));
    padTo(line, valueColumn);
    appendWaveValue(line, listing, X, 14);
    streamWrite(listing.printer, line);
    streamWrite(listing.printer, "\n");
}

void printColumnHeading(Listing& listing) {
    streamWrite(listing.printer, message(Msg::pointsColumnHeading));
    streamWrite(listing.printer, message(Msg::waveValueColumn));
}

void printHeading(Listing& listing) {
    const Screen& screen = *listing.screen;
    char line[resonanceLineCapacity];

    streamPrintf(listing.printer, "\n\n%21s%s\n\n\n", "", message(Msg::resonancePointsHeading));

    dateText(line, message(Msg::targetDateLower), screen.targetDate, program.settings);
    appendDaysToZero(line, sizeof line, screen.targetDate, screen.zeroDate);
    streamWrite(listing.printer, line);
    streamWrite(listing.printer, "\n");

    dateText(line, message(Msg::zeroDateLower), screen.zeroDate, program.settings);
    padTo(line, 36);
    append(line, message(Msg::valueOfWave));
    appendWaveValue(line, listing, listing.daysToZero, 14);
    streamWrite(listing.printer, line);

    std::snprintf(line, sizeof line, "\n%s %s", message(Msg::calendarLower),
                  message(screen.calendar == Calendar::julian ? Msg::isJulian : Msg::isGregorian));
    padTo(line, calendarPartWidth);
    const std::size_t factorStart = std::strlen(line);
    append(line, message(Msg::menuWaveFactor));
    line[factorStart] = static_cast<char>(std::tolower(static_cast<unsigned char>(line[factorStart])));
    streamWrite(listing.printer, line);
    streamPrintf(listing.printer, message(Msg::equalsNumber), static_cast<int>(screen.waveFactor));

    streamWrite(listing.printer, "\n\n");
    streamWrite(listing.printer, message(Msg::legendTargetDate));
    if (!listing.trigOnly) streamWrite(listing.printer, message(Msg::legendTrigrammatic));
}

void printHigherAndLower(Listing& listing) {
    if (listing.daysToZero == 0.0) {
        streamWrite(listing.printer, "\n\n\n");
        streamWrite(listing.printer, message(Msg::zeroDateHasNoResonances));
        streamWrite(listing.printer, "\n\n");
        return;
    }
    streamWrite(listing.printer, "\n\n");
    streamWrite(listing.printer, message(Msg::higherLowerHeading));
    streamWrite(listing.printer, "\n\n");
    printColumnHeading(listing);
    streamWrite(listing.printer, "\n\n");

    HigherLowerPoint points[higherLowerCapacity];
    const int count = higherLowerPoints(listing.daysToZero, listing.screen->waveFactor,
                                        daysPerYear(listing.screen->calendar), points);
    for (int i = 0; i < count; ++i) {
        printResonanceLine(listing, points[i].daysToZero,
                           points[i].exponent == 0 ? PointMark::target : PointMark::none, false);
    }
}

void printCycleLevel(Listing& listing, int k) {
    const bool longListing = listing.daysToZero > longListingDays && !listing.trigOnly;
    if (k == 2 || (k == 4 && longListing)) formFeed(listing);

    streamWrite(listing.printer, message(listing.trigOnly ? Msg::trigrammaticPointsFor : Msg::yaoPointsFor));
    const bool named = k == 1 || program.settings.cycleNameStyle != 'G';
    if (named) streamWrite(listing.printer, message(cycleHeadings[k - 1]));
    streamWrite(listing.printer, message(Msg::colonBlankLine));
    printColumnHeading(listing);
    streamWrite(listing.printer, "\n");

    CyclePoint points[cyclePointCapacity];
    const double yaoStep = listing.powers[k];
    const int count = cycleLevelPoints(listing.daysToZero, yaoStep, listing.trigOnly, points);
    for (int i = 0; i < count; ++i) {
        const CyclePoint& point = points[i];
        if (point.cycleTop) streamWrite(listing.printer, "\n");
        const PointMark mark = point.steps == 0       ? PointMark::target
                               : point.trigrammatic ? PointMark::trigrammatic
                                                    : PointMark::none;
        printResonanceLine(listing, point.daysToZero, mark, true);
    }
    streamWrite(listing.printer, "\n");
}

// The listing needs the calendar and both dates, with the target on or
// before the zero date; the timespan and the span do not matter to it.
bool stopsTheListing(Validation code) {
    switch (code) {
        case Validation::calendarNotSpecified:
        case Validation::zeroDateNotValid:
        case Validation::targetDateNotValid:
        case Validation::targetAfterZeroDate: return true;
        default: return false;
    }
}

}  // namespace

ListingResult listResonancePoints() {
    Screen& screen = currentRecord();
    const Validation code = validateScreen(screen);
    if (stopsTheListing(code)) {
        reportValidationError(code);
        return ListingResult::notListed;
    }

    clearRow(statusRow);
    putText(message(Msg::trigrammaticOnlyQuestion));
    const int16_t answer = askYesNo(0);
    if (answer == key::enter) return ListingResult::notListed;
    putChar(static_cast<char>(answer));

    Listing listing{};
    listing.screen = &screen;
    listing.powers = program.powersTable.powers[program.slots.currentScreen];
    listing.daysToZero = screen.zeroDate.dayNumber - screen.targetDate.dayNumber;
    listing.trigOnly = answer == 'Y';
    if (!openPrinterStream(listing.printer)) return ListingResult::printerNotOpened;

    printHeading(listing);
    printHigherAndLower(listing);
    streamWrite(listing.printer, "\n");
    for (int k = 1; k <= cycleLevelCount; ++k) printCycleLevel(listing, k);
    formFeed(listing);
    return closeStream(listing.printer) ? ListingResult::printed : ListingResult::writeFailed;
}
