// Start-up and shutdown.
//
// Start-up: record and clear the display, hide the cursor, show the
// information screen and wait for a key, set up the settings and the twelve
// default screens, restore the last screen set (or build the demonstration
// screens), repair what the file may have left out of range, and run the main
// loop. Shutdown: the information screen again, the screen set saved to the
// same file, the display and cursor restored.
#include "shell/shell.h"

#include <cstdio>

#include "calendar/day_numbers.h"
#include "console/console.h"
#include "console/prompts.h"
#include "model/messages.h"
#include "model/state.h"
#include "output/information.h"
#include "screens/screen_defaults.h"
#include "screens/screen_set_file.h"
#include "screens/start_up_set.h"
#include "shell/linked_screen.h"
#include "shell/main_loop.h"

namespace {

constexpr int promptRow = 23;
constexpr int promptColour = 14;

// Brings a freshly restored set in line with this run: no screen has a
// graph or counted commands yet, screen 12 (the present moment) gets the
// default title and the downward-trending graph, the zero date of the file's
// header becomes the default zero date and screen 12's, the wave factors are
// brought into range, and Num Lock is turned off for the arrow keys.
void repairRestoredSet(const SetFileHeader& header) {
    Settings& settings = program.settings;
    for (int slot = 1; slot <= screenCount; ++slot) {
        screenSlot(slot).graph.drawn = false;
        screenSlot(slot).commandCount = 0;
    }

    Screen& present = screenSlot(12);
    std::snprintf(present.title, sizeof present.title, "%s", defaultTitle());
    present.graphType = 0;

    // The zero date stored in the file's header becomes the default zero date
    // when it is a real date; otherwise the built-in one stays.
    const Calendar calendar = header.zeroCalendar == calendarLetter(Calendar::julian) ? Calendar::julian : Calendar::gregorian;
    DateRecord loaded{};
    loaded.year = header.zeroYear;
    loaded.month = header.zeroMonth;
    loaded.day = header.zeroDay;
    loaded.hour = 6;
    loaded.minute = 0;
    loaded = dayNumberFromDate(loaded, calendar);
    settings.defaultCalendar = calendar;
    if (loaded.valid) {
        settings.defaultZeroYear = header.zeroYear;
        settings.defaultZeroMonth = header.zeroMonth;
        settings.defaultZeroDay = header.zeroDay;
    } else {
        settings.defaultZeroYear = defaultSettings.defaultZeroYear;
        settings.defaultZeroMonth = defaultSettings.defaultZeroMonth;
        settings.defaultZeroDay = defaultSettings.defaultZeroDay;
    }
    applyDefaultZeroDate(12);

    // The printer stream always ends a line with carriage return and line
    // feed: the printer needs no mode set here.
    setNumLock(false);
    adoptLoadedSet();
}

void startUp() {
    RunTime& run = program.run;
    run.savedVideoMode = getVideoMode();
    setVideoMode(run.savedVideoMode);

    int cursorStart = 0;
    int cursorEnd = 0;
    getCursorShape(cursorStart, cursorEnd);
    run.savedCursorStart = static_cast<int16_t>(cursorStart);
    run.savedCursorEnd = static_cast<int16_t>(cursorEnd);
    setCursorShape(32, 0);

    showInformation();
    putCentredInColour(message(Msg::pressAKeyToContinue), promptRow, promptColour);
    readKey();

    initSettings();
    for (int slot = 1; slot <= screenCount; ++slot) resetScreen(slot);
}

void shutDown(bool saveScreens) {
    setVideoMode(graphicsMode);
    showInformation();
    if (saveScreens) {
        // Any result short of all twelve records means the set on disk is
        // still the old one: the user is told so, whatever went wrong.
        const int16_t result = writeScreenSet(program.settings.lastSetFile);
        const Msg closing = result == screenCount ? Msg::pressAKey : Msg::errorWhenSavingData;
        putCentredInColour(message(closing), promptRow, promptColour);
    } else {
        putCentredInColour(message(Msg::pressAKey), promptRow, promptColour);
    }
    try {
        waitAnyKey();
    } catch (const QuitRequested&) {
        // Told to stop while the closing message waits: the set is saved.
    }
    setVideoMode(program.run.savedVideoMode);
    setCursorShape(program.run.savedCursorStart, program.run.savedCursorEnd);
}

// While a linked screen visits screen 12, the user's own screen 12, which
// every save of the set keeps.
struct LinkedVisit {
    bool visiting = false;
    Screen usersScreenTwelve{};
};
LinkedVisit linkedVisit;

// The screens saved as the end would save them, while the program goes on.
void saveScreensMeanwhile() {
    if (!screenSetChoice().saveAtExit || exitSaveWouldWriteGivenSet()) return;
    const Screen shown = screenSlot(12);
    if (linkedVisit.visiting) screenSlot(12) = linkedVisit.usersScreenTwelve;
    (void)writeScreenSet(program.settings.lastSetFile);
    screenSlot(12) = shown;
}

}  // namespace

void resetProgram() {
    resetProgramState();
    resetConsole();
}

int runVantoril(Host& host) {
    resetProgram();
    attachHost(&host);
    // Until the last screen set is in place, a request to stop from outside
    // must not save the default screens over it.
    bool screensInPlace = false;
    // A linked screen only visits screen 12: the set saved at the end keeps
    // the user's own, with the default zero date the file's header takes
    // from it.
    const Screen* linked = linkedScreen();
    Screen usersScreenTwelve{};
    try {
        startUp();
        repairRestoredSet(loadStartUpScreenSet());
        usersScreenTwelve = screenSlot(12);
        screensInPlace = true;
        linkedVisit = {linked != nullptr, usersScreenTwelve};
        host.screensSaver(&saveScreensMeanwhile);
        mainLoop(linked);
    } catch (const QuitRequested&) {
        consoleState.quitRequested = true;
    }
    host.screensSaver(nullptr);
    if (linked != nullptr && screensInPlace) screenSlot(12) = usersScreenTwelve;
    // A set given to start from is only read, also when it is the one the
    // end saves to.
    shutDown(screensInPlace && screenSetChoice().saveAtExit && !exitSaveWouldWriteGivenSet());
    return 0;
}
