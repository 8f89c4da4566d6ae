// The binding of command keys to commands. Each row names the key, the menu
// letter it stands for, what the command needs before it runs (a graph, the
// user's confirmation) and the command itself, which receives the key and
// returns what the main loop is to redraw. The table is the one list of the
// keys the main loop accepts: a new command is one more row.
#include "shell/dispatch.h"

#include <array>
#include <iterator>

#include "console/console.h"
#include "console/keys.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "display/graph_command.h"
#include "display/navigation.h"
#include "display/panel.h"
#include "entry/entry.h"
#include "model/state.h"
#include "output/information.h"
#include "output/print_command.h"
#include "resonance/resonance.h"
#include "screens/screen_ops.h"
#include "screens/screen_set_dialogs.h"
#include "wave/sampling.h"

namespace {

enum Needs : unsigned {
    nothing = 0,
    graph = 1,           // without a graph: "Draw graph first."
    graphOrBeep = 2,     // without a graph: the short beep
    confirmation = 4,    // "... selected; [Enter] = confirm, [Escape] = cancel."
    keepsHint = 8,       // moves the target: the screen-switching hint stays
};

using Command = CommandResult (*)(int16_t key);

struct Binding {
    int16_t keyCode;
    char menuLetter;     // the menu command the key stands for; 0 for none
    unsigned needs;
    Command command;
};

constexpr CommandResult carryOn{};

CommandResult copyToClipboard(int16_t) {
    const Redraw redraw = copyToClipboardView();
    drawMenu();
    return {redraw | redrawPanelOnly};
}

CommandResult loadOrSaveCommand(int16_t) {
    // A load that read a header but too few records has still changed the
    // current screen, and perhaps screen 1: whenever a load was asked for,
    // the graph area is drawn afresh as after a complete load.
    if (loadOrSaveScreenSet() == LoadOrSave::noLoad) return carryOn;
    clearGraphArea();
    return {redrawEverything};
}

CommandResult removeScreenCommand(int16_t) { return {removeScreen()}; }

// A command that needs no key of its own and never ends the loop; it tells
// what is to be redrawn.
template <Redraw (*command)()>
CommandResult redrawAfter(int16_t) {
    return {command()};
}

// The same for a command that acts on the key it was given.
template <Redraw (*command)(int16_t key)>
CommandResult redrawAfterKey(int16_t key) {
    return {command(key)};
}

CommandResult quit(int16_t) { return {.endProgram = true}; }

Redraw switchTo(int requested) {
    program.slots.requestedScreen = static_cast<int16_t>(requested);
    if (requested < 1 || requested > screenCount || requested == program.slots.currentScreen) {
        longBeep();
        return redrawNothing;
    }
    return switchScreen();
}

CommandResult nextScreen(int16_t) {
    // PgUp beyond the last screen and PgDn below the first only beep; unlike
    // a function key they never name the current screen.
    return {switchTo(program.slots.currentScreen + 1)};
}

CommandResult previousScreen(int16_t) { return {switchTo(program.slots.currentScreen - 1)}; }

CommandResult functionKey(int16_t key) { return {switchTo(key::functionNumber(key))}; }

constexpr Binding bindings[] = {
    // key               letter  needs                     command
    {'A',                'A',    nothing,                  redrawAfter<toggleCalendar>}, // Calendar
    {'B',                'B',    nothing,                  redrawAfter<enterZeroDate>}, // Zero date
    {'C',                'C',    nothing,                  redrawAfter<enterTargetDate>}, // Target date
    {'D',                'D',    nothing,                  redrawAfter<selectNumberSet>}, // Number set
    {'E',                'E',    nothing,                  redrawAfter<enterTimespan>}, // Timespan
    {'F',                'F',    nothing,                  redrawAfter<graphTheWave>}, // Graph the wave
    {'G',                'G',    graph | confirmation,     copyToClipboard},     // Copy to clipboard
    {'H',                'H',    nothing,                  redrawAfter<toggleGraphType>}, // Graph type
    {'I',                'I',    graph,                    redrawAfter<resonanceCommand>}, // Resonances
    {'J',                'J',    confirmation,             redrawAfter<printCommand>}, // Print
    {'K',                'K',    nothing,                  redrawAfter<copyScreen>}, // Copy screen
    {'L',                'L',    confirmation,             loadOrSaveCommand},   // Load/save screen set
    {'M',                'M',    nothing,                  redrawAfter<enterTitle>}, // Screen title
    {'N',                'N',    confirmation,             removeScreenCommand}, // Remove screen
    {'O',                'O',    nothing,                  redrawAfter<changeWaveFactor>}, // Wave factor
    {'P',                'P',    nothing,                  redrawAfter<toggleDateFormat>}, // Date format
    {'Q',                'Q',    confirmation,             quit},                // Quit
    {'R',                'R',    nothing,                  redrawAfter<showHelp>}, // Help
    {key::escape,        'Q',    confirmation,             quit},                // Quit, named as 'Q'
    {key::home,          0,      keepsHint,                redrawAfterKey<moveTarget>}, // move the target
    {key::end,           0,      keepsHint,                redrawAfterKey<moveTarget>},
    {key::left,          0,      keepsHint,                redrawAfterKey<moveTarget>},
    {key::right,         0,      keepsHint,                redrawAfterKey<moveTarget>},
    {key::ctrlLeft,      0,      keepsHint,                redrawAfterKey<moveTarget>},
    {key::ctrlRight,     0,      keepsHint,                redrawAfterKey<moveTarget>},
    {key::plus,          0,      graphOrBeep | keepsHint,  redrawAfterKey<jumpToExtreme>}, // jump to the largest value
    {key::minus,         0,      graphOrBeep | keepsHint,  redrawAfterKey<jumpToExtreme>}, // jump to the smallest value
    {key::up,            0,      graphOrBeep,              redrawAfterKey<zoomCommand>}, // approach
    {key::down,          0,      graphOrBeep,              redrawAfterKey<zoomCommand>}, // recede
    {key::pageUp,        0,      nothing,                  nextScreen},
    {key::pageDown,      0,      nothing,                  previousScreen},
    {key::function(1),   0,      nothing,                  functionKey},
    {key::function(2),   0,      nothing,                  functionKey},
    {key::function(3),   0,      nothing,                  functionKey},
    {key::function(4),   0,      nothing,                  functionKey},
    {key::function(5),   0,      nothing,                  functionKey},
    {key::function(6),   0,      nothing,                  functionKey},
    {key::function(7),   0,      nothing,                  functionKey},
    {key::function(8),   0,      nothing,                  functionKey},
    {key::function(9),   0,      nothing,                  functionKey},
    {key::function(10),  0,      nothing,                  functionKey},
    {key::function(11),  0,      nothing,                  functionKey},
    {key::function(12),  0,      nothing,                  functionKey},
};

constexpr bool eachKeyOnce() {
    for (std::size_t i = 0; i < std::size(bindings); ++i)
        for (std::size_t j = i + 1; j < std::size(bindings); ++j)
            if (bindings[i].keyCode == bindings[j].keyCode) return false;
    return true;
}
static_assert(eachKeyOnce(), "a key has one row");

const Binding* findBinding(int16_t keyCode) {
    for (const Binding& binding : bindings)
        if (binding.keyCode == keyCode) return &binding;
    return nullptr;
}

}  // namespace

std::span<const int16_t> commandKeys() {
    static constexpr auto keys = [] {
        std::array<int16_t, std::size(bindings)> codes{};
        for (std::size_t i = 0; i < std::size(bindings); ++i) codes[i] = bindings[i].keyCode;
        return codes;
    }();
    return keys;
}

bool keepsSwitchHint(int16_t key) {
    const Binding* binding = findBinding(key);
    return binding != nullptr && (binding->needs & keepsHint) != 0;
}

CommandResult dispatch(int16_t key) {
    const Binding* binding = findBinding(key);
    if (binding == nullptr) return carryOn;

    const bool hasGraph = currentRecord().graph.drawn;
    if ((binding->needs & graph) && !hasGraph) {
        needGraphMessage();
        return carryOn;
    }
    if ((binding->needs & graphOrBeep) && !hasGraph) {
        shortBeep();
        return carryOn;
    }
    if ((binding->needs & confirmation) && !confirmCommand(binding->menuLetter)) return carryOn;
    return binding->command(key);
}
