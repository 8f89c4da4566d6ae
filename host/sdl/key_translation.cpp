/*
 * Turns SDL events into raw keystrokes for the program or a command for the window. A key press is
 * tried in turn as a modifier, a window shortcut and a key of the table; anything else waits for
 * the text event that SDL sends for characters. The translator carries two things from event to
 * event: the modifiers held, and whether the next text may be the duplicate of a keypad key.
 * Events must therefore be fed in the order they came, with one translator for them all.
 */
#include "sdl/key_translation.h"

#include <iterator>

#include "common/pc_keyboard.h"

namespace {

// The window's scan codes of the keys without a character.
struct ScancodeKey {
    SDL_Scancode scancode;
    PcKey key;
};

// Two scan codes may share a key, as the keypad's period and comma do, since the lookup goes from
// scan code to key.
constexpr ScancodeKey scancodeKeys[] = {
    {SDL_SCANCODE_F1, PcKey::f1},       {SDL_SCANCODE_F2, PcKey::f2},
    {SDL_SCANCODE_F3, PcKey::f3},       {SDL_SCANCODE_F4, PcKey::f4},
    {SDL_SCANCODE_F5, PcKey::f5},       {SDL_SCANCODE_F6, PcKey::f6},
    {SDL_SCANCODE_F7, PcKey::f7},       {SDL_SCANCODE_F8, PcKey::f8},
    {SDL_SCANCODE_F9, PcKey::f9},       {SDL_SCANCODE_F10, PcKey::f10},
    {SDL_SCANCODE_F11, PcKey::f11},     {SDL_SCANCODE_F12, PcKey::f12},
    {SDL_SCANCODE_ESCAPE, PcKey::escape}, {SDL_SCANCODE_BACKSPACE, PcKey::backspace},
    {SDL_SCANCODE_TAB, PcKey::tab},     {SDL_SCANCODE_RETURN, PcKey::enter},
    {SDL_SCANCODE_HOME, PcKey::home},   {SDL_SCANCODE_UP, PcKey::up},
    {SDL_SCANCODE_PAGEUP, PcKey::pageUp}, {SDL_SCANCODE_LEFT, PcKey::left},
    {SDL_SCANCODE_RIGHT, PcKey::right}, {SDL_SCANCODE_END, PcKey::end},
    {SDL_SCANCODE_DOWN, PcKey::down},   {SDL_SCANCODE_PAGEDOWN, PcKey::pageDown},
    {SDL_SCANCODE_INSERT, PcKey::insert}, {SDL_SCANCODE_DELETE, PcKey::del},
    {SDL_SCANCODE_KP_7, PcKey::keypad7}, {SDL_SCANCODE_KP_8, PcKey::keypad8},
    {SDL_SCANCODE_KP_9, PcKey::keypad9}, {SDL_SCANCODE_KP_4, PcKey::keypad4},
    {SDL_SCANCODE_KP_5, PcKey::keypad5}, {SDL_SCANCODE_KP_6, PcKey::keypad6},
    {SDL_SCANCODE_KP_1, PcKey::keypad1}, {SDL_SCANCODE_KP_2, PcKey::keypad2},
    {SDL_SCANCODE_KP_3, PcKey::keypad3}, {SDL_SCANCODE_KP_0, PcKey::keypad0},
    {SDL_SCANCODE_KP_PERIOD, PcKey::keypadPeriod}, {SDL_SCANCODE_KP_COMMA, PcKey::keypadPeriod},
    {SDL_SCANCODE_KP_ENTER, PcKey::keypadEnter}, {SDL_SCANCODE_KP_DIVIDE, PcKey::keypadDivide},
    {SDL_SCANCODE_KP_MULTIPLY, PcKey::keypadMultiply}, {SDL_SCANCODE_KP_MINUS, PcKey::keypadMinus},
    {SDL_SCANCODE_KP_PLUS, PcKey::keypadPlus},
};
// The groups are function keys, editing keys, cursor block and keypad, 43 in all. Only the number
// of rows is checked, so a new row needs its group's count raised as well.
static_assert(std::size(scancodeKeys) == 12 + 4 + 10 + 17, "every key of the table has its scan code");

PcKey pcKeyOf(SDL_Scancode scancode) {
    for (const ScancodeKey& entry : scancodeKeys) {
        if (entry.scancode == scancode) {
            return entry.key;
        }
    }
    return PcKey::none;
}

// Left and right keys have bits of their own, so that letting go of one leaves the other held. The
// values must agree with the masks of common/pc_keyboard.h, against which heldModifiers is tested.
// Zero means the key is no modifier.
uint8_t modifierBit(SDL_Scancode scancode) {
    switch (scancode) {
    case SDL_SCANCODE_LSHIFT: return 0x01;
    case SDL_SCANCODE_RSHIFT: return 0x02;
    case SDL_SCANCODE_LCTRL: return 0x04;
    case SDL_SCANCODE_RCTRL: return 0x08;
    case SDL_SCANCODE_LALT: return 0x10;
    case SDL_SCANCODE_RALT: return 0x20;
    default: return 0;
    }
}

// Drops the keystroke when the array is full, so keystrokeCount never passes capacity here.
void addKeystroke(TranslatedInput& out, uint16_t keystroke) {
    if (out.keystrokeCount < TranslatedInput::capacity) {
        out.keystrokes[out.keystrokeCount++] = keystroke;
    }
}

}  // namespace

uint16_t keystrokeForKey(SDL_Scancode scancode, uint8_t heldModifiers) {
    return pcKeystroke(pcKeyOf(scancode), heldModifiers);
}

void translateKeyDown(KeyTranslator& translator, SDL_Scancode scancode, bool repeat, TranslatedInput& out,
                      SDL_Keycode layoutKey) {
    // Any new key press ends the wait for a keypad key's text. With Num Lock off no such text
    // comes, and a flag left standing would swallow the next character typed.
    translator.keypadTextPending = false;
    if (const uint8_t bit = modifierBit(scancode)) {
        translator.heldModifiers |= bit;
        return;
    }
    const bool altHeld = (translator.heldModifiers & altBits) != 0;
    // Print Screen saves a picture of the display; so does Ctrl+P (P as the
    // layout places it), for desktops that keep Print Screen for their own
    // screenshot tool. The program has no use for Ctrl+P.
    const bool ctrlOnly = (translator.heldModifiers & ctrlBits) != 0 && !altHeld;
    // The scan code counts only when the layout's key is unknown. On a Dvorak layout the key at
    // the US position of P arrives as SDLK_l, so with Ctrl it copies the link and saves no
    // picture.
    const bool keyP = layoutKey == SDLK_p || (layoutKey == SDLK_UNKNOWN && scancode == SDL_SCANCODE_P);
    if (scancode == SDL_SCANCODE_PRINTSCREEN || (ctrlOnly && keyP)) {
        // A repeat is swallowed without a command: holding the key acts once, and the program
        // still sees nothing of it.
        if (!repeat) {
            out.command = WindowCommand::saveScreenshot;
        }
        return;
    }
    // Ctrl+L (L as the layout places it) copies the link of the screen on
    // display; L alone stays the program's Load/save.
    const bool keyL = layoutKey == SDLK_l || (layoutKey == SDLK_UNKNOWN && scancode == SDL_SCANCODE_L);
    if (ctrlOnly && keyL) {
        if (!repeat) {
            out.command = WindowCommand::copyLink;
        }
        return;
    }
    // This must come before the table lookup, which knows both Enter keys and would pass them to
    // the program.
    if (altHeld && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER)) {
        if (!repeat) {
            out.command = WindowCommand::toggleFullScreen;
        }
        return;
    }
    const PcKey pcKey = pcKeyOf(scancode);
    if (pcKey == PcKey::none) {
        return;
    }
    // Set only after the keystroke's key is known, for translateText to read when SDL's text for
    // the same press follows.
    translator.keypadTextPending = onKeypad(pcKey);
    addKeystroke(out, pcKeystroke(pcKey, translator.heldModifiers));
}

void translateKeyUp(KeyTranslator& translator, SDL_Scancode scancode) {
    translator.keypadTextPending = false;
    // For a key that is no modifier the mask is 0xFF and nothing changes. With both Ctrl keys held
    // (0x0C), releasing the left one leaves 0x08, so Ctrl still counts as held.
    translator.heldModifiers &= static_cast<uint8_t>(~modifierBit(scancode));
}

void translateText(KeyTranslator& translator, const char* utf8, TranslatedInput& out) {
    const auto* text = reinterpret_cast<const unsigned char*>(utf8);
    char32_t first = 0;
    // Only a text of exactly one character is taken for the keypad's duplicate: after "7" the
    // terminator follows, after the first character of "78" it does not, and that text is passed
    // on. The test for an empty text comes first, so the decoder is not called on one.
    if (translator.keypadTextPending && text[0] != 0 && text[decodeUtf8(text, first)] == 0) {
        // The keypad key already gave its cursor keystroke; this is the
        // character SDL adds for it.
        translator.keypadTextPending = false;
        return;
    }
    translator.keypadTextPending = false;
    // Appends behind the keystrokes already there and hands over only the room left: with 3
    // stored, writing starts at index 3 with room for 29.
    out.keystrokeCount += textKeystrokes(reinterpret_cast<const char*>(text), out.keystrokes + out.keystrokeCount,
                                         TranslatedInput::capacity - out.keystrokeCount);
}

void releaseModifiers(KeyTranslator& translator) {
    translator.heldModifiers = 0;
    translator.keypadTextPending = false;
}

void translateEvent(KeyTranslator& translator, const SDL_Event& event, TranslatedInput& out) {
    switch (event.type) {
    case SDL_KEYDOWN:
        translateKeyDown(translator, event.key.keysym.scancode, event.key.repeat != 0, out, event.key.keysym.sym);
        break;
    case SDL_KEYUP:
        translateKeyUp(translator, event.key.keysym.scancode);
        break;
    case SDL_TEXTINPUT:
        translateText(translator, event.text.text, out);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            releaseModifiers(translator);
        }
        break;
    default:
        break;
    }
}
