#include "output/screen_report.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "calendar/text.h"
#include "console/console.h"
#include "model/layout.h"
#include "model/messages.h"
#include "model/state.h"

namespace {

constexpr char kProductName[] = "Vantoril";
// The days to the zero date start at this column of a date line.
constexpr size_t kDaysColumn = 36;
// Day counts this large get no fraction.
constexpr double kLargestFractionDays = 1.0e10;

// Pads the line with blanks to kDaysColumn and appends the days from date to
// the zero date, or that the date lies beyond it. Unchanged when either date
// is not valid.
char* appendDaysToZero(char* line, const DateRecord& date, const DateRecord& zero) {
    if (!date.valid || !zero.valid) return line;
    while (std::strlen(line) < kDaysColumn) std::strcat(line, " ");
    const double days = zero.dayNumber - date.dayNumber;
    if (days < 0) return std::strcat(line, message(Msg::dateBeyondZeroDate));
    std::strcat(line, message(Msg::daysToZeroDateIs));
    yearText(days, line + std::strlen(line), 0);
    if (days < kLargestFractionDays)
        std::sprintf(line + std::strlen(line), ".%03d", static_cast<int>((days - std::floor(days)) * 1000));
    return line;
}

// Whether the title is the user's or a generated one rather than the default
// title; a title read from a file is compared within its field only.
bool hasOwnTitle(const ScreenRecord& screen) {
    char defaultTitle[sizeof screen.title];
    std::snprintf(defaultTitle, sizeof defaultTitle, "%s, V%s", kProductName, program.settings.versionText);
    return std::strncmp(screen.title, defaultTitle, sizeof screen.title) != 0;
}

void printDateLine(TextStream& stream, const char* label, const DateRecord& date, const DateRecord& zero) {
    if (!date.valid) return;
    char line[160];
    dateText(line, label, date, program.settings.dateFormat);
    streamWrite(stream, "\n");
    streamWrite(stream, appendDaysToZero(line, date, zero));
}

}  // namespace

void printScreenData(int screenNumber, TextStream& stream) {
    ScreenRecord& screen = screenSlot(screenNumber);
    streamPrintf(stream, "\n%s%d", message(Msg::screenNo), screenNumber);
    if (!screen.targetDate.valid) {
        // Screens 1 to 8 get one blank more than screens 9 to 12.
        streamWrite(stream, screenNumber < 9 ? "     " : "    ");
        streamWrite(stream, message(Msg::targetDateUnspecified));
    } else {
        streamPrintf(stream, ", %s", message(Msg::calendarLower));
        if (screen.calendar == 'J') {
            streamPrintf(stream, " %s", message(Msg::isJulian));
        } else if (screen.calendar == 'G') {
            streamPrintf(stream, " %s", message(Msg::isGregorian));
        } else {
            streamWrite(stream, message(Msg::notSpecified));
            return;
        }
        if (hasOwnTitle(screen)) {
            char title[sizeof screen.title + 1];
            std::snprintf(title, sizeof title, "%.*s", static_cast<int>(sizeof screen.title), screen.title);
            streamPrintf(stream, "\n%s", title);
        }
        printDateLine(stream, message(Msg::startDateLabel), screen.startDate, screen.zeroDate);
        printDateLine(stream, message(Msg::targetDateLower), screen.targetDate, screen.zeroDate);
        printDateLine(stream, message(Msg::endDateLabel), screen.endDate, screen.zeroDate);
        if (screen.zeroDate.valid) {
            char line[160];
            streamWrite(stream, "\n");
            streamWrite(stream, dateText(line, message(Msg::zeroDateLower), screen.zeroDate, program.settings.dateFormat));
        }
        timespanText(screen.timespan, &stream, screen);
    }

    streamWrite(stream, "\n");
    streamWrite(stream, message(Msg::targetPositionLabel));
    streamPrintf(stream, "%4.1f%%", screen.targetColumn * 100.0 / (graphWidth - 1));
    streamWrite(stream, message(Msg::pixelOpen));
    streamPrintf(stream, message(Msg::pixelNumber), screen.targetColumn);
    streamWrite(stream, message(Msg::menuWaveFactor));
    streamPrintf(stream, message(Msg::colonNumberLine), screen.waveFactor);
    streamPrintf(stream, "%s: %s\n", message(Msg::typeOfGraph),
                 message(screen.graphType == 1 ? Msg::upwardTrending : Msg::downwardTrending));
    // A number set a file left out of range has no name.
    const bool known = screen.numberSet >= 0 && screen.numberSet <= 3;
    streamPrintf(stream, "%s: %s\n", message(Msg::numberSetHeading),
                 known ? message(numberSetNamesFirst + screen.numberSet) : "");
    streamFlush(stream);
}

void printScreensReport(TextStream& stream) {
    const Settings& settings = program.settings;
    streamPrintf(stream, "\n%s\n", kProductName);
    streamPrintf(stream, "\nVersion = %s, date format = %s", settings.versionText,
                 message(settings.dateFormat == 'A' ? Msg::formatUS : Msg::formatUK));
    streamPrintf(stream, "\n%s = %s\n", message(Msg::savefile), settings.lastSetFile);
    for (int s = 1; s <= screenCount; ++s) printScreenData(s, stream);
    streamWrite(stream, "\f");
    streamFlush(stream);
}
