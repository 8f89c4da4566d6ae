// The sampling between the steps of a continuous zoom, done by the graph's
// own pure sampler into the program's sampled graph. Unlike the 'F'
// command's sampling it stores no ticks and no labels in the record and
// leaves the flags of the graph alone: only the curve's rows change there. The keyboard is read before every
// column, so that Escape stops a step within one evaluation of the wave, and
// a dot is set under every x tick, in one colour during one step and black
// during the next, which shows that the computation runs.
#include "console/console.h"
#include "console/keys.h"
#include "display/graph_area.h"
#include "display/navigation.h"
#include "model/state.h"
#include "wave/sampling.h"

namespace {

constexpr int dotRow = graphBaseY + charHeight;  // 217: under the x tick marks

// Thrown from the sampler's column callback when Escape is read: it leaves
// the sampling at once, and nothing of the half-sampled graph reaches the
// record. (The zoom samples its screen afresh when it ends.)
struct EscapeTyped {};

}  // namespace

bool zoomResample(int dotColour) {
    SampledGraph& graph = program.sampled;
    const int slot = program.slots.currentScreen;
    Screen& screen = currentRecord();
    const ColumnDone readKeysAndMark = [dotColour](int column) {
        // Every key typed meanwhile is read; all but Escape are dropped.
        while (keyWaiting()) {
            if (getKey() == key::escape) throw EscapeTyped{};
        }
        if (column % charWidth == 0) putPixel(graphOriginX + column, dotRow, dotColour);
    };
    try {
        sampleGraph(screen, program.powersTable.powers[slot], graph, readKeysAndMark);
    } catch (const EscapeTyped&) {
        return false;
    }
    for (int i = 0; i < graphWidth; ++i) screen.graph.plotY[i] = graph.plotY[i];
    return true;
}

void eraseZoomDots() {
    for (int k = 0; k < xTickCount; ++k) putPixel(graphOriginX + charWidth * k, dotRow, 0);
}
