// The settings of a screen that are toggles or one short answer: calendar,
// graph type, title, wave factor, and the program-wide date format. A
// setting the graph depends on brings a drawn graph up to date at once.
#include <cstdio>

#include "calendar/strings.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "display/panel.h"
#include "display/year_lengths.h"
#include "entry/dialog_parts.h"
#include "entry/entry.h"
#include "entry/entry_rules.h"
#include "model/messages.h"
#include "model/screen_graph.h"
#include "model/state.h"
#include "wave/wave.h"

namespace {

constexpr int titleLength = panelColumn - 1;  // 56
static_assert(titleLength < static_cast<int>(sizeof Screen::title));

void waveFactorRangeError() {
    char text[textColumns + 1];
    std::snprintf(text, sizeof text, message(Msg::waveFactorRange), waveFactorLowest, waveFactorHighest);
    statusError(text);
}

// The new wave factor the user asks for, or 0 when the dialog ends without
// one (Enter, or the range message shown).
int askWaveFactor(int factor) {
    clearRow(statusRow);
    putText(message(Msg::waveFactorQuestion));
    putText(message(Msg::waveFactorChoices));
    const int16_t keys[] = {'I', 'D', key::enter, '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    const int16_t answer = askKey(keys);
    if (answer == key::enter) return 0;
    if ((answer == 'I' && factor >= waveFactorHighest) || (answer == 'D' && factor <= waveFactorLowest)) {
        waveFactorRangeError();
        return 0;
    }
    if (answer == 'I' || answer == 'D') {
        putChar(static_cast<char>(answer));
        return answer == 'I' ? factor + 1 : factor - 1;
    }

    // Digits are drawn in yellow and leave the cursor where it is: the
    // second one is put one column further right.
    putCharAttr(static_cast<uint8_t>(answer), valueColour, 1);
    int value = answer - '0';
    const int16_t digits[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', key::enter};
    const int16_t second = askKey(digits);
    if (second != key::enter) {
        const auto [column, row] = getCursor();
        setCursor(column + 1, row);
        putCharAttr(static_cast<uint8_t>(second), valueColour, 1);
        value = value * 10 + (second - '0');
    }
    if (value < waveFactorLowest || value > waveFactorHighest) {
        waveFactorRangeError();
        return 0;
    }
    return value;
}

}  // namespace

Redraw toggleCalendar() {
    Screen& screen = currentRecord();
    if (calendarSwitchRefused(screen)) {
        statusErrorPleasePress(message(Msg::timespanIsTooLong));
        return redrawNothing;
    }
    // Only the dates' names change: the graph stays, its tick labels named
    // in the other calendar.
    const bool graphed = graphIsCurrent(screen);
    switchCalendar(screen);
    setYearLengths(program.slots.currentScreen);
    if (graphed) {
        formatAllTickLabels(screen.graph, screen.calendar);
        drawAllTickLabels(screen.graph);
    }
    return redrawPanelOnly;
}

Redraw enterTitle() {
    Screen& screen = currentRecord();
    screen.titleIsDefault = 0;
    clearRow(statusRow);
    putText(message(Msg::enterNewTitle));
    char text[titleLength + 1];
    editLine(text, titleLength);
    trimTrailingBlanks(text);
    if (text[0] == '\0') {
        std::snprintf(text, sizeof text, "%s", defaultTitle());
        screen.titleIsDefault = 1;
    }
    std::snprintf(screen.title, sizeof screen.title, "%s", text);
    return redrawPanelOnly;
}

Redraw changeWaveFactor() {
    Screen& screen = currentRecord();
    const int factor = screen.waveFactor;
    const int chosen = askWaveFactor(factor);
    if (chosen == 0 || chosen == factor) return redrawNothing;
    const bool graphed = graphIsCurrent(screen);
    screen.waveFactor = static_cast<uint16_t>(chosen);
    fillPowers(program.powersTable.powers[program.slots.currentScreen], chosen);
    Redraw redraw = redrawPanelOnly;
    if (graphed) redraw |= resampleGraphErasingOldCurve();
    else program.work.drawnCurve = screen;
    return redraw;
}

Redraw toggleGraphType() {
    Screen& screen = currentRecord();
    const bool graphed = graphIsCurrent(screen);
    screen.graphType = screen.graphType == 0 ? 1 : 0;
    // The data table's wave values take the form of the graph type: without
    // a graph too, the panel is drawn again so that none of the old form stays.
    Redraw redraw = redrawPanelOnly;
    if (graphed) {
        clearRow(statusRow);
        printText(message(Msg::nowCalculating),
                  message(screen.graphType == 1 ? Msg::upwardTrending : Msg::downwardTrending));
        redraw |= resampleGraphErasingOldCurve();
        clearRow(statusRow);
    }
    drawPanelValues(screen);
    return redraw;
}

Redraw toggleDateFormat() {
    Settings& settings = program.settings;
    settings.dateFormat = settings.dateFormat == 'A' ? 'E' : 'A';
    setDateSeparators(settings.dateFormat);
    return redrawPanelOnly;
}
