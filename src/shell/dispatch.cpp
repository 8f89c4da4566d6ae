// The binding of command keys to commands. Each row names the key, what the
// command needs before it runs (a graph, the user's confirmation) and the
// command itself. A row without a command is a key the main loop accepts
// whose command has no effect in this version.
#include <iterator>

#include "console/console.h"
#include "console/keys.h"
#include "display/graph.h"
#include "display/panel.h"
#include "output/information.h"
#include "resonance/resonance.h"
#include "screens/screen_ops.h"
#include "screens/screen_set_file.h"
#include "shell/shell.h"
#include "model/state.h"
#include "wave/sampling.h"

namespace {

enum Needs : unsigned {
    nothing = 0,
    graph = 1,           // without a graph: "Draw graph first."
    graphOrBeep = 2,     // without a graph: the short beep
    confirmation = 4,    // "... selected; [Enter] = confirm, [Escape] = cancel."
};

// A command returns 1 to end the main loop.
using Command = int (*)();

struct Binding {
    int16_t keyCode;
    unsigned needs;
    Command command;
};

int graphTheWave() {
    if (currentRecord().graphDrawn == 1) clearGraphArea();
    drawTargetMarker(0);
    graphCommand();
    redrawDataTableForFineUnits();
    return 0;
}

int copyToClipboard() {
    copyToClipboardView();
    drawMenu();
    program.run.redrawPanel = 1;
    return 0;
}

int copyScreenCommand() {
    copyScreen();
    return 0;
}

int loadOrSaveCommand() {
    const int16_t result = loadOrSaveScreenSet();
    // A load that read a header but too few records has still changed the
    // current screen, and perhaps screen 1: its graph area is drawn afresh
    // as after a complete load.
    if (result == 1 || result == 2) {
        clearGraphArea();
        program.run.redrawGraph = 1;
        program.run.redrawPanel = 1;
    }
    return 0;
}

int removeScreenCommand() {
    removeScreen(1);
    return 0;
}

int resonances() {
    resonanceCommand();
    return 0;
}

int quit() { return 1; }

int help() {
    showHelp();
    return 0;
}

void switchTo(int requested) {
    program.slots.requestedScreen = static_cast<int16_t>(requested);
    if (requested < 1 || requested > screenCount || requested == program.slots.currentScreen) {
        longBeep();
        return;
    }
    switchScreen();
}

int nextScreen() {
    // PgUp beyond the last screen and PgDn below the first only beep; unlike
    // a function key they never name the current screen.
    switchTo(program.slots.currentScreen + 1);
    return 0;
}

int previousScreen() {
    switchTo(program.slots.currentScreen - 1);
    return 0;
}

int functionKey() {
    const int code = static_cast<uint16_t>(program.run.lastKey);
    int requested = 0;
    if (program.run.lastKey == key::f11) requested = 11;
    else if (program.run.lastKey == key::f12) requested = 12;
    else requested = (code >> 8) - 58;
    switchTo(requested);
    return 0;
}

constexpr Binding kBindings[] = {
    // key            needs                        command
    {'A',             nothing,                     nullptr},             // Calendar
    {'B',             nothing,                     nullptr},             // Zero date
    {'C',             nothing,                     nullptr},             // Target date
    {'D',             nothing,                     nullptr},             // Number set
    {'E',             nothing,                     nullptr},             // Timespan
    {'F',             nothing,                     graphTheWave},        // Graph the wave
    {'G',             graph | confirmation,        copyToClipboard},     // Copy to clipboard
    {'H',             nothing,                     nullptr},             // Graph type
    {'I',             graph,                       resonances},          // Resonances
    {'J',             confirmation,                nullptr},             // Print
    {'K',             nothing,                     copyScreenCommand},   // Copy screen
    {'L',             confirmation,                loadOrSaveCommand},   // Load/save screen set
    {'M',             nothing,                     nullptr},             // Screen title
    {'N',             confirmation,                removeScreenCommand}, // Remove screen
    {'O',             nothing,                     nullptr},             // Wave factor
    {'P',             nothing,                     nullptr},             // Date format
    {'Q',             confirmation,                quit},                // Quit
    {'R',             nothing,                     help},                // Help
    {key::escape,     confirmation,                quit},                // Quit, named as 'Q'
    {key::home,       nothing,                     nullptr},             // move the target
    {key::end,        nothing,                     nullptr},
    {key::left,       nothing,                     nullptr},
    {key::right,      nothing,                     nullptr},
    {key::ctrlLeft,   nothing,                     nullptr},
    {key::ctrlRight,  nothing,                     nullptr},
    {key::plus,       graphOrBeep,                 nullptr},             // jump to the largest value
    {key::minus,      graphOrBeep,                 nullptr},             // jump to the smallest value
    {key::up,         graphOrBeep,                 nullptr},             // approach
    {key::down,       graphOrBeep,                 nullptr},             // recede
    {key::pageUp,     nothing,                     nextScreen},
    {key::pageDown,   nothing,                     previousScreen},
    {key::f1,         nothing,                     functionKey},
    {0x3C00,          nothing,                     functionKey},
    {0x3D00,          nothing,                     functionKey},
    {0x3E00,          nothing,                     functionKey},
    {0x3F00,          nothing,                     functionKey},
    {0x4000,          nothing,                     functionKey},
    {0x4100,          nothing,                     functionKey},
    {0x4200,          nothing,                     functionKey},
    {0x4300,          nothing,                     functionKey},
    {key::f10,        nothing,                     functionKey},
    {key::f11,        nothing,                     functionKey},
    {key::f12,        nothing,                     functionKey},
};

// Every key the main loop accepts has exactly one row.
static_assert(std::size(kBindings) == 43);

const Binding* findBinding(int16_t keyCode) {
    for (const Binding& binding : kBindings)
        if (binding.keyCode == keyCode) return &binding;
    return nullptr;
}

}  // namespace

int dispatch() {
    // Escape is the Quit command under its menu name.
    if (program.run.lastKey == key::escape) program.run.lastKey = 'Q';
    const Binding* binding = findBinding(program.run.lastKey);
    if (binding == nullptr) return 0;

    const bool hasGraph = currentRecord().graphDrawn != 0;
    if ((binding->needs & graph) && !hasGraph) {
        needGraphMessage();
        return 0;
    }
    if ((binding->needs & graphOrBeep) && !hasGraph) {
        shortBeep();
        return 0;
    }
    if ((binding->needs & confirmation) && !confirmCommand()) return 0;
    return binding->command ? binding->command() : 0;
}
