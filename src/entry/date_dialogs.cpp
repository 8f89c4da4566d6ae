// The zero date and the target date. A date is typed field by field in the
// order of the date format (day, month, year or month, day, year); every
// date typed is completed with 06:00. The zero date's year may carry
// "+days", a whole number of days added after the date is read. Nothing is
// stored before the date has passed all of its checks.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "calendar/day_numbers.h"
#include "calendar/strings.h"
#include "calendar/text.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "entry/dialog_parts.h"
#include "entry/entry.h"
#include "entry/entry_rules.h"
#include "entry/typed_numbers.h"
#include "model/messages.h"
#include "model/state.h"

namespace {

constexpr int dayMonthLength = 2;
constexpr int yearLength = 14;
constexpr int daysBeforeZeroLength = 17;

// A date as typed: its fields, and for the zero date the "+days" part.
struct TypedDate {
    DateRecord date{};
    char plusDays[yearLength + 1] = "";
};

enum class FieldResult { read, empty, zero };

// One day or month field: blanks removed; empty ends the dialog.
FieldResult readDayOrMonth(int16_t& field, bool zeroEndsIt) {
    char text[dayMonthLength + 1];
    editLine(text, dayMonthLength);
    removeBlanks(text);
    if (text[0] == '\0') return FieldResult::empty;
    if (zeroEndsIt && std::strcmp(text, "0") == 0) return FieldResult::zero;
    field = static_cast<int16_t>(readWholeNumber(text));
    return FieldResult::read;
}

int16_t& firstField(DateRecord& date) { return program.settings.dateFormat == 'A' ? date.month : date.day; }
int16_t& secondField(DateRecord& date) { return program.settings.dateFormat == 'A' ? date.day : date.month; }

// The second field and the year, after the first. false: a field was left
// empty. withPlusDays splits the year at its first "+".
bool readRestOfDate(TypedDate& typed, bool withPlusDays) {
    const bool us = program.settings.dateFormat == 'A';
    putText(message(us ? Msg::dayFieldAfter : Msg::monthFieldAfter));
    if (readDayOrMonth(secondField(typed.date), false) == FieldResult::empty) return false;

    putText(message(Msg::yearFieldAfter));
    char year[yearLength + 1];
    editLine(year, yearLength);
    if (withPlusDays) {
        if (char* plus = std::strchr(year, '+')) {
            std::snprintf(typed.plusDays, sizeof typed.plusDays, "%s", plus);
            *plus = '\0';
        }
    }
    keepIntegerChars(year);
    if (year[0] == '\0') return false;
    // Digits and one minus sign, at most 14: always a finite whole number.
    typed.date.year = std::floor(readDecimal(year).value);
    typed.date.hour = 6;
    typed.date.minute = 0;
    return true;
}

void writeFirstPrompt() { putText(message(program.settings.dateFormat == 'A' ? Msg::monthField : Msg::dayField)); }

void showInvalidDate(const DateRecord& date) {
    char text[textColumns + 1 + numberTextCapacity];
    dateText(text, "", date, program.settings);
    std::strncat(text, message(Msg::isInvalid), sizeof text - std::strlen(text) - 1);
    statusError(text);
}

// Ends the zero date dialog without a change.
Redraw zeroYearError() {
    statusError(message(Msg::yearOutOfRange));
    clearRow(statusRow);
    return redrawNothing;
}

// The number-set question after a preset: the set that belongs with it.
void offerPresetNumberSet(int preset) {
    Screen& screen = currentRecord();
    const int16_t set = preset == 1 ? 2 : 3;
    if (screen.numberSet == set) return;
    clearRow(statusRow);
    putText(message(preset == 1 ? Msg::useQuorina : Msg::useBelmaro));
    if (askYesNo(0) == 'Y') screen.numberSet = set;
}

// Stores the zero date and brings an existing graph up to date: the start
// and end dates do not depend on it, the values do.
Redraw storeZeroDate(const DateRecord& date, int preset) {
    Screen& screen = currentRecord();
    screen.zeroDate = date;
    if (preset != 0) offerPresetNumberSet(preset);
    Redraw redraw = redrawNothing;
    if (screen.graph.drawn) redraw = resampleGraph();
    program.columnValuesCurrent = false;
    return redraw;
}

// The presets line of a Gregorian screen: 0 for "another date", -1 to end.
int askZeroDatePreset() {
    clearRow(statusRow);
    putText(message(Msg::zeroDateHeading));
    printText(message(program.settings.dateFormat == 'A' ? Msg::zeroDatePresetsUS : Msg::zeroDatePresetsUK),
              message(Msg::anotherDate));
    const int16_t keys[] = {'1', '2', '3', key::enter, key::escape};
    const int16_t answer = askKey(keys);
    if (answer == '1') return 1;
    if (answer == '2') return 2;
    if (answer == '3') return 0;
    clearRow(statusRow);
    return -1;
}

DateRecord presetDate(int preset) {
    DateRecord date{};
    date.year = preset == 1 ? 2012 : 2055;
    date.month = static_cast<int16_t>(preset == 1 ? 12 : 7);
    date.day = static_cast<int16_t>(preset == 1 ? 21 : 16);
    date.hour = 6;
    date.minute = 0;
    date = dayNumberFromDate(date, Calendar::gregorian);
    return date;
}

Redraw storeTarget(const DateRecord& target) {
    Screen& screen = currentRecord();
    if (screen.graph.drawn) clearGraphArea();
    screen.targetDate = target;
    return finishDateChange();
}

// The zero date dialog proper; what it stores brings its own redraw.
Redraw askZeroDate() {
    const Calendar calendar = currentRecord().calendar;
    if (calendar == Calendar::gregorian) {
        const int preset = askZeroDatePreset();
        if (preset < 0) return redrawNothing;
        if (preset > 0) return storeZeroDate(presetDate(preset), preset);
    }

    clearRow(statusRow);
    putText(message(Msg::zeroDateHeading));
    TypedDate typed;
    writeFirstPrompt();
    if (readDayOrMonth(firstField(typed.date), false) == FieldResult::empty) return redrawNothing;
    if (!readRestOfDate(typed, true)) return redrawNothing;
    DateRecord& date = typed.date;
    if (!zeroYearInRange(date.year)) return zeroYearError();
    date = dayNumberFromDate(date, calendar);
    if (date.valid != 1) {
        showInvalidDate(date);
        clearRow(statusRow);
        return redrawNothing;
    }

    clearRow(statusRow);
    keepIntegerChars(typed.plusDays);
    if (typed.plusDays[0] != '\0') {
        // Any shift a 32-bit number can hold takes the year out of range
        // only by far; beyond it, the text means no number of days at all.
        const Int32Reading shift = readInt32(typed.plusDays);
        if (!shift.inRange) return zeroYearError();
        date.dayNumber += shift.value;
        date = dateFromDayNumber(date.dayNumber, calendar);
    }
    char text[textColumns + 1 + numberTextCapacity];
    putText(dateText(text, message(Msg::zeroDateLabel), date, program.settings));
    if (!zeroYearInRange(date.year)) return zeroYearError();
    return storeZeroDate(date, 0);
}

}  // namespace

Redraw enterZeroDate() {
    // The panel is drawn again on every way out of the dialog.
    return redrawPanelOnly | askZeroDate();
}

Redraw enterTargetDate() {
    clearRow(statusRow);
    putText(message(Msg::targetAsDateOrDays));
    putText(message(Msg::choicesDN));
    const int16_t keys[] = {'D', 'N', key::enter};
    const int16_t answer = askKey(keys);
    if (answer == 'D') return enterTargetAsDate();
    if (answer == 'N') return enterTargetAsDays();
    return redrawNothing;
}

Redraw enterTargetAsDate() {
    const Screen& screen = currentRecord();
    clearRow(statusRow);
    putText(message(Msg::targetDateHeading));
    TypedDate typed;
    writeFirstPrompt();
    const FieldResult first = readDayOrMonth(firstField(typed.date), true);
    if (first == FieldResult::empty) return redrawNothing;
    if (first == FieldResult::zero) return storeTarget(screen.zeroDate);
    if (!readRestOfDate(typed, false)) return redrawNothing;

    DateRecord& date = typed.date;
    if (date.year < targetYearEarliest) {
        statusError(message(Msg::yearTooEarly));
        return redrawNothing;
    }
    date = dayNumberFromDate(date, screen.calendar);
    if (date.valid != 1) {
        showInvalidDate(date);
        return redrawNothing;
    }
    return storeTarget(date);
}

Redraw enterTargetAsDays() {
    const Screen& screen = currentRecord();
    if (screen.zeroDate.valid != 1) {
        clearRow(statusRow);
        putText(message(Msg::specifyZeroDateFirst));
        waitAnyKey();
        return redrawNothing;
    }
    clearTwoRows(statusRow);
    putText(message(Msg::targetAsDaysHeading));
    setCursor(0, statusRow + 1);
    putText(message(Msg::howManyDays));
    char text[daysBeforeZeroLength + 1];
    editLine(text, daysBeforeZeroLength);
    trimTrailingBlanks(text);
    removeChar(text, ',');
    const DecimalReading days = readDecimal(text);
    clearTwoRows(statusRow);
    // The prompt's second line covered the first row of the data table and
    // of the timespan block: the panel is drawn again on every way out.
    if (text[0] == '\0') return redrawPanelOnly;

    const bool startsRight = (text[0] >= '0' && text[0] <= '9') || text[0] == '.';
    if (!startsRight || !days.finite || days.value < 0) {
        statusError(message(Msg::invalidInputPressAKey));
        return redrawPanelOnly;
    }

    const DateRecord target = dateBeforeZero(screen.zeroDate, days.value, screen.calendar);
    if (!(target.year >= targetYearEarliest)) {
        char tooEarly[textColumns + 1 + numberTextCapacity];
        dateText(tooEarly, "", target, program.settings);
        std::strncat(tooEarly, message(Msg::isTooEarly), sizeof tooEarly - std::strlen(tooEarly) - 1);
        statusError(tooEarly);
        return redrawPanelOnly;
    }
    return redrawPanelOnly | storeTarget(target);
}
