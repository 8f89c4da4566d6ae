#include "model/state.h"

ProgramState program;

void resetProgramState() {
    // Each part is reset in place rather than through one temporary copy of
    // the whole aggregate.
    program.slots = ScreenSlots{};
    program.powersTable = PowersTable{};
    program.columns = SampledColumns{};
    program.columns.valueMax = -1000000000.0;
    program.columns.valueMin = 1000000000.0;
    program.settings = defaultSettings;
    program.run = RunTime{};
    program.run.daysPerYear = gregorianDaysPerYear;
    program.run.daysPerMonth = gregorianDaysPerYear / 12;
}
