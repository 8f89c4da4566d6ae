// The sampling between the steps of a continuous zoom, into the program's
// sampled graph. Unlike the 'F' command's sampling it stores no ticks and no
// labels in the screen: the graph made is the curve's rows alone, made from
// the step's span, and the values are not recorded as the screen's but
// given up (the zoom samples its screen afresh when it ends). The keyboard is read before every
// column, so that Escape stops a step within one evaluation of the wave, and
// a dot is set under every x tick, in one colour during one step and black
// during the next, which shows that the computation runs.
#include "console/console.h"
#include "console/keys.h"
#include "display/graph_area.h"
#include "display/navigation.h"
#include "model/state.h"
#include "wave/graph_making.h"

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
    // The values sampled over are no longer what their origin names, even
    // when Escape stops the step and the screen goes back to its span.
    forgetSampledValues();
    try {
        makeGraph(screen, program.powersTable.powers[slot], graph, GraphParts::rows, readKeysAndMark);
    } catch (const EscapeTyped&) {
        return false;
    }
    return true;
}

void eraseZoomDots() {
    for (int k = 0; k < xTickCount; ++k) putPixel(graphOriginX + charWidth * k, dotRow, 0);
}
