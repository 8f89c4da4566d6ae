#include "shell/state.h"

ProgramState program;

void resetProgramState() {
    // The aggregate is large (the framebuffer alone is 224,000 bytes), so
    // each part is reset in place rather than through a temporary copy.
    program.slots = ScreenSlots{};
    program.powersTable = PowersTable{};
    program.columns = SampledColumns{};
    program.settings = Settings{};
    program.run = RunTime{};
    program.console = Console{};
}
