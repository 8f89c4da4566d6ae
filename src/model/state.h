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

// The thirteen screen slots.
struct ScreenSlots {
    Screen screens[slotCount] = {};  // slot 0 the information screen's, 1 to 12 the user's screens
    int16_t currentScreen = 0;       // slot of the current screen
    int16_t requestedScreen = 0;     // asked for by a function key, PgUp or PgDn
};

// Powers 0 to 19 of each slot's wave factor (fillPowers keeps them current).
struct PowersTable {
    double powers[slotCount][20] = {};
};

// Where the values in program.sampled come from: a sampling of the graph of
// screen `slot` made from `source`; nothing while `sampled` is false.
struct SampledValuesOrigin {
    bool sampled = false;
    int16_t slot = 0;
    GraphSource source{};
};

// The screens the commands work in apart from the user's, one for each job.
// Each is written before it is read, so none carries anything from one
// command to the next.
struct WorkScreens {
    // The screen as its curve on the display was drawn, kept before the
    // screen is sampled again or zoomed: eraseCurve repaints its rows.
    Screen drawnCurve{};
    // A recession step's trial: the kept screen with the step's span, which
    // becomes the screen only when it starts late enough.
    Screen zoomTrial{};
    // The screen before a continuous zoom's step, which a stopped step
    // returns to.
    Screen zoomUndo{};
    // The resonance candidate a set is built and compared in, and the
    // powers of its own wave factor.
    Screen resonanceCandidate{};
    double candidatePowers[20] = {};
    // The work screen of a move to a resonance, stored only once the move
    // succeeds.
    Screen resonanceMove{};
};

struct ProgramState {
    ScreenSlots slots;
    PowersTable powersTable;
    WorkScreens work;
    // The wave's values of the graph last sampled, one entry per pixel
    // column: filled by sampleWave, by a continuous zoom's steps and by the
    // seek question. The file holds a graph's rows but not these values, and
    // only one screen's are kept.
    SampledGraph sampled;
    // Which screen, made from which inputs, the values in sampled are of.
    SampledValuesOrigin sampledFrom;
    Settings settings;
    RunTime run;
};

extern ProgramState program;

// Gives every piece of program state what it holds before start-up. The
// emulated console has a reset of its own (resetConsole).
void resetProgramState();

// Whether program.sampled holds the values of the current screen's graph as
// it stands: a comparison with the screen, kept by no one.
bool sampledValuesCurrent();
// The values in program.sampled were just sampled from the current screen's graph.
void recordSampledValues();
// The values are given up on purpose, so that the next command that needs
// them samples the graph again behind its notice: a graph drawn again from
// the screen, and the zero date entered.
void forgetSampledValues();

inline Screen& screenSlot(int slot) { return program.slots.screens[slot]; }
inline Screen& currentRecord() { return program.slots.screens[program.slots.currentScreen]; }
inline const double* currentPowers() { return program.powersTable.powers[program.slots.currentScreen]; }

// Slot 0 is none of the user's screens: the information screen makes it
// current while it shows, so that no screen of the user's counts the keys
// meanwhile. No command works in it.
inline constexpr int informationSlot = 0;
