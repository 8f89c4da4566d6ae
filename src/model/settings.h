// Program-wide settings and run-time values, the settings a fresh start has,
// and the texts derived from them.
#pragma once

#include <cstdint>

#include "model/layout.h"
#include "model/records.h"

// The build gives the version (CMakeLists.txt): "1.23", and its digits "123".
#if !defined(VANTORIL_VERSION) || !defined(VANTORIL_VERSION_DIGITS)
#error "VANTORIL_VERSION and VANTORIL_VERSION_DIGITS come from the build"
#endif

inline constexpr double gregorianDaysPerYear = 365.2425;

// Settings: set at start-up, some replaced from the loaded screen set. The
// defaults are what a fresh start has; the zero date is also what a screen
// set without a real one in its header falls back to.
struct Settings {
    char dateFormat = 'E';                // 'A' U.S. month/day/year, 'E' U.K. day.month.year
    char dateSeparator[2] = ".";          // "/" for 'A', "." otherwise (setDateSeparators)
    char timeSeparator[2] = ":";
    char decimalPoint[2] = ".";
    char thousandsSeparator[2] = ",";
    char cycleNameStyle = 'A';            // stored in the screen-set file
    Calendar defaultCalendar = Calendar::gregorian;  // of the default zero date
    int16_t defaultZeroYear = 2055;
    int16_t defaultZeroMonth = 7;
    int16_t defaultZeroDay = 16;
    double startTimespan = 15.0;          // screen 12's timespan at start-up, days
    double zoomFactor = 1.25;             // default approach and recession factor
    char lastSetFile[20] = "LASTR" VANTORIL_VERSION_DIGITS ".SCR";
    char versionText[8] = VANTORIL_VERSION;
};

inline constexpr Settings defaultSettings{};

// Run-time values of the main loop and the commands.
struct RunTime {
    double daysPerYear = gregorianDaysPerYear;  // of the current screen's calendar (setYearLengths)
    double daysPerMonth = gregorianDaysPerYear / 12;
    int16_t savedVideoMode = 0;       // found at start, restored at exit
    int16_t savedCursorStart = 0;
    int16_t savedCursorEnd = 0;
    // The screen-set file last loaded or saved with the L command ("": none
    // yet); a listing may not be written over it.
    char setFileInUse[40] = "";       // as named on the disk (UTF-8, up to 3 bytes a typed character)
};

// [SECTION] Settings at start-up (settings.cpp)
// The settings of a fresh start.
void initSettings();
// "/" between the date's numbers for the U.S. format 'A', "." otherwise;
// ":" in the time of day.
void setDateSeparators(char format);
// The title of a screen that has none of its own: the program's name and
// version. The text stays valid until the next call.
const char* defaultTitle();
