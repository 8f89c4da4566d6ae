// The four rows under the status row: the data table of the left edge, the
// target and the right edge of the graph (date, days to the zero date, wave
// value), and the timespan block beside it; and the whole panel redraw.
#include <cstdio>
#include <cstring>

#include "calendar/text.h"
#include "console/console.h"
#include "console/prompts.h"
#include "display/graph_area.h"
#include "display/panel_lines.h"
#include "display/panel.h"
#include "model/messages.h"
#include "model/state.h"

namespace {

constexpr int leftLine = 1;
constexpr int targetLine = 2;
constexpr int rightLine = 3;
constexpr int timeOfDayColumn = 19;
// The time of day fits beside the date only for years of at most four
// digits, and says something only while a graph spans less than half a year.
constexpr double timeOfDayYearLow = -999.0;
constexpr double timeOfDayYearHigh = 9999.0;
constexpr double timeOfDayTimespanLimit = (graphWidth - 1) / 2;  // 184 days

void blankTableRow(int row) {
    setCursor(0, row);
    putBlanks(timespanColumn);
}

}  // namespace

void drawDataTable(const Screen& screen, const double* powers) {
    for (int row = tableRow; row < textRows; ++row) blankTableRow(row);
    if (screen.graph.startDate.valid == 1 || screen.targetDate.valid == 1 || screen.graph.endDate.valid == 1) {
        drawTableHeader();
    }
    if (screen.graph.startDate.valid == 1) panelDateLine(screen, powers, screen.graph.startDate, leftLine, message(Msg::leftLabel));
    if (screen.targetDate.valid == 1) drawTargetLine(screen, powers);
    if (screen.graph.endDate.valid == 1) panelDateLine(screen, powers, screen.graph.endDate, rightLine, message(Msg::rightLabel));
}

void drawTableHeader() {
    setCursor(9, tableRow);
    putText(message(Msg::dateWord));
    setCursor(28, tableRow);
    putText(message(Msg::daysToZeroDate));
    setCursor(48, tableRow);
    putText(message(Msg::valueWord));
}

// Blanks its own row first: it is also drawn alone after the target moved,
// and nothing of the line before may stay.
void drawTargetLine(const Screen& screen, const double* powers) {
    const int row = tableRow + targetLine;
    blankTableRow(row);
    panelDateLine(screen, powers, screen.targetDate, targetLine, message(Msg::targetLabel));
    const double year = screen.targetDate.year;
    if (!(year >= timeOfDayYearLow && year <= timeOfDayYearHigh)) return;
    if (screen.timespan < timeOfDayTimespanLimit) {
        char text[numberTextCapacity];
        timeText(text, screen.targetDate.hour, screen.targetDate.minute, program.settings);
        setCursor(timeOfDayColumn, row);
        putColoured(text, valueColour);
    }
}

void drawPanel() {
    Screen& screen = currentRecord();
    refreshDefaultTitle(screen);
    drawTitleLine(screen);
    drawScreenNumber(program.slots.currentScreen);
    drawPanelValues(screen);
    drawDataTable(screen, currentPowers());
    // A timespan the block cannot show is one the graph may not use either.
    if (!timespanText(screen.timespan, screen.calendar)) screen.timespan = -1.0;
}
