// The timespan: years, months, days, hours and minutes asked in this order,
// at most three consecutive units. Once one is answered, the next follow on
// the same row as "plus ..."; before that, each question has the row to
// itself. The years keep only their digits and a minus sign (1.5 reads as
// 15 years); months and days may have fractions.
#include <cstdio>
#include <cstring>

#include "calendar/strings.h"
#include "calendar/text.h"
#include "console/console.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "entry/dialog_parts.h"
#include "entry/entry.h"
#include "entry/entry_rules.h"
#include "entry/typed_numbers.h"
#include "model/messages.h"
#include "model/state.h"

namespace {

constexpr int yearsLength = 13;
constexpr int monthsDaysLength = 9;
constexpr int hoursMinutesLength = 4;

// The question of one unit: "  plus months: " once a unit is answered,
// otherwise "Timespan - " and "Months: " on a cleared row.
void askUnit(const TimespanAnswers& answers, Msg plusPrompt, Msg alonePrompt) {
    if (answers.answered > 0) {
        putText(message(plusPrompt));
        return;
    }
    clearRow(statusRow);
    putText(message(Msg::timespanDash));
    putText(message(alonePrompt));
}

// Months or days: a fraction allowed; counted when typed or after another
// unit. What is negative or no finite number is invalid input.
void readFractionalUnit(TimespanAnswers& answers, double& amount, Msg plusPrompt, Msg alonePrompt) {
    askUnit(answers, plusPrompt, alonePrompt);
    char text[monthsDaysLength + 1];
    editLine(text, monthsDaysLength);
    removeBlanks(text);
    if (text[0] == '\0' && answers.answered == 0) return;
    ++answers.answered;
    const DecimalReading reading = readDecimal(text);
    amount = reading.value;
    if (!reading.finite || reading.value < 0) answers.invalidPart = true;
}

// Hours or minutes: a whole number; an empty answer after another unit
// counts only when countEmpty.
void readWholeUnit(TimespanAnswers& answers, int& amount, Msg plusPrompt, Msg alonePrompt, bool countEmpty) {
    askUnit(answers, plusPrompt, alonePrompt);
    char text[hoursMinutesLength + 1];
    editLine(text, hoursMinutesLength);
    if (text[0] == '\0' && !(countEmpty && answers.answered > 0)) return;
    ++answers.answered;
    amount = readWholeNumber(text);
    if (amount < 0) answers.invalidPart = true;
}

TimespanAnswers askTimespan() {
    TimespanAnswers answers;
    clearRow(statusRow);
    putText(message(Msg::timespanDash));
    putText(message(Msg::yearsField));
    char years[yearsLength + 1];
    editLine(years, yearsLength);
    keepIntegerChars(years);
    if (years[0] != '\0') {
        answers.answered = 1;
        answers.years = readDecimal(years).value;  // digits and a minus: finite
        if (timespanYearsRefused(answers.years)) answers.invalidPart = true;
    }
    if (answers.invalidPart) return answers;
    readFractionalUnit(answers, answers.months, Msg::plusMonthsField, Msg::monthsField);
    if (answers.invalidPart) return answers;
    readFractionalUnit(answers, answers.days, Msg::plusDaysField, Msg::daysField);
    if (answers.invalidPart || answers.answered >= 3) return answers;
    readWholeUnit(answers, answers.hours, Msg::plusHoursField, Msg::hoursField, true);
    if (answers.invalidPart || answers.answered >= 3) return answers;
    readWholeUnit(answers, answers.minutes, Msg::plusMinutesField, Msg::minutesField, false);
    return answers;
}

}  // namespace

Redraw enterTimespan() {
    const TimespanAnswers answers = askTimespan();
    const TimespanResult result = combineTimespan(answers, program.run.daysPerYear, program.run.daysPerMonth);
    char text[textColumns + 1 + numberTextCapacity] = "";
    const char* refusal = nullptr;
    switch (result.verdict) {
    case TimespanVerdict::nothingTyped:
        return redrawNothing;
    case TimespanVerdict::yearsTooLarge:
        yearText(answers.years, text, true, program.settings);
        std::strncat(text, message(Msg::yearsTooLargeTimespan), sizeof text - std::strlen(text) - 1);
        refusal = text;
        break;
    case TimespanVerdict::invalidInput:
        refusal = message(Msg::invalidInput);
        break;
    case TimespanVerdict::tooShort:
        refusal = message(Msg::timespanIsTooShort);
        break;
    case TimespanVerdict::tooLong:
        refusal = message(Msg::timespanIsTooLong);
        break;
    case TimespanVerdict::accepted:
        break;
    }
    if (refusal != nullptr) {
        statusErrorPleasePress(refusal);
        return redrawNothing;
    }
    Screen& screen = currentRecord();
    if (screen.graph.drawn) clearGraphArea();
    screen.timespan = result.days;
    return finishDateChange();
}
