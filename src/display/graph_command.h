// The graph of the current screen: made into the screen's graph and the
// program's sampled graph, with the labels drawn or with a sign of progress,
// the 'F' command, and the status-row report of a screen that cannot be
// graphed.
#pragma once

#include "model/redraw.h"
#include "wave/sampling.h"

// Makes the current screen's graph (makeGraph: the rows, ticks, x-axis unit
// and y scale) with its values in program.sampled, writes the x labels into
// the graph and draws the axis labels.
void sampleWave();
// The same without the labels: a small mark flickers at the cursor while the
// columns are sampled instead.
void sampleWaveWithoutLabels();
// The sign of progress after a column is sampled without labels: "*" or
// "+" in turn at the cursor, which stays where it was.
void progressMark(int column);
// Validate the current screen, then sample with labels and draw the curve,
// or report why not: the graph of the 'F' command, of the present moment at
// start and of every command that moves a screen to new dates.
void graphCommand();
// The 'F' command: the old graph cleared, the screen graphed afresh, and
// the data table drawn again where its dates need the finer units.
Redraw graphTheWave();
// Samples without labels behind a notice on the status row. whileSampling,
// when given, is called after each column's mark: a way to look at the
// display while the columns are sampled.
void sampleWithPause(const ColumnDone& whileSampling = nullptr);
// The message of the outcome on the status row, then a long beep and a wait
// for any key; nothing for Validation::ok.
void reportValidationError(Validation code);
