#include "sdl/key_translation.h"

#include <iterator>

#include "console/cp437.h"

namespace {

// One row per key without a character: the raw keystroke alone and with
// Shift, Ctrl or Alt held, as the extended keyboard read reports them. Keys
// of the separate cursor block carry 0xE0 in the character byte, which the
// console's getKey folds away, so they end as the keypad's codes. The keypad
// rows give the cursor codes whatever the Num Lock light says; Shift does not
// turn them into digits.
struct KeyRow {
    SDL_Scancode scancode;
    uint16_t plain;
    uint16_t shift;
    uint16_t ctrl;
    uint16_t alt;
    bool keypad;  // SDL may also send its character as text
};

constexpr KeyRow keyTable[] = {
    //  key                       plain   shift   ctrl    alt    keypad
    {SDL_SCANCODE_F1,           0x3B00, 0x5400, 0x5E00, 0x6800, false},
    {SDL_SCANCODE_F2,           0x3C00, 0x5500, 0x5F00, 0x6900, false},
    {SDL_SCANCODE_F3,           0x3D00, 0x5600, 0x6000, 0x6A00, false},
    {SDL_SCANCODE_F4,           0x3E00, 0x5700, 0x6100, 0x6B00, false},
    {SDL_SCANCODE_F5,           0x3F00, 0x5800, 0x6200, 0x6C00, false},
    {SDL_SCANCODE_F6,           0x4000, 0x5900, 0x6300, 0x6D00, false},
    {SDL_SCANCODE_F7,           0x4100, 0x5A00, 0x6400, 0x6E00, false},
    {SDL_SCANCODE_F8,           0x4200, 0x5B00, 0x6500, 0x6F00, false},
    {SDL_SCANCODE_F9,           0x4300, 0x5C00, 0x6600, 0x7000, false},
    {SDL_SCANCODE_F10,          0x4400, 0x5D00, 0x6700, 0x7100, false},
    {SDL_SCANCODE_F11,          0x8500, 0x8700, 0x8900, 0x8B00, false},
    {SDL_SCANCODE_F12,          0x8600, 0x8800, 0x8A00, 0x8C00, false},
    {SDL_SCANCODE_ESCAPE,       0x011B, 0x011B, 0x011B, 0x0100, false},
    {SDL_SCANCODE_BACKSPACE,    0x0E08, 0x0E08, 0x0E7F, 0x0E00, false},
    {SDL_SCANCODE_TAB,          0x0F09, 0x0F00, 0x9400, 0xA500, false},
    {SDL_SCANCODE_RETURN,       0x1C0D, 0x1C0D, 0x1C0A, 0x1C00, false},
    // The separate cursor block.
    {SDL_SCANCODE_HOME,         0x47E0, 0x47E0, 0x77E0, 0x9700, false},
    {SDL_SCANCODE_UP,           0x48E0, 0x48E0, 0x8DE0, 0x9800, false},
    {SDL_SCANCODE_PAGEUP,       0x49E0, 0x49E0, 0x84E0, 0x9900, false},
    {SDL_SCANCODE_LEFT,         0x4BE0, 0x4BE0, 0x73E0, 0x9B00, false},
    {SDL_SCANCODE_RIGHT,        0x4DE0, 0x4DE0, 0x74E0, 0x9D00, false},
    {SDL_SCANCODE_END,          0x4FE0, 0x4FE0, 0x75E0, 0x9F00, false},
    {SDL_SCANCODE_DOWN,         0x50E0, 0x50E0, 0x91E0, 0xA000, false},
    {SDL_SCANCODE_PAGEDOWN,     0x51E0, 0x51E0, 0x76E0, 0xA100, false},
    {SDL_SCANCODE_INSERT,       0x52E0, 0x52E0, 0x92E0, 0xA200, false},
    {SDL_SCANCODE_DELETE,       0x53E0, 0x53E0, 0x93E0, 0xA300, false},
    // The numeric keypad, always as cursor keys.
    {SDL_SCANCODE_KP_7,         0x4700, 0x4700, 0x7700, 0x9700, true},
    {SDL_SCANCODE_KP_8,         0x4800, 0x4800, 0x8D00, 0x9800, true},
    {SDL_SCANCODE_KP_9,         0x4900, 0x4900, 0x8400, 0x9900, true},
    {SDL_SCANCODE_KP_4,         0x4B00, 0x4B00, 0x7300, 0x9B00, true},
    {SDL_SCANCODE_KP_5,         0x4C00, 0x4C00, 0x8F00, 0x4C00, true},
    {SDL_SCANCODE_KP_6,         0x4D00, 0x4D00, 0x7400, 0x9D00, true},
    {SDL_SCANCODE_KP_1,         0x4F00, 0x4F00, 0x7500, 0x9F00, true},
    {SDL_SCANCODE_KP_2,         0x5000, 0x5000, 0x9100, 0xA000, true},
    {SDL_SCANCODE_KP_3,         0x5100, 0x5100, 0x7600, 0xA100, true},
    {SDL_SCANCODE_KP_0,         0x5200, 0x5200, 0x9200, 0xA200, true},
    {SDL_SCANCODE_KP_PERIOD,    0x5300, 0x5300, 0x9300, 0xA300, true},
    {SDL_SCANCODE_KP_COMMA,     0x5300, 0x5300, 0x9300, 0xA300, true},
    {SDL_SCANCODE_KP_ENTER,     0xE00D, 0xE00D, 0xE00A, 0xA600, true},
    {SDL_SCANCODE_KP_DIVIDE,    0xE02F, 0xE02F, 0x9500, 0xA400, true},
    {SDL_SCANCODE_KP_MULTIPLY,  0x372A, 0x372A, 0x9600, 0x3700, true},
    {SDL_SCANCODE_KP_MINUS,     0x4A2D, 0x4A2D, 0x8E00, 0x4A00, true},
    {SDL_SCANCODE_KP_PLUS,      0x4E2B, 0x4E2B, 0x9000, 0x4E00, true},
};
static_assert(std::size(keyTable) == 12 + 4 + 10 + 17, "every key of the table has its row");

const KeyRow* findKeyRow(SDL_Scancode scancode) {
    for (const KeyRow& row : keyTable) {
        if (row.scancode == scancode) {
            return &row;
        }
    }
    return nullptr;
}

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

void addKeystroke(TranslatedInput& out, uint16_t keystroke) {
    if (out.keystrokeCount < TranslatedInput::capacity) {
        out.keystrokes[out.keystrokeCount++] = keystroke;
    }
}

// Decodes one UTF-8 sequence at text; returns its length in bytes (at least
// 1, so that a malformed byte is skipped) and the code point, or U+FFFD for a
// malformed sequence.
int decodeUtf8(const unsigned char* text, char32_t& codePoint) {
    const unsigned char lead = text[0];
    int length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        codePoint = 0xFFFD;
        return 1;
    }
    for (int i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) {
            codePoint = 0xFFFD;
            return i;
        }
        value = (value << 6) | (text[i] & 0x3F);
    }
    codePoint = (value < smallest || value > 0x10FFFF) ? 0xFFFD : value;
    return length;
}

}  // namespace

uint16_t keystrokeForKey(SDL_Scancode scancode, uint8_t heldModifiers) {
    const KeyRow* row = findKeyRow(scancode);
    if (row == nullptr) {
        return 0;
    }
    if (heldModifiers & altBits) {
        return row->alt;
    }
    if (heldModifiers & ctrlBits) {
        return row->ctrl;
    }
    if (heldModifiers & shiftBits) {
        return row->shift;
    }
    return row->plain;
}

void translateKeyDown(KeyTranslator& translator, SDL_Scancode scancode, bool repeat, TranslatedInput& out,
                      SDL_Keycode key) {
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
    const bool keyP = key == SDLK_p || (key == SDLK_UNKNOWN && scancode == SDL_SCANCODE_P);
    if (scancode == SDL_SCANCODE_PRINTSCREEN || (ctrlOnly && keyP)) {
        if (!repeat) {
            out.command = WindowCommand::saveScreenshot;
        }
        return;
    }
    if (altHeld && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER)) {
        if (!repeat) {
            out.command = WindowCommand::toggleFullScreen;
        }
        return;
    }
    const KeyRow* row = findKeyRow(scancode);
    if (row == nullptr) {
        return;
    }
    translator.keypadTextPending = row->keypad;
    addKeystroke(out, keystrokeForKey(scancode, translator.heldModifiers));
}

void translateKeyUp(KeyTranslator& translator, SDL_Scancode scancode) {
    translator.keypadTextPending = false;
    translator.heldModifiers &= static_cast<uint8_t>(~modifierBit(scancode));
}

void translateText(KeyTranslator& translator, const char* utf8, TranslatedInput& out) {
    const auto* text = reinterpret_cast<const unsigned char*>(utf8);
    char32_t first = 0;
    if (translator.keypadTextPending && text[0] != 0 && text[decodeUtf8(text, first)] == 0) {
        // The keypad key already gave its cursor keystroke; this is the
        // character SDL adds for it.
        translator.keypadTextPending = false;
        return;
    }
    translator.keypadTextPending = false;
    while (*text != 0) {
        char32_t codePoint = 0;
        text += decodeUtf8(text, codePoint);
        const int character = unicodeToCp437(codePoint);
        // Code page 437 shows symbols at 1 to 31, but as keystrokes those are
        // control characters (8 Backspace, 13 Enter, 27 Escape): typing a
        // symbol must not act as one of them.
        if (character >= 32 && character <= 255) {
            addKeystroke(out, static_cast<uint16_t>(character));
        }
    }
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
