// The main loop: screen 12 is set to the present moment and graphed, then on
// every pass the display is brought up to date from the redraw flags, the
// current screen is checked for two contradictions in its dates, the command
// keys are offered and the key read is dispatched.
#include <cstdio>

#include "calendar/day_numbers.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "display/graph_command.h"
#include "display/panel.h"
#include "display/year_lengths.h"
#include "screens/screen_ops.h"
#include "model/messages.h"
#include "shell/shell.h"
#include "model/state.h"

namespace {

// Keys that move the target along the graph; they leave the switching hint.
constexpr int16_t kNavigationKeys[] = {
    key::left, key::right, key::ctrlLeft, key::ctrlRight, key::home, key::end, key::plus, key::minus, 0,
};

constexpr int kCommandKeyCount = 43;

void setCommandKeys() {
    int16_t* keys = program.run.allowedKeys;
    int n = 0;
    for (int i = 0; kNavigationKeys[i] != 0; ++i) keys[n++] = kNavigationKeys[i];
    keys[n++] = key::up;
    keys[n++] = key::down;
    keys[n++] = key::pageUp;
    keys[n++] = key::pageDown;
    for (int letter = 0; letter < menuItemCount; ++letter) keys[n++] = static_cast<int16_t>('A' + letter);
    for (int16_t f = key::f1; f <= key::f10; f = static_cast<int16_t>(f + 0x100)) keys[n++] = f;
    keys[n++] = key::f11;
    keys[n++] = key::f12;
    keys[n++] = key::escape;
    keys[n] = 0;
}

void showPresentMoment() {
    redrawAll();
    program.slots.currentScreen = 12;
    ScreenRecord& present = screenSlot(12);
    if (present.calendar != 'G' && present.calendar != 'J') present.calendar = 'G';

    int day = 0, month = 0, year = 0;
    systemDate(day, month, year);
    int hour = 0, minute = 0, second = 0, hundredths = 0;
    timeOfDay(hour, minute, second, hundredths);
    present.targetDate.day = static_cast<int16_t>(day);
    present.targetDate.month = static_cast<int16_t>(month);
    present.targetDate.year = year;
    present.targetDate.hour = static_cast<int16_t>(hour);
    present.targetDate.minute = static_cast<int16_t>(minute);
    // The clock counts in the Gregorian calendar, whatever the screen shows.
    dayNumberFromDate(present.targetDate, 'G');

    present.timespan = program.settings.startTimespan;
    present.targetColumn = graphWidth / 2;
    setGraphSpan(present);
    present.graphDrawn = 0;
    program.columns.columnValuesCurrent = 0;
    program.run.redrawPanel = 1;
    setYearLengths(12);
    drawTargetMarker(0);
    graphCommand();
    redrawDataTableForFineUnits();
    program.run.lastKey = 'A';
    program.run.redrawGraph = 0;
}

void redrawGraphArea() {
    ScreenRecord& screen = currentRecord();
    refreshDefaultTitle(screen);
    drawTitleLine();
    if (screen.graphDrawn == 1) {
        drawXAxisCaption();
        drawAllTickLabels();
        drawYLabels();
        plotGraph(1);
    } else {
        drawTargetMarker(1);
    }
    program.columns.columnValuesCurrent = 0;
    program.run.redrawGraph = 0;
}

// Clears a screen whose dates cannot be graphed, after telling the user why.
void clearContradiction(const char* text) {
    clearRow(statusRow);
    longBeep();
    setCursor(0, statusRow);
    putText(text);
    waitAnyKey();
    removeScreen(0);
    drawPanel();
}

void checkContradictions() {
    const ScreenRecord& screen = currentRecord();
    const bool bothValid = screen.targetDate.valid && screen.zeroDate.valid;
    if (screen.targetColumn <= 1 && bothValid && screen.targetDate.dayNumber == screen.zeroDate.dayNumber)
        clearContradiction("Combination of data is invalid.  Press a key ... ");
    const ScreenRecord& after = currentRecord();
    if (after.targetDate.valid && after.zeroDate.valid && after.targetDate.dayNumber > after.zeroDate.dayNumber)
        clearContradiction("Target date is later than zero date.   Press a key ... ");
}

}  // namespace

void redrawDataTableForFineUnits() {
    // Screen 12's table is drawn again when its graph runs in hours or
    // minutes after the year 999: the first drawing came before the graph's
    // unit was known.
    const ScreenRecord& present = screenSlot(12);
    if (present.endDate.year > 999.0 && present.xAxisUnit > 5) drawDataTable();
}

int findKey(const int16_t* list, int16_t keyCode) {
    for (int i = 0; list[i] != 0; ++i)
        if (list[i] == keyCode) return i;
    return -1;
}

void redrawAll() {
    setVideoMode(textMode);
    setVideoMode(graphicsMode);
    setCursor(0, 0);
    // A title read from a file may lack its zero byte: no more than the
    // field itself is written, or the bytes after it would fill the display.
    char title[sizeof ScreenRecord::title + 1];
    std::snprintf(title, sizeof title, "%.*s", static_cast<int>(sizeof ScreenRecord::title), currentRecord().title);
    putText(title);
    drawMenu();
    drawAxes();
    program.run.redrawPanel = 1;
    program.run.redrawGraph = 1;
}

bool confirmCommand() {
    clearRow(statusRow);
    const int letter = program.run.lastKey - 'A';
    char text[96];
    std::snprintf(text, sizeof text, "\"%s\" %s%s", message(letter), "selected;",
                  " [Enter] = confirm, [Escape] = cancel.");
    putCentred(text, statusRow);
    const int16_t keys[] = {key::enter, key::escape};
    setAllowedKeys(keys, 2);
    const int16_t answer = askKey();
    clearRow(statusRow);
    return answer == key::enter;
}

void mainLoop() {
    showPresentMoment();
    for (;;) {
        setYearLengths(program.slots.currentScreen);
        if (program.run.redrawPanel) drawPanel();
        if (program.run.redrawGraph) redrawGraphArea();
        checkContradictions();
        setCommandKeys();
        showSwitchHint();
        program.run.lastKey = askKey();
        if (findKey(kNavigationKeys, program.run.lastKey) == -1) clearSwitchHint();
        ScreenRecord& screen = currentRecord();
        screen.commandCount = static_cast<int16_t>(screen.commandCount + 1);
        if (dispatch() == 1) return;
    }
}

static_assert(sizeof(RunTime::allowedKeys) / sizeof(int16_t) > kCommandKeyCount);
