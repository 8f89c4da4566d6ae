// The sampling between the steps of a continuous zoom. Unlike the graph's
// own sampling it writes no dates and no labels and leaves the flags of the
// graph alone; it reads the keyboard before every column, so that Escape
// stops a step within one evaluation of the wave, and it sets a dot under
// every x tick, in one colour during one step and black during the next,
// which shows that the computation runs.
#include <algorithm>
#include <cmath>

#include "console/console.h"
#include "console/keys.h"
#include "display/graph_area.h"
#include "display/navigation.h"
#include "model/state.h"
#include "wave/sampling.h"
#include "wave/wave.h"

namespace {

constexpr int dotRow = graphBaseY + charHeight;  // 217: under the x tick marks

// As in the graph's own sampling: a column whose x misses the zero date
// only by rounding belongs to it, so that the curve of a step and the one
// the final sampling keeps in the record have the same columns.
double zeroTolerance(const ScreenRecord& screen) {
    const double magnitude = std::max({std::fabs(screen.zeroDate.dayNumber),
                                       std::fabs(screen.startDate.dayNumber), std::fabs(screen.timespan)});
    return std::max(1e-11, 1e-15 * magnitude);
}

int16_t rowOfValue(double value, const SampledColumns& columns) {
    if (!(columns.valueRange > 0.0)) return graphBaseY;
    const double row = std::trunc(graphBaseY - (value - columns.valueMin) * graphHeight / columns.valueRange);
    if (!(row <= graphBaseY)) return graphBaseY;
    if (row < graphTopY) return graphTopY;
    return static_cast<int16_t>(row);
}

}  // namespace

int zoomResample(int dotColour) {
    ScreenRecord& screen = currentRecord();
    SampledColumns& columns = program.columns;
    columns.valueMax = -1000000000.0;
    columns.valueMin = 1000000000.0;
    const double daysToZeroAtStart = screen.zeroDate.dayNumber - screen.startDate.dayNumber;
    const double step = columnStep(program.slots.currentScreen);
    const double tolerance = zeroTolerance(screen);

    bool hasValue[graphWidth];
    for (int i = 0; i < graphWidth; ++i) {
        // Every key typed meanwhile is read; all but Escape are dropped.
        while (keyWaiting()) {
            if (getKey() == key::escape) return -1;
        }
        double x = daysToZeroAtStart - i * step;
        if (std::fabs(x) < tolerance) x = 0.0;
        hasValue[i] = x >= 0.0;
        if (hasValue[i]) {
            const double value = waveValue(x, screen.numberSet);
            columns.columnValues[i] = value;
            if (value > columns.valueMax) columns.valueMax = value;
            if (value < columns.valueMin) columns.valueMin = value;
        } else {
            columns.columnValues[i] = -1.0;
        }
        if (i % charWidth == 0) putPixel(graphOriginX + i, dotRow, dotColour);
    }
    columns.valueRange = columns.valueMax - columns.valueMin;
    for (int i = 0; i < graphWidth; ++i) {
        screen.plotY[i] = hasValue[i] ? rowOfValue(columns.columnValues[i], columns) : int16_t{-1};
    }
    return 0;
}

void eraseZoomDots() {
    for (int k = 0; k < xTickCount; ++k) putPixel(graphOriginX + charWidth * k, dotRow, 0);
}
