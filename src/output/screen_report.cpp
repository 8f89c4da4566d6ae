/*
 * Writes the screens' data as text to a stream. printScreensReport puts the heading first, has
 * printScreenData write the block of each user screen in slot order, and ends the page. The blocks
 * read the slots and the shared settings directly, and printing one can also change its slot's
 * timespan.
 */
#include "output/screen_report.h"

#include <cstdio>
#include <cstring>

#include "calendar/text.h"
#include "console/console.h"
#include "display/panel_lines.h"
#include "model/layout.h"
#include "model/messages.h"
#include "model/settings.h"
#include "model/state.h"
#include "resonance/resonance.h"

namespace {

// Whether the title is the user's or a generated one rather than the default
// title; a title read from a file is compared within its field only.
bool hasOwnTitle(const Screen& screen) {
    // The comparison is with the default title as built now, so one saved under another version
    // text counts as the screen's own.
    return std::strncmp(screen.title, defaultTitle(), sizeof screen.title) != 0;
}

void printDateLine(TextStream& stream, const char* label, const DateRecord& date, const DateRecord& zero,
                   const Settings& settings) {
    // A date that is not valid leaves no blank line, since the line break is written after this
    // test.
    if (!date.valid) return;
    char line[160];
    dateText(line, label, date, settings);
    streamWrite(stream, "\n");
    streamWrite(stream, appendDaysToZero(line, sizeof line, date, zero));
}

}  // namespace

void printScreenData(int screenNumber, TextStream& stream) {
    // Not const, because a timespan that cannot be shown is reset in the slot itself.
    Screen& screen = screenSlot(screenNumber);
    const Settings& settings = program.settings;
    streamPrintf(stream, "\n%s%d", message(Msg::screenNo), screenNumber);
    if (!screen.targetDate.valid) {
        // Screens 1 to 8 get one blank more than screens 9 to 12.
        streamWrite(stream, screenNumber < 9 ? "     " : "    ");
        streamWrite(stream, message(Msg::targetDateUnspecified));
    } else {
        streamPrintf(stream, ", %s", message(Msg::calendarLower));
        if (screen.calendar == Calendar::julian) {
            streamPrintf(stream, " %s", message(Msg::isJulian));
        } else if (screen.calendar == Calendar::gregorian) {
            streamPrintf(stream, " %s", message(Msg::isGregorian));
        } else {
            streamWrite(stream, message(Msg::notSpecified));
            // Leaves out the dates, position and all that follows, and the closing line break and
            // flush as well; the next block starts with a line break of its own.
            return;
        }
        if (hasOwnTitle(screen)) {
            // A title that fills its field may have no closing zero, so the precision stops the
            // read at the field's end and the copy has one byte more for the zero.
            char title[sizeof screen.title + 1];
            std::snprintf(title, sizeof title, "%.*s", static_cast<int>(sizeof screen.title), screen.title);
            streamPrintf(stream, "\n%s", title);
        }
        printDateLine(stream, message(Msg::startDateLabel), screen.graph.startDate, screen.zeroDate, settings);
        printDateLine(stream, message(Msg::targetDateLower), screen.targetDate, screen.zeroDate, settings);
        printDateLine(stream, message(Msg::endDateLabel), screen.graph.endDate, screen.zeroDate, settings);
        if (screen.zeroDate.valid) {
            char line[160];
            streamWrite(stream, "\n");
            streamWrite(stream, dateText(line, message(Msg::zeroDateLower), screen.zeroDate, settings));
        }
        // In the screen's own calendar's years, as its panel shows them. A
        // timespan out of range reads "unspecified" and becomes not
        // specified, as its panel would make it.
        if (!timespanText(stream, screen.timespan, screen.calendar)) screen.timespan = -1.0;
    }

    // Screens with and without a target date meet here: the lines from the position on are written
    // for both.
    streamWrite(stream, "\n");
    streamWrite(stream, message(Msg::targetPositionLabel));
    // Columns count from 0, so the last one, graphWidth - 1, reads 100.0%. With a width of 501,
    // column 125 would read 25.0%.
    streamPrintf(stream, "%4.1f%%", screen.targetColumn * 100.0 / (graphWidth - 1));
    streamWrite(stream, message(Msg::pixelOpen));
    // The message is itself the format, so its conversion must fit the argument's type; the wave
    // factor and version lines depend on their messages likewise.
    streamPrintf(stream, message(Msg::pixelNumber), screen.targetColumn);
    streamWrite(stream, message(Msg::menuWaveFactor));
    streamPrintf(stream, message(Msg::colonNumberLine), screen.waveFactor);
    // Any graph type other than 1 is named as downward trending.
    streamPrintf(stream, "%s: %s\n", message(Msg::typeOfGraph),
                 message(screen.graphType == 1 ? Msg::upwardTrending : Msg::downwardTrending));
    // A number set a file left out of range has no name.
    const bool known = screen.numberSet >= 0 && screen.numberSet <= 3;
    // The names must stand together in the message table in the order of the sets: set 2 takes the
    // entry numberSetNamesFirst + 2.
    streamPrintf(stream, "%s: %s\n", message(Msg::numberSetHeading),
                 known ? message(numberSetNamesFirst + screen.numberSet) : "");
    streamFlush(stream);
}

void printScreensReport(TextStream& stream) {
    const Settings& settings = program.settings;
    streamPrintf(stream, "\n%s\n", message(Msg::programName));
    streamWrite(stream, "\n");
    streamPrintf(stream, message(Msg::versionAndDateFormat), settings.versionText,
                 message(settings.dateFormat == 'A' ? Msg::formatUS : Msg::formatUK));
    streamPrintf(stream, "\n%s = %s\n", message(Msg::savefile), settings.lastSetFile);
    // Starts at 1, as slot 0 is the information screen's.
    for (int s = 1; s <= screenCount; ++s) printScreenData(s, stream);
    streamWrite(stream, "\f");
    streamFlush(stream);
}
