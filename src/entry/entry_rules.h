// What the entry dialogs decide, apart from how they ask: the limits of the
// zero date, the target date, the timespan and the wave factor, the
// timespan made of its typed parts, the target placed a number of days
// before the zero date, and a screen's dates shown in the other calendar.
// Pure functions of their arguments; the dialogs show what they return.
#pragma once

#include "model/screen.h"

// [SECTION] Limits
inline constexpr double zeroYearLowest = -998.0;
inline constexpr double zeroYearHighest = 9998.0;
inline constexpr double targetYearEarliest = -7000000000.0;
inline constexpr double timespanYearsLimit = 7000010000.0;
// 7000010000 Gregorian years in days: a Julian screen with a longer
// timespan would break that limit in the Gregorian calendar.
inline constexpr double gregorianTimespanLimitDays = 2556701152425.0;
inline constexpr int waveFactorLowest = 24;
inline constexpr int waveFactorHighest = 68;

inline bool zeroYearInRange(double year) { return year >= zeroYearLowest && year <= zeroYearHighest; }

// [SECTION] Timespan
// The answers of the timespan dialog. A part that is negative or does not
// read as a finite number sets invalidPart; the dialog asks no more then.
struct TimespanAnswers {
    int answered = 0;       // how many of the questions were answered
    double years = 0.0;
    double months = 0.0;
    double days = 0.0;
    int hours = 0;
    int minutes = 0;
    bool invalidPart = false;
};

enum class TimespanVerdict { accepted, nothingTyped, yearsTooLarge, invalidInput, tooShort, tooLong };

struct TimespanResult {
    TimespanVerdict verdict = TimespanVerdict::nothingTyped;
    double days = -1.0;  // the timespan when accepted
};

// Years above the limit are refused as they are typed; the dialog marks
// them with invalidPart too.
inline bool timespanYearsRefused(double years) { return !(years >= 0.0) || years > timespanYearsLimit; }

// The timespan in days: minutes / 1440 + hours / 24 + years x daysPerYear +
// months x daysPerMonth + days, added in this order, within 92 minutes and
// 7000010000 years of daysPerYear days. A total that is not a number is
// refused as too short, so that none can reach a record.
TimespanResult combineTimespan(const TimespanAnswers& answers, double daysPerYear, double daysPerMonth);

// [SECTION] Dates
// The moment days before the zero date, its fields in the calendar; valid.
DateRecord dateBeforeZero(const DateRecord& zeroDate, double days, Calendar calendar);

// [SECTION] Calendar
// A Julian screen whose timespan is beyond the Gregorian limit stays Julian.
bool calendarSwitchRefused(const ScreenInputs& screen);
// The other calendar: 'J' for 'G', 'G' for any other letter.
Calendar otherCalendar(Calendar calendar);
// The screen in the other calendar: every valid one of the zero, target,
// start and end dates keeps its day number and gets the fields of the new
// calendar; dates that are not valid are left as they are.
void switchCalendar(Screen& screen);
