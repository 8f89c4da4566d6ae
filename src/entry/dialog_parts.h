// Pieces the entry dialogs share: the graph of the current screen sampled
// again for changed settings, and the end of a change that leaves the
// screen without a graph. (Their errors on the status row are the prompts'
// statusError and statusErrorPleasePress.)
#pragma once

#include "model/redraw.h"

// The current screen's graph sampled again with its labels after a change
// of the zero date or the number set: area and labels cleared, the curve
// drawn on the next pass (the graph area is left for the main loop).
Redraw resampleGraph();
// The same after a change of the wave factor or the graph type: the old
// curve is erased from a copy of the screen kept as drawn instead of clearing
// the whole area.
Redraw resampleGraphErasingOldCurve();
// After a new target date or timespan: the graph goes, the start and end
// dates follow the target and the timespan.
Redraw finishDateChange();
