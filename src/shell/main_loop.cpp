// The main loop: screen 12 is set to the present moment and graphed, then on
// every pass the display is brought up to date from the redraw flags, the
// current screen is checked for two contradictions in its dates, the command
// keys are offered and the key read is dispatched. The redraw flags are the
// loop's own: each command returns what it leaves to be redrawn.
#include "shell/main_loop.h"

#include "calendar/day_numbers.h"
#include "console/console.h"
#include "console/host.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "display/graph_command.h"
#include "display/panel.h"
#include "display/year_lengths.h"
#include "entry/screen_link.h"
#include "model/messages.h"
#include "model/screen_graph.h"
#include "model/state.h"
#include "screens/screen_ops.h"
#include "shell/dispatch.h"
#include "wave/sampling.h"
#include "wave/wave.h"

namespace {

// The display drawn afresh and screen 12 graphed at the present moment;
// the panel is left to be drawn.
void showPresentMoment() {
    (void)redrawAll();
    program.slots.currentScreen = 12;
    Screen& present = screenSlot(12);
    if (!isKnownCalendar(present.calendar)) present.calendar = Calendar::gregorian;

    const SystemDate today = systemDate();
    const TimeOfDay now = timeOfDay();
    present.targetDate.day = static_cast<int16_t>(today.day);
    present.targetDate.month = static_cast<int16_t>(today.month);
    present.targetDate.year = today.year;
    present.targetDate.hour = static_cast<int16_t>(now.hour);
    present.targetDate.minute = static_cast<int16_t>(now.minute);
    // The clock counts in the Gregorian calendar, whatever the screen shows.
    present.targetDate = dayNumberFromDate(present.targetDate, Calendar::gregorian);

    present.timespan = program.settings.startTimespan;
    present.targetColumn = graphWidth / 2;
    setGraphSpan(present);
    dropGraph(present);
    setYearLengths(12);
    eraseTargetMarker(present);
    graphCommand();
    redrawDataTableForFineUnits();
}

// The display drawn afresh and screen 12 graphed as a link gave it: the
// link's inputs in place of the present moment.
void showLinkedScreen(const Screen& linked) {
    (void)redrawAll();
    program.slots.currentScreen = 12;
    Screen& screen = screenSlot(12);
    screen = linked;
    fillPowers(program.powersTable.powers[12], screen.waveFactor);
    setGraphSpan(screen);
    dropGraph(screen);
    setYearLengths(12);
    eraseTargetMarker(screen);
    graphCommand();
    redrawDataTableForFineUnits();
}

void redrawGraphArea() {
    Screen& screen = currentRecord();
    refreshDefaultTitle(screen);
    drawTitleLine(screen);
    if (graphIsCurrent(screen)) {
        drawXAxisCaption(screen.graph);
        drawAllTickLabels(screen.graph);
        drawYLabels(screen);
        plotGraph(screen);
    } else {
        drawTargetMarker(screen);
    }
    // A graph drawn again from the screen gives up the wave's values: the
    // next command that needs them samples again behind its notice.
    forgetSampledValues();
}

// Clears a screen whose dates cannot be graphed, after telling the user why;
// the panel is drawn at once.
void clearContradiction(const char* text) {
    statusError(text);
    (void)removeScreenAndTarget();
    drawPanel();
}

void checkContradictions() {
    const Screen& screen = currentRecord();
    const bool bothValid = screen.targetDate.valid && screen.zeroDate.valid;
    if (screen.targetColumn <= 1 && bothValid && screen.targetDate.dayNumber == screen.zeroDate.dayNumber)
        clearContradiction(message(Msg::combinationInvalid));
    const Screen& after = currentRecord();
    if (after.targetDate.valid && after.zeroDate.valid && after.targetDate.dayNumber > after.zeroDate.dayNumber)
        clearContradiction(message(Msg::targetDateLaterThanZeroPressAKey));
}

// The key of the next command, read at the main display; the host is told
// where the program waits, also when the wait ends by an exception.
int16_t askCommandKey() {
    char link[screenLinkCapacity];
    (void)writeScreenLink(currentRecord(), link, sizeof link);
    host().screenLink(link);
    struct AtMainDisplay {
        AtMainDisplay() { host().atMainDisplay(true); }
        ~AtMainDisplay() { host().atMainDisplay(false); }
    } atMainDisplay;
    return askKey(commandKeys());
}

}  // namespace

void mainLoop(const Screen* linked) {
    if (linked != nullptr) showLinkedScreen(*linked);
    else showPresentMoment();
    bool redrawPanel = true;   // set from what a command returns, cleared once drawn
    bool redrawGraph = false;
    for (;;) {
        setYearLengths(program.slots.currentScreen);
        if (redrawPanel) {
            drawPanel();
            redrawPanel = false;
        }
        if (redrawGraph) {
            redrawGraphArea();
            redrawGraph = false;
        }
        checkContradictions();
        showSwitchHint();
        const int16_t key = askCommandKey();
        if (!keepsSwitchHint(key)) clearSwitchHint();
        Screen& screen = currentRecord();
        screen.commandCount = static_cast<int16_t>(screen.commandCount + 1);
        const CommandResult result = dispatch(key);
        if (result.endProgram) return;
        redrawPanel = result.redraw.panel;
        redrawGraph = result.redraw.graph;
    }
}
