// The timespan in the panel's block, one part per row, and on one line of a
// report. The words come from timespanParts; here they are only placed.
#include "calendar/timespan_text.h"
#include "console/console.h"
#include "console/prompts.h"
#include "display/panel_lines.h"
#include "model/layout.h"
#include "model/messages.h"
#include "model/state.h"

namespace {

constexpr int blockRows = 4;

void clearBlock() {
    for (int row = 0; row < blockRows; ++row) {
        setCursor(timespanColumn, tableRow + row);
        // The very last cell of the display stays untouched.
        putBlanks(textColumns - timespanColumn - (row == blockRows - 1 ? 1 : 0));
    }
    setCursor(timespanColumn, tableRow);
    putText(message(Msg::timespanHeading));
}

}  // namespace

bool timespanText(double timespanDays, Calendar calendar) {
    clearBlock();
    const TimespanParts parts =
        timespanParts(timespanDays, calendar, TimespanWidth::panelBlock, program.settings);
    if (!parts.specified) {
        setCursor(timespanColumn, tableRow + 1);
        putColoured(message(Msg::unspecified), valueColour);
        return false;
    }
    for (int k = 0; k < parts.count; ++k) {
        setCursor(timespanColumn, tableRow + 1 + k);
        if (k > 0) {
            putColoured(message(Msg::andWord), valueColour);
            putText(" ");
        }
        putColoured(parts.parts[k], valueColour);
    }
    return true;
}

bool timespanText(TextStream& stream, double timespanDays, Calendar calendar) {
    streamPrintf(stream, "\n%s ", message(Msg::timespanLabel));
    const TimespanParts parts =
        timespanParts(timespanDays, calendar, TimespanWidth::reportLine, program.settings);
    if (!parts.specified) {
        streamWrite(stream, message(Msg::unspecified));
        return false;
    }
    for (int k = 0; k < parts.count; ++k) {
        if (k > 0) streamPrintf(stream, " %s ", message(Msg::andWord));
        streamWrite(stream, parts.parts[k]);
    }
    return true;
}
