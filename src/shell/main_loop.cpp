// The main loop: screen 12 is set to the present moment and graphed, then on
// every pass the display is brought up to date from the redraw flags, the
// current screen is checked for two contradictions in its dates, the command
// keys are offered and the key read is dispatched.
#include "shell/main_loop.h"

#include "calendar/day_numbers.h"
#include "console/console.h"
#include "console/host.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "display/graph_command.h"
#include "display/panel.h"
#include "display/year_lengths.h"
#include "model/messages.h"
#include "model/state.h"
#include "screens/screen_ops.h"
#include "shell/dispatch.h"
#include "wave/sampling.h"

namespace {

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
    program.columns.columnValuesCurrent = false;
    program.run.redrawPanel = true;
    setYearLengths(12);
    drawTargetMarker(false);
    graphCommand();
    redrawDataTableForFineUnits();
    program.run.redrawGraph = false;
}

void redrawGraphArea() {
    ScreenRecord& screen = currentRecord();
    refreshDefaultTitle(screen);
    drawTitleLine();
    if (screen.graphDrawn == 1) {
        drawXAxisCaption();
        drawAllTickLabels();
        drawYLabels();
        plotGraph(true);
    } else {
        drawTargetMarker(true);
    }
    program.columns.columnValuesCurrent = false;
    program.run.redrawGraph = false;
}

// Clears a screen whose dates cannot be graphed, after telling the user why.
void clearContradiction(const char* text) {
    statusError(text);
    removeScreen(false);
    drawPanel();
}

void checkContradictions() {
    const ScreenRecord& screen = currentRecord();
    const bool bothValid = screen.targetDate.valid && screen.zeroDate.valid;
    if (screen.targetColumn <= 1 && bothValid && screen.targetDate.dayNumber == screen.zeroDate.dayNumber)
        clearContradiction(message(Msg::combinationInvalid));
    const ScreenRecord& after = currentRecord();
    if (after.targetDate.valid && after.zeroDate.valid && after.targetDate.dayNumber > after.zeroDate.dayNumber)
        clearContradiction(message(Msg::targetDateLaterThanZeroPressAKey));
}

// The key of the next command, read at the main display; the host is told
// where the program waits, also when the wait ends by an exception.
int16_t askCommandKey() {
    struct AtMainDisplay {
        AtMainDisplay() { host().atMainDisplay(true); }
        ~AtMainDisplay() { host().atMainDisplay(false); }
    } atMainDisplay;
    return askKey();
}

}  // namespace

void mainLoop() {
    showPresentMoment();
    for (;;) {
        setYearLengths(program.slots.currentScreen);
        if (program.run.redrawPanel) drawPanel();
        if (program.run.redrawGraph) redrawGraphArea();
        checkContradictions();
        offerCommandKeys();
        showSwitchHint();
        const int16_t key = askCommandKey();
        if (!keepsSwitchHint(key)) clearSwitchHint();
        ScreenRecord& screen = currentRecord();
        screen.commandCount = static_cast<int16_t>(screen.commandCount + 1);
        if (dispatch(key) == AfterCommand::endProgram) return;
    }
}
