/*
 * Runs a table of browser key events through translateWebKey and checks the three things each
 * result carries: the keystrokes, whether the event was handled, and a page command. The rows
 * share no state, so their order does not matter and a new case needs only a new row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "web/web_keys.h"

namespace {

struct Case {
    const char* what;
    // Empty in the touch keyboard rows, where the result has to come from key alone.
    const char* code;
    // Either a key's name, such as "Enter", or the character itself in UTF-8: the bytes C3 A9 are
    // é, expected as the single code page 437 byte 0x82.
    const char* key;
    // Flags joined with |, 0 when nothing is held.
    int modifiers;
    // The exact sequence expected. Enter's 0x1C0D has scan code 0x1C in the high byte and
    // character 0x0D in the low one, while typed letters are the bare character.
    std::vector<uint16_t> keystrokes;
    // Not implied by the keystrokes: the euro sign row and the command rows expect none and are
    // still handled. In the rows expecting false, there is neither a keystroke nor a command.
    bool handled;
    PageCommand command;
};

// Key events as browsers send them: the code names the place on the
// keyboard, the key what the layout makes of it.
TEST(WebKeys, KeyEventsGiveTheWindowsKeystrokes) {
    const Case cases[] = {
        {"F5, kept from the reload", "F5", "F5", 0, {0x3F00}, true, PageCommand::none},
        {"F12", "F12", "F12", 0, {0x8600}, true, PageCommand::none},
        {"Shift+F1", "F1", "F1", webShift, {0x5400}, true, PageCommand::none},
        {"cursor block Up", "ArrowUp", "ArrowUp", 0, {0x48E0}, true, PageCommand::none},
        {"Ctrl+Left", "ArrowLeft", "ArrowLeft", webCtrl, {0x73E0}, true, PageCommand::none},
        {"keypad 8, Num Lock on", "Numpad8", "8", 0, {0x4800}, true, PageCommand::none},
        {"keypad 8, Num Lock off", "Numpad8", "ArrowUp", 0, {0x4800}, true, PageCommand::none},
        {"keypad comma of a German keyboard", "NumpadDecimal", ",", 0, {0x5300}, true, PageCommand::none},
        {"keypad Enter", "NumpadEnter", "Enter", 0, {0xE00D}, true, PageCommand::none},
        {"a letter", "KeyA", "a", 0, {'a'}, true, PageCommand::none},
        {"a capital", "KeyA", "A", webShift, {'A'}, true, PageCommand::none},
        {"é of a French layout", "Digit2", "\xC3\xA9", 0, {0x82}, true, PageCommand::none},
        {"AltGr+q of a German layout (Ctrl and Alt held)", "KeyQ", "@", webCtrl | webAlt | webAltGraph, {'@'}, true,
         PageCommand::none},
        // A typing key is the program's even when the code page lacks its character.
        {"a character code page 437 lacks", "KeyE", "\xE2\x82\xAC", 0, {}, true, PageCommand::none},
        {"a dead key, before its letter", "BracketLeft", "Dead", 0, {}, false, PageCommand::none},
        {"a touch keyboard's key", "", "Unidentified", 0, {}, false, PageCommand::none},
        // A touch screen's keyboard sends no code: its keys are known by name.
        {"a touch keyboard's Enter", "", "Enter", 0, {0x1C0D}, true, PageCommand::none},
        {"a touch keyboard's Backspace", "", "Backspace", 0, {0x0E08}, true, PageCommand::none},
        {"a touch keyboard's letter", "", "k", 0, {'k'}, true, PageCommand::none},
        {"Caps Lock made Escape by the system", "CapsLock", "Escape", 0, {0x011B}, true, PageCommand::none},
        {"Alt+F, the browser's menu", "KeyF", "f", webAlt, {}, false, PageCommand::none},
        {"Ctrl+C, the browser's", "KeyC", "c", webCtrl, {}, false, PageCommand::none},
        {"Tab, to the controls", "Tab", "Tab", 0, {}, false, PageCommand::none},
        {"Meta+R, the system's", "KeyR", "r", webMeta, {}, false, PageCommand::none},
        {"Alt+Enter", "Enter", "Enter", webAlt, {}, true, PageCommand::toggleFullScreen},
        {"Print Screen", "PrintScreen", "PrintScreen", 0, {}, true, PageCommand::savePicture},
        {"Ctrl+P", "KeyP", "p", webCtrl, {}, true, PageCommand::savePicture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WebKeyResult result = translateWebKey(c.code, c.key, c.modifiers);
        // Copying just keystrokeCount entries makes the comparison cover length as well as values,
        // so an empty list demands a count of 0.
        EXPECT_EQ(std::vector<uint16_t>(result.keystrokes, result.keystrokes + result.keystrokeCount), c.keystrokes);
        EXPECT_EQ(result.handled, c.handled);
        EXPECT_EQ(result.command, c.command);
    }
}

}  // namespace
