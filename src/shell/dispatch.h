// The commands behind the keys: one table that binds each accepted key to
// what it needs before it runs and to its command.
#pragma once

#include <cstdint>

// What the main loop does after a command.
enum class AfterCommand {
    carryOn,
    endProgram,  // the Quit command was confirmed
};

// Offers exactly the keys of the table to the next askKey.
void offerCommandKeys();
// Whether the key moves the target along the graph; such keys leave the
// screen-switching hint where it is.
bool keepsSwitchHint(int16_t key);
// Runs the command of the key (one of the offered keys) once what it needs
// is there: a graph, or the user's confirmation.
AfterCommand dispatch(int16_t key);
