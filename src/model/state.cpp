/*
 * Holds the one program state and tells whether its sampled values still belong to the current
 * screen. recordSampledValues notes the slot and graph source, and sampledValuesCurrent compares
 * that note with the screen as it is now.
 */
#include "model/state.h"

#include "model/screen_graph.h"

ProgramState program;

void resetProgramState() {
    // Each part is reset in place rather than through one temporary copy of
    // the whole aggregate.
    program.slots = ScreenSlots{};
    program.powersTable = PowersTable{};
    program.work = WorkScreens{};
    program.sampled = SampledGraph{};
    program.sampledFrom = SampledValuesOrigin{};
    program.settings = Settings{};
    program.run = RunTime{};
}

bool sampledValuesCurrent() {
    const SampledValuesOrigin& from = program.sampledFrom;
    const Screen& screen = currentRecord();
    // Two slots can have equal graph sources, so the slot must match too.
    return from.sampled && from.slot == program.slots.currentScreen && graphIsCurrent(screen) &&
           sameGraphSource(from.source, graphSourceOf(screen));
}

void recordSampledValues() {
    program.sampledFrom = {true, program.slots.currentScreen, graphSourceOf(currentRecord())};
}

// Clears the origin alone: the numbers stay in program.sampled but no longer count as current.
void forgetSampledValues() { program.sampledFrom = SampledValuesOrigin{}; }
