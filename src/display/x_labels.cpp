// The x axis labels: the unit chosen from the timespan, one label of at most
// five characters per tick (every eighth graph column), written downwards
// under its tick, and the unit's caption at the left of the label rows.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "calendar/day_numbers.h"
#include "console/console.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "display/graph_area.h"
#include "model/messages.h"
#include "model/state.h"
#include "wave/axis_units.h"

namespace {

struct UnitCaption {
    const char* firstWord;   // row 16
    const char* secondWord;  // row 17 for the year scales, row 18 for the two-field labels
    int secondRow;
};

// Entry 0 stands for a unit code that is none (a damaged record): no caption.
const UnitCaption unitCaptions[] = {
    {"", "", 0},
    {message(Msg::yearUnit), message(Msg::perMillion), 17},
    {message(Msg::yearUnit), message(Msg::perThousand), 17},
    {message(Msg::yearUnit), "", 0},
    {message(Msg::monthUnit), message(Msg::yearUnit), 18},
    {message(Msg::dayUnit), message(Msg::monthUnit), 18},
    {message(Msg::hourUnit), message(Msg::dayUnit), 18},
    {message(Msg::minuteUnit), message(Msg::hourUnit), 18},
};
static_assert(std::size(unitCaptions) == xUnit::minutes + 1);

constexpr int captionFirstRow = xLabelRow + 1;  // 16

// At most five characters and the zero byte.
void copyLabel(char* label, const char* text) {
    int k = 0;
    for (; k < tickLabelLength && text[k] != '\0'; ++k) label[k] = text[k];
    label[k] = '\0';
}

void twoFieldLabel(char* label, int first, int second) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d %02d", first, second);
    copyLabel(label, text);
}

}  // namespace

void chooseXAxisUnit(Screen& screen) { screen.graph.xAxisUnit = xAxisUnitFor(screen); }

void formatTickLabel(ScreenGraph& graph, Calendar calendar, int n) {
    if (n < 0 || n >= xTickCount) return;
    char* label = graph.tickLabels[n];
    const double tickDate = graph.tickDates[n];
    if (tickDate == -1.0 || !std::isfinite(tickDate)) {
        copyLabel(label, "     ");
        return;
    }
    DateRecord date = dateFromDayNumber(tickDate, calendar);

    char text[longYearText];
    switch (graph.xAxisUnit) {
        case xUnit::millionYears:
            yearScaleText(text, date.year, 0.000001);
            break;
        case xUnit::thousandYears:
            yearScaleText(text, date.year, 0.001);
            break;
        case xUnit::years:
            yearScaleText(text, date.year, 1.0);
            break;
        case xUnit::months: {
            const int length = yearScaleText(text, date.year, 1.0);
            const char* lastTwo = length >= 2 ? text + length - 2 : text;
            char field[16];
            std::snprintf(field, sizeof field, "%02d %.2s", date.month, lastTwo);
            copyLabel(label, field);
            return;
        }
        case xUnit::days:
            twoFieldLabel(label, date.day, date.month);
            return;
        case xUnit::hours:
            twoFieldLabel(label, date.hour, date.day);
            return;
        case xUnit::minutes:
            twoFieldLabel(label, date.minute, date.hour);
            return;
        default:
            std::snprintf(text, sizeof text, "%s", "     ");
            break;
    }
    // A years label longer than its field happens only where the unit could
    // not be chosen to fit (beyond 10^11 years); it keeps its first digits.
    copyLabel(label, text);
}

void formatAllTickLabels(ScreenGraph& graph, Calendar calendar) {
    for (int n = 0; n < xTickCount; ++n) formatTickLabel(graph, calendar, n);
}

void drawTickLabel(const ScreenGraph& graph, int n) {
    if (n < 0 || n >= xTickCount) return;
    const char* label = graph.tickLabels[n];
    const int colour = consoleState.textColour;
    // The label's rows are its own: a shorter label leaves blanks below it,
    // and a label without its zero byte still ends after five characters.
    bool ended = false;
    for (int k = 0; k < tickLabelLength; ++k) {
        if (label[k] == '\0') ended = true;
        setCursor(graphLeftColumn + n, xLabelRow + k);
        putCharAttr(ended ? ' ' : static_cast<uint8_t>(label[k]), colour, 1);
    }
}

void drawAllTickLabels(const ScreenGraph& graph) {
    for (int n = 0; n < xTickCount; ++n) drawTickLabel(graph, n);
}

void drawXAxisCaption(const ScreenGraph& graph) {
    const int code = graph.xAxisUnit;
    const UnitCaption& caption = unitCaptions[code >= 1 && code <= xUnit::minutes ? code : 0];
    const int colour = consoleState.textColour;
    for (int row = captionFirstRow; row <= captionFirstRow + 2; ++row) {
        setCursor(0, row);
        putBlanks(graphLeftColumn);
    }
    setCursor(0, captionFirstRow);
    putTextField(caption.firstWord, graphLeftColumn, colour);
    if (caption.secondRow != 0) {
        setCursor(0, caption.secondRow);
        putTextField(caption.secondWord, graphLeftColumn, colour);
    }
}
