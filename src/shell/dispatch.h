// The commands behind the keys: one table that binds each accepted key to
// what it needs before it runs and to its command.
#pragma once

#include <cstdint>
#include <span>

#include "model/redraw.h"

// What a command asks of the main loop: what to redraw before the next key,
// and whether the program ends.
struct CommandResult {
    Redraw redraw{};
    bool endProgram = false;  // the Quit command was confirmed
};

// The keys of the table, the ones the main loop's askKey accepts.
std::span<const int16_t> commandKeys();
// Whether the key moves the target along the graph; such keys leave the
// screen-switching hint where it is.
bool keepsSwitchHint(int16_t key);
// Runs the command of the key (one of the offered keys) once what it needs
// is there: a graph, or the user's confirmation.
CommandResult dispatch(int16_t key);
