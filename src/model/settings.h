// Program-wide settings and run-time values, and the reset of all program
// state to what a fresh start has.
#pragma once

#include <cstdint>

#include "model/layout.h"

// Settings: set at start-up, some replaced from the loaded screen set.
struct Settings {
    char dateFormat = 'E';            // 'A' U.S. month/day/year, 'E' U.K. day.month.year
    char dateSeparator[2] = ".";      // "/" for 'A', "." otherwise (setDateSeparators)
    char timeSeparator[2] = ":";
    char decimalPoint[2] = ".";
    char thousandsSeparator[2] = ",";
    char cycleNameStyle = 'A';        // stored in the screen-set file
    char defaultCalendar = 'G';       // calendar of the default zero date
    int16_t defaultZeroYear = 2055;
    int16_t defaultZeroMonth = 7;
    int16_t defaultZeroDay = 16;
    double startTimespan = 15.0;      // screen 12's timespan at start-up, days
    double zoomFactor = 1.25;         // default approach and recession factor
    char lastSetFile[20] = "LASTR123.SCR";  // "LASTR" + version without points + ".SCR"
    char versionText[8] = "1.23";
};

// Run-time values of the main loop and the commands.
struct RunTime {
    int16_t lastKey = 0;              // key whose command is being carried out
    double daysPerYear = 365.2425;    // of the current screen's calendar (setYearLengths)
    double daysPerMonth = 365.2425 / 12;
    int16_t redrawPanel = 0;          // set by commands, cleared by drawPanel
    int16_t redrawGraph = 0;          // set by commands, cleared by the main loop
    int16_t allowedKeys[50] = {};     // zero-terminated; filled right before askKey
    int16_t savedVideoMode = 0;       // found at start, restored at exit
    int16_t savedCursorStart = 0;
    int16_t savedCursorEnd = 0;
    // Header bytes 4 to 8 of the screen set read at start-up.
    int16_t loadedZeroDay = 0;
    int16_t loadedZeroMonth = 0;
    int16_t loadedZeroYear = 0;
    char loadedZeroCalendar = 0;
    // The screen-set file last loaded or saved with the L command ("": none
    // yet); a listing may not be written over it.
    char setFileInUse[20] = "";
    // The last time of day read by timeOfDay.
    int16_t clockHour = 0;
    int16_t clockMinute = 0;
    int16_t clockSecond = 0;
    int16_t clockHundredths = 0;
};
