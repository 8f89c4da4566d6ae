/*
 * Puts screen slots into a usable state, either from the default settings or by repairing what a
 * load left in them. Both ways end by refilling the slot's powers from its wave factor, so that
 * the two agree.
 */
#include "screens/screen_defaults.h"

#include <cstdio>

#include "calendar/day_numbers.h"
#include "model/settings.h"
#include "model/state.h"
#include "wave/wave.h"

void applyDefaultZeroDate(int slot) {
    const Settings& settings = program.settings;
    Screen& screen = screenSlot(slot);
    screen.calendar = settings.defaultCalendar;
    screen.zeroDate.year = settings.defaultZeroYear;
    screen.zeroDate.month = settings.defaultZeroMonth;
    screen.zeroDate.day = settings.defaultZeroDay;
    screen.zeroDate.hour = 6;
    screen.zeroDate.minute = 0;
    // The conversion takes the calendar as well as the date, so both must be set before it.
    screen.zeroDate = dayNumberFromDate(screen.zeroDate, screen.calendar);
}

void resetScreen(int slot) {
    applyDefaultZeroDate(slot);
    Screen& screen = screenSlot(slot);
    screen.targetDate.valid = 0;
    screen.graph.startDate.valid = 0;
    screen.graph.endDate.valid = 0;
    screen.timespan = -1.0;
    screen.targetColumn = graphWidth / 2;
    screen.graph.drawn = false;
    screen.waveFactor = defaultWaveFactor;
    screen.graphType = 0;
    // Counted from zero: 3 is number set 4.
    screen.numberSet = 3;
    screen.commandCount = 0;
    screen.titleIsDefault = 1;
    std::snprintf(screen.title, sizeof screen.title, "%s", defaultTitle());
    fillPowers(program.powersTable.powers[slot], screenSlot(slot).waveFactor);
}

void adoptLoadedSet() {
    setDateSeparators(program.settings.dateFormat);
    for (int slot = 1; slot <= screenCount; ++slot) {
        Screen& screen = screenSlot(slot);
        // Records are taken from the file unchecked, so a factor out of range is replaced here,
        // before the powers are filled from it; the two limits themselves pass.
        if (screen.waveFactor < minWaveFactor || screen.waveFactor > maxWaveFactor) screen.waveFactor = defaultWaveFactor;
        fillPowers(program.powersTable.powers[slot], screenSlot(slot).waveFactor);
    }
}
