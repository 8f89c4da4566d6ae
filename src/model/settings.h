// Program-wide settings and run-time values, the settings a fresh start has,
// and the texts derived from them.
#pragma once

#include <cstdint>

#include "model/layout.h"

// Settings: set at start-up, some replaced from the loaded screen set.
struct Settings {
    char dateFormat;                  // 'A' U.S. month/day/year, 'E' U.K. day.month.year
    char dateSeparator[2];            // "/" for 'A', "." otherwise (setDateSeparators)
    char timeSeparator[2];
    char decimalPoint[2];
    char thousandsSeparator[2];
    char cycleNameStyle;              // stored in the screen-set file
    char defaultCalendar;             // calendar of the default zero date
    int16_t defaultZeroYear;
    int16_t defaultZeroMonth;
    int16_t defaultZeroDay;
    double startTimespan;             // screen 12's timespan at start-up, days
    double zoomFactor;                // default approach and recession factor
    char lastSetFile[20];             // "LASTR" + version without points + ".SCR"
    char versionText[8];
};

// What a fresh start has; the zero date is also what a screen set without a
// real one in its header falls back to.
inline constexpr Settings defaultSettings = {
    .dateFormat = 'E',
    .dateSeparator = ".",
    .timeSeparator = ":",
    .decimalPoint = ".",
    .thousandsSeparator = ",",
    .cycleNameStyle = 'A',
    .defaultCalendar = 'G',
    .defaultZeroYear = 2055,
    .defaultZeroMonth = 7,
    .defaultZeroDay = 16,
    .startTimespan = 15.0,
    .zoomFactor = 1.25,
    .lastSetFile = "LASTR123.SCR",
    .versionText = "1.23",
};

// Run-time values of the main loop and the commands. All zero after a reset
// but the year lengths, which are the Gregorian ones until setYearLengths.
struct RunTime {
    double daysPerYear;               // of the current screen's calendar (setYearLengths)
    double daysPerMonth;
    int16_t savedVideoMode;           // found at start, restored at exit
    int16_t savedCursorStart;
    int16_t savedCursorEnd;
    // Header bytes 4 to 8 of the screen set read at start-up.
    int16_t loadedZeroDay;
    int16_t loadedZeroMonth;
    int16_t loadedZeroYear;
    char loadedZeroCalendar;
    // The screen-set file last loaded or saved with the L command ("": none
    // yet); a listing may not be written over it.
    char setFileInUse[40];            // as named on the disk (UTF-8, up to 3 bytes a typed character)
    // The last time of day read by timeOfDay.
    int16_t clockHour;
    int16_t clockMinute;
    int16_t clockSecond;
    int16_t clockHundredths;
};

inline constexpr double gregorianDaysPerYear = 365.2425;

// [SECTION] Settings at start-up (settings.cpp)
// The settings of a fresh start, with the name of the last screen set's
// file made from the version.
void initSettings();
// "/" between the date's numbers for the U.S. format 'A', "." otherwise;
// ":" in the time of day.
void setDateSeparators(char format);
// The title of a screen that has none of its own: the program's name and
// version. The text stays valid until the next call.
const char* defaultTitle();
