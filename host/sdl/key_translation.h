// From the window's keyboard to the console's keystrokes: the raw 16-bit
// keystrokes of the PC's extended keyboard read (scan code << 8 | character),
// which the console's getKey folds into key codes.
//
// Print Screen and Ctrl+P save a picture of the display; Ctrl+L copies the
// link of the screen on display; Alt+Enter toggles full screen. None of them
// reaches the program.
//
// Keys without a character (function keys, the cursor block, the keypad,
// Enter, Backspace, Escape) come from SDL's key events through the table the
// web page shares (common/pc_keyboard.h).
// Printable characters come only from SDL's text input, so that every layout,
// AltGr and dead keys type what they show; they are turned into code page 437
// and dropped where it lacks them. The keypad always acts as cursor keys, and
// the digit SDL also sends as text for it is dropped.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "common/pc_keyboard.h"

// Held modifiers, tracked from the key events themselves so that they can be
// released when the window loses focus (their key-up then goes elsewhere).
struct KeyTranslator {
    uint8_t heldModifiers = 0;       // shiftBits, ctrlBits, altBits of common/pc_keyboard.h
    bool keypadTextPending = false;  // a keypad key went down; its text is dropped
};

enum class WindowCommand { none, toggleFullScreen, saveScreenshot, copyLink };

// What one event asks of the window and the program.
struct TranslatedInput {
    static constexpr int capacity = 32;  // an SDL text event holds at most 32 bytes
    int keystrokeCount = 0;
    uint16_t keystrokes[capacity] = {};
    WindowCommand command = WindowCommand::none;
};

// Feeds one event through the translator; events other than keys, text and
// focus loss leave it unchanged and add nothing.
void translateEvent(KeyTranslator& translator, const SDL_Event& event, TranslatedInput& out);

// layoutKey is the key the layout puts on the scancode; unknown: the US layout's.
void translateKeyDown(KeyTranslator& translator, SDL_Scancode scancode, bool repeat, TranslatedInput& out,
                      SDL_Keycode layoutKey = SDLK_UNKNOWN);
void translateKeyUp(KeyTranslator& translator, SDL_Scancode scancode);
void translateText(KeyTranslator& translator, const char* utf8, TranslatedInput& out);
void releaseModifiers(KeyTranslator& translator);

// The raw keystroke a key without a character gives with the modifiers held,
// or 0 when the key is not one of them.
uint16_t keystrokeForKey(SDL_Scancode scancode, uint8_t heldModifiers);

