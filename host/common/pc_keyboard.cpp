#include "common/pc_keyboard.h"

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
    uint16_t plain;
    uint16_t shift;
    uint16_t ctrl;
    uint16_t alt;
};

// In the order of PcKey, from f1.
constexpr KeyRow keyTable[] = {
    //  plain   shift   ctrl    alt
    {0x3B00, 0x5400, 0x5E00, 0x6800},  // F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},  // F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},  // F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},  // F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},  // F5
    {0x4000, 0x5900, 0x6300, 0x6D00},  // F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},  // F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},  // F8
    {0x4300, 0x5C00, 0x6600, 0x7000},  // F9
    {0x4400, 0x5D00, 0x6700, 0x7100},  // F10
    {0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
    {0x011B, 0x011B, 0x011B, 0x0100},  // Escape
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00},  // Backspace
    {0x0F09, 0x0F00, 0x9400, 0xA500},  // Tab
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},  // Enter
    {0x47E0, 0x47E0, 0x77E0, 0x9700},  // Home
    {0x48E0, 0x48E0, 0x8DE0, 0x9800},  // Up
    {0x49E0, 0x49E0, 0x84E0, 0x9900},  // PgUp
    {0x4BE0, 0x4BE0, 0x73E0, 0x9B00},  // Left
    {0x4DE0, 0x4DE0, 0x74E0, 0x9D00},  // Right
    {0x4FE0, 0x4FE0, 0x75E0, 0x9F00},  // End
    {0x50E0, 0x50E0, 0x91E0, 0xA000},  // Down
    {0x51E0, 0x51E0, 0x76E0, 0xA100},  // PgDn
    {0x52E0, 0x52E0, 0x92E0, 0xA200},  // Insert
    {0x53E0, 0x53E0, 0x93E0, 0xA300},  // Delete
    {0x4700, 0x4700, 0x7700, 0x9700},  // keypad 7
    {0x4800, 0x4800, 0x8D00, 0x9800},  // keypad 8
    {0x4900, 0x4900, 0x8400, 0x9900},  // keypad 9
    {0x4B00, 0x4B00, 0x7300, 0x9B00},  // keypad 4
    {0x4C00, 0x4C00, 0x8F00, 0x4C00},  // keypad 5
    {0x4D00, 0x4D00, 0x7400, 0x9D00},  // keypad 6
    {0x4F00, 0x4F00, 0x7500, 0x9F00},  // keypad 1
    {0x5000, 0x5000, 0x9100, 0xA000},  // keypad 2
    {0x5100, 0x5100, 0x7600, 0xA100},  // keypad 3
    {0x5200, 0x5200, 0x9200, 0xA200},  // keypad 0
    {0x5300, 0x5300, 0x9300, 0xA300},  // keypad . (or ,)
    {0xE00D, 0xE00D, 0xE00A, 0xA600},  // keypad Enter
    {0xE02F, 0xE02F, 0x9500, 0xA400},  // keypad /
    {0x372A, 0x372A, 0x9600, 0x3700},  // keypad *
    {0x4A2D, 0x4A2D, 0x8E00, 0x4A00},  // keypad -
    {0x4E2B, 0x4E2B, 0x9000, 0x4E00},  // keypad +
};
static_assert(std::size(keyTable) == int(PcKey::keypadPlus), "every key has its row, in the order of PcKey");

}  // namespace

uint16_t pcKeystroke(PcKey key, uint8_t heldModifiers) {
    if (key == PcKey::none) return 0;
    const KeyRow& row = keyTable[int(key) - int(PcKey::f1)];
    if (heldModifiers & altBits) return row.alt;
    if (heldModifiers & ctrlBits) return row.ctrl;
    if (heldModifiers & shiftBits) return row.shift;
    return row.plain;
}

bool onKeypad(PcKey key) { return key >= PcKey::keypad7; }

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

int textKeystrokes(const char* utf8, uint16_t* out, int capacity) {
    const auto* text = reinterpret_cast<const unsigned char*>(utf8);
    int count = 0;
    while (*text != 0) {
        char32_t codePoint = 0;
        text += decodeUtf8(text, codePoint);
        const int character = unicodeToCp437(codePoint);
        if (character >= 32 && character <= 255 && count < capacity) out[count++] = static_cast<uint16_t>(character);
    }
    return count;
}
