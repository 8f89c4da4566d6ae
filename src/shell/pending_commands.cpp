// Stand-ins for the screen commands that are still being written, so that
// the program builds and runs meanwhile.
#include "display/graph.h"
#include "screens/screen_ops.h"
#include "shell/state.h"

void switchScreen() {
    if (currentRecord().graphDrawn) clearGraphArea();
    else drawTargetMarker(0);
    program.slots.currentScreen = program.slots.requestedScreen;
    program.run.redrawGraph = 1;
    program.run.redrawPanel = 1;
}
void copyScreen() {}
void showScreensWithTarget() {}
void removeScreen(int) {}

#include "screens/screen_set_file.h"
int16_t loadOrSaveScreenSet() { return 0; }
