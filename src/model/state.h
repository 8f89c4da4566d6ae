// All program state, in one aggregate defined once. Every member has its
// default, so a fresh program is each part assigned from a default-constructed
// value (resetProgramState), which the start of a run and every test's SetUp
// make. Nothing here is allocated while the program runs.
#pragma once

#include <cstdint>

#include "model/layout.h"
#include "model/screen.h"
#include "model/sampled_graph.h"
#include "model/settings.h"

// The thirteen record slots and the zoom's undo record.
struct ScreenSlots {
    Screen screens[slotCount] = {};  // slot 0 work record, 1 to 12 the user's screens
    Screen undoRecord{};             // state before each continuous-zoom step
    int16_t currentScreen = 0;             // slot of the current screen
    int16_t requestedScreen = 0;           // asked for by a function key, PgUp or PgDn
};

// Powers 0 to 19 of each slot's wave factor (fillPowers keeps them current).
struct PowersTable {
    double powers[slotCount][20] = {};
};

struct ProgramState {
    ScreenSlots slots;
    PowersTable powersTable;
    // The wave of the graph last sampled, one entry per pixel column: filled
    // by sampleWave, by a continuous zoom's steps and by the seek question.
    SampledGraph sampled;
    // Whether sampled holds the current screen's wave: set by sampleWave;
    // cleared whenever the graph area is redrawn from the record, the screen
    // changes and its inputs change.
    bool columnValuesCurrent = false;
    Settings settings;
    RunTime run;
};

extern ProgramState program;

// Gives every piece of program state what it holds before start-up. The
// emulated console has a reset of its own (resetConsole).
void resetProgramState();

inline Screen& screenSlot(int slot) { return program.slots.screens[slot]; }
inline Screen& currentRecord() { return program.slots.screens[program.slots.currentScreen]; }

// Slot 0's jobs, one name each. They share the slot and its row of powers
// (the information screen also makes the slot current while it shows), and
// each writes the record before it reads it, so none carries anything from
// one command to the next.
// The record the curve on the display was drawn from, kept before the
// screen is sampled again, whose rows eraseCurve repaints.
inline Screen& drawnCurveRecord() { return program.slots.screens[0]; }
// A zoom step's trial: the current screen with the step's span.
inline Screen& zoomTrial() { return program.slots.screens[0]; }
// The resonance candidate a set is built and compared in.
inline Screen& resonanceCandidate() { return program.slots.screens[0]; }
// The work record of a move to a resonance, stored only once it succeeds.
inline Screen& resonanceMoveRecord() { return program.slots.screens[0]; }
inline constexpr int workSlot = 0;
