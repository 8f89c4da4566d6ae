// The y axis labels, the wave values at the 14 y ticks written so that they
// end just left of the axis, with as many decimals as the largest value
// shows in nine characters; and the target's position in the panel.
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "display/graph_area.h"
#include "model/messages.h"
#include "model/state.h"
#include "wave/axis_units.h"

namespace {

constexpr int maxDecimals = 7;
constexpr int yLabelWidth = graphLeftColumn;  // columns 0 to 8
// Longer than "%.7f" of any double.
constexpr int longNumberText = 330;

int decimalsInRange(int decimals) {
    if (decimals < 0) return 0;
    return decimals > maxDecimals ? maxDecimals : decimals;
}

}  // namespace

void chooseYDecimals(ScreenGraph& graph, double max) { graph.yDecimals = yDecimalsFor(max); }

void drawYLabels(const Screen& screen) {
    const int decimals = decimalsInRange(screen.graph.yDecimals);
    const int colour = consoleState.textColour;
    for (int n = yTickCount - 1; n >= 0; --n) {
        char text[longNumberText];
        // Upward-trending values can be negative: they carry a sign and one
        // decimal less.
        if (screen.graphType == 0) std::snprintf(text, sizeof text, "%.*f", decimals, screen.graph.yTickValues[n]);
        else std::snprintf(text, sizeof text, "%+.*f", decimalsInRange(decimals - 1), screen.graph.yTickValues[n]);
        const int row = graphBottomRow - n;
        setCursor(0, row);
        putBlanks(yLabelWidth);
        const int length = static_cast<int>(std::strlen(text));
        setCursor(length < yLabelWidth ? yLabelWidth - length : 0, row);
        putTextField(text, yLabelWidth, colour);
    }
}

void showTargetPosition(const Screen& screen) {
    const int t = targetGraphColumn(screen);
    setCursor(panelColumn + 2, 6);
    putText(message(Msg::targetPosition));
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", t * 100.0 / lastGraphColumn);
    setCursor(panelColumn + 10, 7);
    putText(text);
}
