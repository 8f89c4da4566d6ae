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

void zeroYearError() {
    statusError(message(Msg::yearOutOfRange));
    clearRow(statusRow);
}

// The number-set question after a preset: the set that belongs with it.
void offerPresetNumberSet(int preset) {
    ScreenRecord& screen = currentRecord();
    const int16_t set = preset == 1 ? 2 : 3;
    if (screen.numberSet == set) return;
    clearRow(statusRow);
    putText(message(preset == 1 ? Msg::useQuorina : Msg::useBelmaro));
    if (askYesNo(0) == 'Y') screen.numberSet = set;
}

// Stores the zero date and brings an existing graph up to date: the start
// and end dates do not depend on it, the values do.
void storeZeroDate(const DateRecord& date, int preset) {
    ScreenRecord& screen = currentRecord();
    screen.zeroDate = date;
    if (preset != 0) offerPresetNumberSet(preset);
    if (screen.graphDrawn == 1) resampleGraph();
    program.columns.columnValuesCurrent = false;
    program.run.redrawPanel = true;
}

// The presets line of a Gregorian screen: 0 for "another date", -1 to end.
int askZeroDatePreset() {
    clearRow(statusRow);
    putText(message(Msg::zeroDateHeading));
    printText(message(program.settings.dateFormat == 'A' ? Msg::zeroDatePresetsUS : Msg::zeroDatePresetsUK),
              message(Msg::anotherDate));
    const int16_t keys[] = {'1', '2', '3', key::enter, key::escape};
    setAllowedKeys(keys, 5);
    const int16_t answer = askKey();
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
    dayNumberFromDate(date, 'G');
    return date;
}

void storeTarget(const DateRecord& target) {
    ScreenRecord& screen = currentRecord();
    if (screen.graphDrawn == 1) clearGraphArea();
    screen.targetDate = target;
    finishDateChange();
}

}  // namespace

void enterZeroDate() {
    program.run.redrawPanel = true;
    const char calendar = currentRecord().calendar;
    if (calendar == 'G') {
        const int preset = askZeroDatePreset();
        if (preset < 0) return;
        if (preset > 0) {
            storeZeroDate(presetDate(preset), preset);
            return;
        }
    }

    clearRow(statusRow);
    putText(message(Msg::zeroDateHeading));
    TypedDate typed;
    writeFirstPrompt();
    if (readDayOrMonth(firstField(typed.date), false) == FieldResult::empty) return;
    if (!readRestOfDate(typed, true)) return;
    DateRecord& date = typed.date;
    if (!zeroYearInRange(date.year)) return zeroYearError();
    dayNumberFromDate(date, calendar);
    if (date.valid != 1) {
        showInvalidDate(date);
        clearRow(statusRow);
        return;
    }

    clearRow(statusRow);
    keepIntegerChars(typed.plusDays);
    if (typed.plusDays[0] != '\0') {
        // Any shift a 32-bit number can hold takes the year out of range
        // only by far; beyond it, the text means no number of days at all.
        const Int32Reading shift = readInt32(typed.plusDays);
        if (!shift.inRange) return zeroYearError();
        date.dayNumber += shift.value;
        dateFromDayNumber(date, calendar);
    }
    char text[textColumns + 1 + numberTextCapacity];
    putText(dateText(text, message(Msg::zeroDateLabel), date, program.settings));
    if (!zeroYearInRange(date.year)) return zeroYearError();
    storeZeroDate(date, 0);
}

void enterTargetDate() {
    clearRow(statusRow);
    putText(message(Msg::targetAsDateOrDays));
    putText(message(Msg::choicesDN));
    const int16_t keys[] = {'D', 'N', key::enter};
    setAllowedKeys(keys, 3);
    const int16_t answer = askKey();
    if (answer == 'D') enterTargetAsDate();
    else if (answer == 'N') enterTargetAsDays();
}

void enterTargetAsDate() {
    const ScreenRecord& screen = currentRecord();
    clearRow(statusRow);
    putText(message(Msg::targetDateHeading));
    TypedDate typed;
    writeFirstPrompt();
    const FieldResult first = readDayOrMonth(firstField(typed.date), true);
    if (first == FieldResult::empty) return;
    if (first == FieldResult::zero) return storeTarget(screen.zeroDate);
    if (!readRestOfDate(typed, false)) return;

    DateRecord& date = typed.date;
    if (date.year < targetYearEarliest) return statusError(message(Msg::yearTooEarly));
    dayNumberFromDate(date, screen.calendar);
    if (date.valid != 1) return showInvalidDate(date);
    storeTarget(date);
}

void enterTargetAsDays() {
    const ScreenRecord& screen = currentRecord();
    if (screen.zeroDate.valid != 1) {
        clearRow(statusRow);
        putText(message(Msg::specifyZeroDateFirst));
        waitAnyKey();
        return;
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
    program.run.redrawPanel = true;
    if (text[0] == '\0') return;

    const bool startsRight = (text[0] >= '0' && text[0] <= '9') || text[0] == '.';
    if (!startsRight || !days.finite || days.value < 0) return statusError(message(Msg::invalidInputPressAKey));

    const DateRecord target = dateBeforeZero(screen.zeroDate, days.value, screen.calendar);
    if (!(target.year >= targetYearEarliest)) {
        char tooEarly[textColumns + 1 + numberTextCapacity];
        dateText(tooEarly, "", target, program.settings);
        std::strncat(tooEarly, message(Msg::isTooEarly), sizeof tooEarly - std::strlen(tooEarly) - 1);
        return statusError(tooEarly);
    }
    storeTarget(target);
}
