// From the page's keyboard events to the console's raw keystrokes. A key
// without a character is known by the event's `code` (where it sits on the
// keyboard), or by its `key` name where the code names no such key (a touch
// screen's keyboard sends none), and goes through the keyboard table the
// window uses; a printable
// character comes from the event's `key` text, so that every layout types
// what it shows, turned into code page 437. The keypad always acts as cursor
// keys, with Num Lock on or off.
#pragma once

#include <cstdint>

#include "common/pc_keyboard.h"

// What a key press asks of the page beside the keystrokes it types.
enum class PageCommand { none, toggleFullScreen, savePicture };

struct WebKeyResult {
    static constexpr int capacity = 8;
    int keystrokeCount = 0;
    uint16_t keystrokes[capacity] = {};
    PageCommand command = PageCommand::none;
    // The page's own use of the key is to be prevented: it is one the
    // program reads (F5 must not reload, PgDn must not scroll).
    bool handled = false;
};

// The key of a `code` name ("F5", "ArrowLeft", "Numpad8"), or PcKey::none.
PcKey pcKeyOfCode(const char* code);

// Modifier flags of a key event, as the page passes them.
inline constexpr int webShift = 1;
inline constexpr int webCtrl = 2;
inline constexpr int webAlt = 4;
inline constexpr int webMeta = 8;
inline constexpr int webAltGraph = 16;

// Translates one keydown: its code, its key text and the modifiers held.
WebKeyResult translateWebKey(const char* code, const char* key, int modifiers);
