// The emulated console as plain data: what the PC display, keyboard and
// speaker held. The hosts read it to show the display; only the console's
// operations (console/console.h) change it.
//
// A Console starts zeroed; resetConsole() gives the values of a freshly
// started console, so that the program's one console is not carried as
// initialised data in the binary.
#pragma once

#include <climits>
#include <cstdint>

#include "model/layout.h"

struct Console {
    uint8_t frame[displayHeight][displayWidth];  // colour index per pixel
    int16_t videoMode;              // textMode after a reset
    int16_t cursorRow;
    int16_t cursorColumn;
    int16_t cursorStart;            // cursor shape: start and end scan line, 6 and 7 after a reset
    int16_t cursorEnd;
    int16_t textColour;             // colour of plain text output, 7 after a reset
    // For tests and automation: the character and colour last drawn in each
    // text cell; 0 = nothing drawn there. Scrolled with the display, cleared
    // by a mode set.
    uint8_t cellChar[textRows][textColumns];
    uint8_t cellColour[textRows][textColumns];
    // A progress mark not drawn yet (putProgressMark): its character, 0 for
    // none, its cell and colour.
    uint8_t dueMark;
    int16_t dueMarkColumn;
    int16_t dueMarkRow;
    int16_t dueMarkColour;
    // The keyboard buffer of 16-bit keystrokes.
    uint16_t keyBuffer[16];
    // Per entry of keyBuffer: typed while a tone, a beep or a pause went on,
    // which the discarding of keys before a prompt leaves in place.
    bool keyTypedDuringWait[16];
    int16_t keyHead;
    int16_t keyCount;
    bool extendedReadChosen;        // readKey's one-time decision is made
    bool numLock;                   // on after a reset
    // Set once the host asked the program to end: waits for a key return at
    // once from then on.
    bool quitRequested;
    // The printer's pipe or device that the readiness check opened and the
    // next print writes into: its descriptor + 1; 0: none.
    int heldPrinter;
};
