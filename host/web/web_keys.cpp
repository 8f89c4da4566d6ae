#include "web/web_keys.h"

#include <cstring>
#include <iterator>

namespace {

struct CodeKey {
    const char* code;
    PcKey key;
};

constexpr CodeKey codeKeys[] = {
    {"F1", PcKey::f1},   {"F2", PcKey::f2},   {"F3", PcKey::f3},   {"F4", PcKey::f4},
    {"F5", PcKey::f5},   {"F6", PcKey::f6},   {"F7", PcKey::f7},   {"F8", PcKey::f8},
    {"F9", PcKey::f9},   {"F10", PcKey::f10}, {"F11", PcKey::f11}, {"F12", PcKey::f12},
    {"Escape", PcKey::escape}, {"Backspace", PcKey::backspace}, {"Tab", PcKey::tab},
    {"Enter", PcKey::enter},
    {"Home", PcKey::home}, {"ArrowUp", PcKey::up}, {"PageUp", PcKey::pageUp},
    {"ArrowLeft", PcKey::left}, {"ArrowRight", PcKey::right}, {"End", PcKey::end},
    {"ArrowDown", PcKey::down}, {"PageDown", PcKey::pageDown}, {"Insert", PcKey::insert},
    {"Delete", PcKey::del},
    {"Numpad7", PcKey::keypad7}, {"Numpad8", PcKey::keypad8}, {"Numpad9", PcKey::keypad9},
    {"Numpad4", PcKey::keypad4}, {"Numpad5", PcKey::keypad5}, {"Numpad6", PcKey::keypad6},
    {"Numpad1", PcKey::keypad1}, {"Numpad2", PcKey::keypad2}, {"Numpad3", PcKey::keypad3},
    {"Numpad0", PcKey::keypad0}, {"NumpadDecimal", PcKey::keypadPeriod},
    {"NumpadComma", PcKey::keypadPeriod}, {"NumpadEnter", PcKey::keypadEnter},
    {"NumpadDivide", PcKey::keypadDivide}, {"NumpadMultiply", PcKey::keypadMultiply},
    {"NumpadSubtract", PcKey::keypadMinus}, {"NumpadAdd", PcKey::keypadPlus},
};

uint8_t heldBits(int modifiers) {
    uint8_t bits = 0;
    if (modifiers & webShift) bits |= 0x01;
    // AltGr is reported as Ctrl and Alt on some systems: it types characters.
    if ((modifiers & webCtrl) && !(modifiers & webAltGraph)) bits |= 0x04;
    if ((modifiers & webAlt) && !(modifiers & webAltGraph)) bits |= 0x10;
    return bits;
}

// Whether `key` is one printable character rather than a key's name
// ("Enter", "Dead", "Unidentified").
bool isOneCharacter(const char* key) {
    if (key == nullptr || key[0] == 0) return false;
    char32_t codePoint = 0;
    const int length = decodeUtf8(reinterpret_cast<const unsigned char*>(key), codePoint);
    return key[length] == 0;
}

void add(WebKeyResult& out, uint16_t keystroke) {
    if (out.keystrokeCount < WebKeyResult::capacity) out.keystrokes[out.keystrokeCount++] = keystroke;
}

// A key without a character by where it sits (`code`), or else by its name
// (`key`), which for these keys is their code's name: a touch screen's
// keyboard sends Enter and Backspace with an empty code, and a key the system
// maps to another (Caps Lock made Escape) keeps the code of its place.
PcKey pcKeyOf(const char* code, const char* key) {
    const PcKey byCode = pcKeyOfCode(code);
    if (byCode != PcKey::none || isOneCharacter(key)) return byCode;
    return pcKeyOfCode(key);
}

}  // namespace

PcKey pcKeyOfCode(const char* code) {
    if (code == nullptr) return PcKey::none;
    for (const CodeKey& entry : codeKeys) {
        if (std::strcmp(entry.code, code) == 0) return entry.key;
    }
    return PcKey::none;
}

WebKeyResult translateWebKey(const char* code, const char* key, int modifiers) {
    WebKeyResult out;
    const uint8_t held = heldBits(modifiers);
    const bool alt = (held & altBits) != 0;
    const bool ctrl = (held & ctrlBits) != 0;
    // Print Screen saves a picture, and so does Ctrl+P, as in the window
    // (P as the layout shows it): the browser's print dialog is not opened.
    const bool keyP = key != nullptr && (std::strcmp(key, "p") == 0 || std::strcmp(key, "P") == 0);
    if ((code != nullptr && std::strcmp(code, "PrintScreen") == 0) || (ctrl && !alt && keyP)) {
        out.command = PageCommand::savePicture;
        out.handled = true;
        return out;
    }
    const PcKey pcKey = pcKeyOf(code, key);
    if (alt && (pcKey == PcKey::enter || pcKey == PcKey::keypadEnter)) {
        out.command = PageCommand::toggleFullScreen;
        out.handled = true;
        return out;
    }
    // The page leaves the system's own keys alone: Tab moves the focus to
    // the controls beside the picture, and Meta belongs to the system.
    if (modifiers & webMeta) return out;
    if (pcKey == PcKey::tab) return out;
    if (pcKey != PcKey::none) {
        add(out, pcKeystroke(pcKey, held));
        out.handled = true;
        return out;
    }
    // A character: typed when no Ctrl or Alt makes it a shortcut; Ctrl and
    // Alt with a letter go to the browser (Ctrl+C copies, Alt+F opens a menu).
    if (!ctrl && !alt && isOneCharacter(key)) {
        out.keystrokeCount = textKeystrokes(key, out.keystrokes, WebKeyResult::capacity);
        out.handled = true;
    }
    return out;
}
