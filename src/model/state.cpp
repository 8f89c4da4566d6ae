#include "model/state.h"

ProgramState program;

void resetProgramState() {
    // Each part is reset in place rather than through one temporary copy of
    // the whole aggregate.
    program.slots = ScreenSlots{};
    program.powersTable = PowersTable{};
    program.sampled = SampledGraph{};
    program.columnValuesCurrent = false;
    program.settings = Settings{};
    program.run = RunTime{};
}
