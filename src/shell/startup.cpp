// Start-up and shutdown, and the defaults every screen starts from.
//
// Start-up: record and clear the display, hide the cursor, show the
// information screen and wait for a key, set up the settings and the twelve
// default screens, restore the last screen set (or build the demonstration
// screens), repair what the file may have left out of range, and run the main
// loop. Shutdown: the information screen again, the screen set saved to the
// same file, the display and cursor restored.
#include <cstdio>
#include <cstring>

#include "calendar/day_numbers.h"
#include "console/console.h"
#include "console/prompts.h"
#include "output/information.h"
#include "output/printer_mode.h"
#include "screens/screen_set_file.h"
#include "shell/shell.h"
#include "model/state.h"
#include "wave/wave.h"

namespace {

constexpr char kProductName[] = "Vantoril";
constexpr int kPromptRow = 23;
constexpr int kPromptColour = 14;

void copyTitle(ScreenRecord& screen, const char* text) {
    std::snprintf(screen.title, sizeof screen.title, "%s", text);
}

// Steps 9 to 16: bring a freshly restored set in line with this run.
void repairRestoredSet() {
    Settings& settings = program.settings;
    RunTime& run = program.run;
    for (int slot = 1; slot <= screenCount; ++slot) {
        screenSlot(slot).graphDrawn = 0;
        screenSlot(slot).commandCount = 0;
    }
    setDateSeparators(settings.dateFormat);

    ScreenRecord& present = screenSlot(12);
    copyTitle(present, defaultTitle());
    present.graphType = 0;

    // The zero date stored in the file's header becomes the default zero date
    // when it is a real date; otherwise the built-in one stays.
    if (run.loadedZeroCalendar != 'J' && run.loadedZeroCalendar != 'G') run.loadedZeroCalendar = 'G';
    DateRecord loaded{};
    loaded.year = run.loadedZeroYear;
    loaded.month = run.loadedZeroMonth;
    loaded.day = run.loadedZeroDay;
    loaded.hour = 6;
    loaded.minute = 0;
    dayNumberFromDate(loaded, run.loadedZeroCalendar);
    settings.defaultCalendar = run.loadedZeroCalendar;
    if (loaded.valid) {
        settings.defaultZeroYear = run.loadedZeroYear;
        settings.defaultZeroMonth = run.loadedZeroMonth;
        settings.defaultZeroDay = run.loadedZeroDay;
    } else {
        settings.defaultZeroYear = 2055;
        settings.defaultZeroMonth = 7;
        settings.defaultZeroDay = 16;
    }
    applyDefaultZeroDate(12);

    setPrinterTextMode();
    setNumLock(false);

    for (int slot = 1; slot <= screenCount; ++slot) {
        ScreenRecord& screen = screenSlot(slot);
        if (screen.waveFactor < 24 || screen.waveFactor > 68) screen.waveFactor = 64;
        fillPowers(program.powersTable.powers[slot], screen.waveFactor);
    }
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
    putCentredInColour("Press a key to continue ...", kPromptRow, kPromptColour);
    readKey();

    initLayout();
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
        const char* closing = result == screenCount ? "Press a key ..." : "Error when saving data.";
        putCentredInColour(closing, kPromptRow, kPromptColour);
    } else {
        putCentredInColour("Press a key ...", kPromptRow, kPromptColour);
    }
    try {
        waitAnyKey();
    } catch (const QuitRequested&) {
        // Told to stop while the closing message waits: the set is saved.
    }
    setVideoMode(program.run.savedVideoMode);
    setCursorShape(program.run.savedCursorStart, program.run.savedCursorEnd);
}

}  // namespace

void initLayout() {
    // The layout values are constants (shell/layout.h); nothing to compute
    // at run time.
}

void setDateSeparators(char format) {
    Settings& settings = program.settings;
    std::snprintf(settings.dateSeparator, sizeof settings.dateSeparator, "%s", format == 'A' ? "/" : ".");
    std::snprintf(settings.timeSeparator, sizeof settings.timeSeparator, "%s", ":");
}

void initSettings() {
    program.settings = Settings{};
    setDateSeparators(program.settings.dateFormat);
    // "LASTR", the version with its points removed, ".SCR".
    char version[sizeof program.settings.versionText] = {};
    int length = 0;
    for (const char* c = program.settings.versionText; *c; ++c)
        if (*c != '.') version[length++] = *c;
    std::snprintf(program.settings.lastSetFile, sizeof program.settings.lastSetFile, "LASTR%s.SCR", version);
}

const char* defaultTitle() {
    static char title[sizeof ScreenRecord::title];
    std::snprintf(title, sizeof title, "%s, V%s", kProductName, program.settings.versionText);
    return title;
}

void applyDefaultZeroDate(int slot) {
    const Settings& settings = program.settings;
    ScreenRecord& screen = screenSlot(slot);
    screen.calendar = settings.defaultCalendar;
    screen.zeroDate.year = settings.defaultZeroYear;
    screen.zeroDate.month = settings.defaultZeroMonth;
    screen.zeroDate.day = settings.defaultZeroDay;
    screen.zeroDate.hour = 6;
    screen.zeroDate.minute = 0;
    dayNumberFromDate(screen.zeroDate, screen.calendar);
}

void resetScreen(int slot) {
    applyDefaultZeroDate(slot);
    ScreenRecord& screen = screenSlot(slot);
    screen.targetDate.valid = 0;
    screen.startDate.valid = 0;
    screen.endDate.valid = 0;
    screen.timespan = -1.0;
    screen.targetColumn = graphWidth / 2;
    screen.graphDrawn = 0;
    screen.waveFactor = 64;
    screen.graphType = 0;
    screen.numberSet = 3;
    screen.commandCount = 0;
    screen.titleIsDefault = 1;
    copyTitle(screen, defaultTitle());
    fillPowers(program.powersTable.powers[slot], screen.waveFactor);
}

int runVantoril(Host& host) {
    attachHost(&host);
    // Until the last screen set is in place, a request to stop from outside
    // must not save the default screens over it.
    bool screensInPlace = false;
    try {
        startUp();
        loadStartUpScreenSet();
        repairRestoredSet();
        screensInPlace = true;
        mainLoop();
    } catch (const QuitRequested&) {
        consoleState.quitRequested = true;
    }
    shutDown(screensInPlace);
    return 0;
}
