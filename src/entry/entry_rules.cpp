/*
 * Turns typed timespan answers into days and moves dates between calendars, keeping the day number
 * fixed and deriving the calendar fields from it.
 */
#include "entry/entry_rules.h"

#include "calendar/day_numbers.h"
#include "model/layout.h"

TimespanResult combineTimespan(const TimespanAnswers& answers, double daysPerYear, double daysPerMonth) {
    if (answers.answered == 0) return {TimespanVerdict::nothingTyped, -1.0};
    if (answers.invalidPart) {
        // Years are compared again only to pick the verdict: 8000000000 gives yearsTooLarge, while
        // a negative or not-a-number value gives invalidInput.
        return {answers.years > timespanYearsLimit ? TimespanVerdict::yearsTooLarge : TimespanVerdict::invalidInput,
                -1.0};
    }
    double s = answers.minutes / 1440.0;
    s += answers.hours / 24.0;
    s += answers.years * daysPerYear;
    s += answers.months * daysPerMonth;
    s += answers.days;
    // Written so that a total that is not a number fails the first check.
    if (!(s >= minTimespan)) return {TimespanVerdict::tooShort, -1.0};
    if (!(s / daysPerYear <= timespanYearsLimit)) return {TimespanVerdict::tooLong, -1.0};
    return {TimespanVerdict::accepted, s};
}

DateRecord dateBeforeZero(const DateRecord& zeroDate, double days, Calendar calendar) {
    DateRecord date = dateFromDayNumber(zeroDate.dayNumber - days, calendar);
    return date;
}

bool calendarSwitchRefused(const ScreenInputs& screen) {
    // Gregorian years are shorter, so the same days make more of them: 7000010000 Julian years of
    // 365.25 days are 2556753652500 days, above this limit.
    return screen.calendar == Calendar::julian && screen.timespan > gregorianTimespanLimitDays;
}

Calendar otherCalendar(Calendar calendar) {
    return calendar == Calendar::gregorian ? Calendar::julian : Calendar::gregorian;
}

void switchCalendar(Screen& screen) {
    // Must come before the loop, which passes the new calendar to each conversion.
    screen.calendar = otherCalendar(screen.calendar);
    for (DateRecord* date : {&screen.zeroDate, &screen.targetDate, &screen.graph.startDate, &screen.graph.endDate}) {
        if (date->valid == 1) *date = dateFromDayNumber(date->dayNumber, screen.calendar);
    }
}
