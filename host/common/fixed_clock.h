// A clock for runs that give the same result every time (the headless
// driver's --clock, the web page's test build): a fixed start that moves on
// only by the time the program spends in tones and delays.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/host.h"

// Reads [-]YYYY-MM-DDTHH:MM[:SS[.CC]][J]: a year of four to six digits in
// astronomical numbering (year 0 is 1 BC, -0043 is 44 BC), and with the
// suffix J a date of the Julian calendar, given back as the Gregorian
// reading of that moment. False when the text is not a real moment in that
// form.
bool parseClockText(std::string_view text, ClockReading& reading);

// The reading durationHundredths after start (Gregorian calendar).
ClockReading clockAfter(const ClockReading& start, int64_t durationHundredths);
