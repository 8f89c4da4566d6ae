// One date line of the panel's data table.
#include "calendar/text.h"
#include "console/console.h"
#include "console/prompts.h"
#include "display/panel_lines.h"
#include "model/layout.h"
#include "model/state.h"
#include "wave/wave.h"

namespace {

constexpr int daysColumn = 28;
constexpr int valueColumn = 46;
constexpr int targetLine = 2;

}  // namespace

void panelDateLine(const Screen& screen, const double* powers, const DateRecord& date, int line, const char* label) {
    const int row = tableRow + line;
    const Settings& settings = program.settings;
    char text[96];
    setCursor(0, row);
    if (line == targetLine) {
        putText(label);
        putColoured(dateText(text, "", date, settings), valueColour);
    } else {
        putText(dateText(text, label, date, settings));
    }

    // No days and no value for a date after the zero date, nor while there
    // is no zero date to count to.
    if (screen.zeroDate.valid != 1) return;
    const double days = screen.zeroDate.dayNumber - date.dayNumber;
    if (days < 0) return;
    setCursor(daysColumn, row);
    putText(dayCountText(text, days, settings));
    setCursor(valueColumn, row);
    putText(numberText(text, waveValue(days, screen.numberSet, screen.graphType, powers), 14, true));
}
