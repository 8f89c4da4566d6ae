// The keys of the PC's extended keyboard that give no character, and what
// each gives as a raw keystroke (scan code << 8 | character) with Shift,
// Ctrl or Alt held; and typed text turned into the keystrokes of its
// characters in code page 437. Both the window and the web page translate
// their own key events into these.
#pragma once

#include <cstdint>

enum class PcKey : uint8_t {
    none,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    escape, backspace, tab, enter,
    // The separate cursor block.
    home, up, pageUp, left, right, end, down, pageDown, insert, del,
    // The numeric keypad.
    keypad7, keypad8, keypad9, keypad4, keypad5, keypad6, keypad1, keypad2, keypad3, keypad0,
    keypadPeriod, keypadEnter, keypadDivide, keypadMultiply, keypadMinus, keypadPlus,
};

// Held modifiers as bits; either key of a pair counts.
inline constexpr uint8_t shiftBits = 0x03;
inline constexpr uint8_t ctrlBits = 0x0C;
inline constexpr uint8_t altBits = 0x30;

// The raw keystroke of the key with the modifiers held (Alt before Ctrl
// before Shift), or 0 for PcKey::none.
uint16_t pcKeystroke(PcKey key, uint8_t heldModifiers);

// Whether the key is on the numeric keypad, whose keys always act as cursor
// keys here: the character a system also sends for one is not typed.
bool onKeypad(PcKey key);

// Decodes one UTF-8 sequence at text; returns its length in bytes (at least
// 1, so that a malformed byte is skipped) and the code point, or U+FFFD for
// a malformed sequence.
int decodeUtf8(const unsigned char* text, char32_t& codePoint);

// The keystrokes of the characters of a UTF-8 text that code page 437 has,
// at most capacity of them; returns how many were written. Characters the
// code page lacks, and its symbols at 1 to 31 (as keystrokes those are
// Backspace, Enter, Escape), are dropped.
int textKeystrokes(const char* utf8, uint16_t* out, int capacity);
