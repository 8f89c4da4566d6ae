/*
 * Hand-built SDL events go through translateEvent, and the tests compare the 16-bit keystrokes and
 * window commands that come out. Small builders make the events, and feed runs them in order
 * through one KeyTranslator and gathers the results in an Outcome. The translator remembers what
 * is held down between events, so order matters, and a test that spans several calls of feed must
 * pass its own translator. One test carries the keystrokes on through storeKeystroke and getKey to
 * the key code that is read in the end. The last test checks the code page 437 mapping without any
 * events.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "shell/shell.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "sdl/key_translation.h"
#include "model/state.h"

namespace {

// The event starts zeroed, so fields not set here are 0. `mod` only fills the event's own modifier
// field; it does not press a modifier, which takes a separate key-down event before this one.
SDL_Event keyEvent(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    // The symbol comes from SDL's current key map. A test of another layout has to overwrite it
    // after this call, as the Dvorak events further down do.
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.keysym.mod = mod;
    return event;
}
SDL_Event down(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) { return keyEvent(SDL_KEYDOWN, scancode, mod); }
SDL_Event up(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) { return keyEvent(SDL_KEYUP, scancode, mod); }
SDL_Event text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The copy leaves out the last byte of the zeroed buffer, so the text stays terminated. Longer
    // text would be cut there, even in the middle of a UTF-8 character.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}
SDL_Event focusLost() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return event;
}

// The sum of a whole run of events: keystrokes are joined in order, but there is room for only one
// command.
struct Outcome {
    std::vector<uint16_t> keystrokes;
    WindowCommand command = WindowCommand::none;
};

// The translator is taken by reference, so keys still held at the end of one call are held at the
// start of the next.
Outcome feed(KeyTranslator& translator, std::initializer_list<SDL_Event> events) {
    Outcome outcome;
    for (const SDL_Event& event : events) {
        // A new one for each event, so that no output of the previous event can be appended a
        // second time.
        TranslatedInput input;
        translateEvent(translator, event, input);
        // Only the first keystrokeCount entries count. There may be none, as for a Ctrl key-down,
        // or several, as for the text "ab".
        outcome.keystrokes.insert(outcome.keystrokes.end(), input.keystrokes, input.keystrokes + input.keystrokeCount);
        // An event without a command does not erase an earlier one: after Ctrl+P the two key-ups
        // leave saveScreenshot in place. A later command does replace it, so a test that asks what
        // a repeat does must feed the repeat in a call of its own.
        if (input.command != WindowCommand::none) {
            outcome.command = input.command;
        }
    }
    return outcome;
}

// Starts with nothing held, so a case may leave its modifiers down without disturbing the next
// one.
Outcome feed(std::initializer_list<SDL_Event> events) {
    KeyTranslator translator;
    return feed(translator, events);
}

using Keys = std::vector<uint16_t>;

// A keystroke has the scan code in its high byte and the character in its low byte. Keypad 8 gives
// 0x4800, scan code 0x48 without a character, and the "8" that SDL sends after it must not become
// a second keystroke.
TEST(KeyTranslation, KeypadGivesCursorKeysWhateverNumLockSays) {
    struct Case {
        SDL_Scancode scancode;
        const char* numLockText;  // what SDL sends as text with Num Lock on
        uint16_t keystroke;
    };
    // The decimal key's text is a comma here, so dropping digits and the full stop alone would not
    // be enough: the text has to be dropped because of the key before it.
    const Case cases[] = {
        {SDL_SCANCODE_KP_7, "7", 0x4700}, {SDL_SCANCODE_KP_8, "8", 0x4800}, {SDL_SCANCODE_KP_9, "9", 0x4900},
        {SDL_SCANCODE_KP_4, "4", 0x4B00}, {SDL_SCANCODE_KP_5, "5", 0x4C00}, {SDL_SCANCODE_KP_6, "6", 0x4D00},
        {SDL_SCANCODE_KP_1, "1", 0x4F00}, {SDL_SCANCODE_KP_2, "2", 0x5000}, {SDL_SCANCODE_KP_3, "3", 0x5100},
        {SDL_SCANCODE_KP_0, "0", 0x5200}, {SDL_SCANCODE_KP_PERIOD, ",", 0x5300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        EXPECT_EQ(feed({down(c.scancode, KMOD_NUM), text(c.numLockText), up(c.scancode, KMOD_NUM)}).keystrokes,
                  Keys{c.keystroke});
        // With Num Lock off SDL sends no text, and the result has to be the same.
        EXPECT_EQ(feed({down(c.scancode), up(c.scancode)}).keystrokes, Keys{c.keystroke});
        // Held down: every repeat gives the key again, never its digit.
        KeyTranslator translator;
        EXPECT_EQ(feed(translator, {down(c.scancode, KMOD_NUM), text(c.numLockText),
                                    keyEvent(SDL_KEYDOWN, c.scancode, KMOD_NUM, true), text(c.numLockText)})
                      .keystrokes,
                  (Keys{c.keystroke, c.keystroke}));
    }
}

TEST(KeyTranslation, CursorBlockFoldsToTheKeypadCodes) {
    // The separate block carries 0xE0 in the character byte; the console's
    // getKey replaces it by 0, which leaves the keypad's code.
    struct Case {
        SDL_Scancode block, keypad;
    };
    const Case cases[] = {
        {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7},     {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8},
        {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9},   {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4},
        {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6},    {SDL_SCANCODE_END, SDL_SCANCODE_KP_1},
        {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2},     {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3},
        {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0},   {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD},
    };
    for (const Case& c : cases) {
        // The scan code can depend on what is held: Left is 0x4BE0 alone and 0x73E0 with Ctrl. So
        // the pairing is checked for several values and not just for 0.
        for (uint8_t held : {uint8_t(0), uint8_t(0x01), uint8_t(0x04)}) {
            const uint16_t block = keystrokeForKey(c.block, held);
            EXPECT_EQ(block & 0xFF, 0xE0) << SDL_GetScancodeName(c.block);
            // The keypad's side is compared unmasked, which also requires its character byte to be
            // 0. For Up, 0x48E0 masked to 0x4800 must equal the whole keystroke of keypad 8.
            EXPECT_EQ(block & 0xFF00, keystrokeForKey(c.keypad, held)) << SDL_GetScancodeName(c.block);
        }
    }
}

// The key code the program reads for a keystroke, through the console's fold.
int16_t keyCodeRead(uint16_t keystroke) {
    // storeKeystroke and getKey pass the key through state outside this function, so each call
    // begins from a reset.
    resetProgram();
    storeKeystroke(keystroke);
    // The narrowing gives both sides of the later comparison the same type, and with it the same
    // sign where the top bit is set.
    return static_cast<int16_t>(getKey());
}

// Follows a key the whole way, from event to key code. Different keystrokes may have to meet in
// one code: Return gives 0x1C0D and the keypad's Enter 0xE00D, yet both must read as key::enter.
TEST(KeyTranslation, TheProgramReadsItsKeyCodes) {
    struct Case {
        // An initializer_list does not own its elements. They live as long as `cases` because each
        // Case is brace-initialised in place; a list returned from a function would be left
        // dangling.
        std::initializer_list<SDL_Event> events;
        int16_t keyCode;
    };
    const Case cases[] = {
        {{down(SDL_SCANCODE_UP)}, key::up},           {{down(SDL_SCANCODE_KP_8)}, key::up},
        {{down(SDL_SCANCODE_DOWN)}, key::down},       {{down(SDL_SCANCODE_KP_2, KMOD_NUM), text("2")}, key::down},
        {{down(SDL_SCANCODE_LEFT)}, key::left},       {{down(SDL_SCANCODE_KP_4)}, key::left},
        {{down(SDL_SCANCODE_RIGHT)}, key::right},     {{down(SDL_SCANCODE_KP_6)}, key::right},
        {{down(SDL_SCANCODE_HOME)}, key::home},       {{down(SDL_SCANCODE_KP_7)}, key::home},
        {{down(SDL_SCANCODE_END)}, key::end},         {{down(SDL_SCANCODE_KP_1)}, key::end},
        {{down(SDL_SCANCODE_PAGEUP)}, key::pageUp},   {{down(SDL_SCANCODE_KP_9)}, key::pageUp},
        {{down(SDL_SCANCODE_PAGEDOWN)}, key::pageDown}, {{down(SDL_SCANCODE_KP_3)}, key::pageDown},
        {{down(SDL_SCANCODE_LCTRL), down(SDL_SCANCODE_LEFT)}, key::ctrlLeft},
        {{down(SDL_SCANCODE_LCTRL), down(SDL_SCANCODE_KP_4)}, key::ctrlLeft},
        {{down(SDL_SCANCODE_RCTRL), down(SDL_SCANCODE_RIGHT)}, key::ctrlRight},
        {{down(SDL_SCANCODE_RCTRL), down(SDL_SCANCODE_KP_6)}, key::ctrlRight},
        {{down(SDL_SCANCODE_RETURN)}, key::enter},    {{down(SDL_SCANCODE_KP_ENTER)}, key::enter},
        {{down(SDL_SCANCODE_BACKSPACE)}, key::backspace}, {{down(SDL_SCANCODE_ESCAPE)}, key::escape},
        {{down(SDL_SCANCODE_KP_PLUS), text("+")}, key::plus}, {{down(SDL_SCANCODE_KP_MINUS), text("-")}, key::minus},
        {{down(SDL_SCANCODE_F1)}, key::f1},           {{down(SDL_SCANCODE_F10)}, key::f10},
        {{down(SDL_SCANCODE_F11)}, key::f11},         {{down(SDL_SCANCODE_F12)}, key::f12},
        {{text("a")}, 'a'},                           {{text("é")}, int16_t(0x82)},
    };
    for (const Case& c : cases) {
        const Outcome outcome = feed(c.events);
        // An assertion that ends the test, because element 0 is read next. Exactly one keystroke
        // also means that the Ctrl key-down gave nothing and that the keypad's text was not typed
        // as well.
        ASSERT_EQ(outcome.keystrokes.size(), 1u) << SDL_GetScancodeName(c.events.begin()->key.keysym.scancode);
        EXPECT_EQ(keyCodeRead(outcome.keystrokes[0]), c.keyCode)
            << SDL_GetScancodeName(c.events.begin()->key.keysym.scancode);
    }
}

TEST(KeyTranslation, FunctionKeysAloneAndWithModifiers) {
    // The order must match the rows of `expected`, since both are indexed by k.
    const SDL_Scancode keys[12] = {SDL_SCANCODE_F1, SDL_SCANCODE_F2, SDL_SCANCODE_F3,  SDL_SCANCODE_F4,
                                   SDL_SCANCODE_F5, SDL_SCANCODE_F6, SDL_SCANCODE_F7,  SDL_SCANCODE_F8,
                                   SDL_SCANCODE_F9, SDL_SCANCODE_F10, SDL_SCANCODE_F11, SDL_SCANCODE_F12};
    // Scan codes of the extended read: alone, with Shift, Ctrl, Alt.
    const uint16_t expected[12][4] = {
        {0x3B00, 0x5400, 0x5E00, 0x6800}, {0x3C00, 0x5500, 0x5F00, 0x6900}, {0x3D00, 0x5600, 0x6000, 0x6A00},
        {0x3E00, 0x5700, 0x6100, 0x6B00}, {0x3F00, 0x5800, 0x6200, 0x6C00}, {0x4000, 0x5900, 0x6300, 0x6D00},
        {0x4100, 0x5A00, 0x6400, 0x6E00}, {0x4200, 0x5B00, 0x6500, 0x6F00}, {0x4300, 0x5C00, 0x6600, 0x7000},
        {0x4400, 0x5D00, 0x6700, 0x7100}, {0x8500, 0x8700, 0x8900, 0x8B00}, {0x8600, 0x8800, 0x8A00, 0x8C00},
    };
    // The order matches the columns of `expected`. The first entry only fills the place of "no
    // modifier" and is never sent, as the loop skips it when m is 0.
    const SDL_Scancode modifiers[4] = {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_LCTRL,
                                       SDL_SCANCODE_LALT};
    for (int k = 0; k < 12; ++k) {
        // For k = 10 and m = 2, F11 is pressed with Ctrl held and must give expected[10][2],
        // 0x8900; once Ctrl is up again it must give expected[10][0], 0x8500.
        for (int m = 0; m < 4; ++m) {
            SCOPED_TRACE(::testing::Message() << "F" << k + 1 << " modifier " << m);
            KeyTranslator translator;
            if (m > 0) {
                // The function key's own event carries KMOD_NONE, so the shifted code can only
                // come from the translator remembering this key-down.
                feed(translator, {down(modifiers[m])});
            }
            EXPECT_EQ(feed(translator, {down(keys[k]), up(keys[k])}).keystrokes, Keys{expected[k][m]});
            if (m > 0) {
                // Released, the key is plain again.
                feed(translator, {up(modifiers[m])});
                EXPECT_EQ(feed(translator, {down(keys[k])}).keystrokes, Keys{expected[k][0]});
            }
        }
    }
}

// Keys with a fixed meaning give their keystroke on key-down, such as 0x1C0D for Return: scan code
// 0x1C, character 13. Letters give nothing on key-down and come from the text event with a scan
// code of 0, so the keyboard layout decides which character it is.
TEST(KeyTranslation, EditingKeysAndCtrlArrows) {
    struct Case {
        std::initializer_list<SDL_Event> events;
        Keys keystrokes;
    };
    const Case cases[] = {
        {{down(SDL_SCANCODE_RETURN)}, {0x1C0D}},
        {{down(SDL_SCANCODE_KP_ENTER)}, {0xE00D}},  // folded to 13 by getKey
        {{down(SDL_SCANCODE_BACKSPACE)}, {0x0E08}},
        {{down(SDL_SCANCODE_ESCAPE)}, {0x011B}},
        {{down(SDL_SCANCODE_LCTRL), down(SDL_SCANCODE_LEFT)}, {0x73E0}},
        {{down(SDL_SCANCODE_RCTRL), down(SDL_SCANCODE_RIGHT)}, {0x74E0}},
        {{down(SDL_SCANCODE_LCTRL), down(SDL_SCANCODE_KP_4), text("4")}, {0x7300}},
        {{down(SDL_SCANCODE_LCTRL), down(SDL_SCANCODE_KP_6)}, {0x7400}},
        // Keypad operators: one keystroke, not also their text.
        {{down(SDL_SCANCODE_KP_PLUS), text("+")}, {0x4E2B}},
        {{down(SDL_SCANCODE_KP_MINUS), text("-")}, {0x4A2D}},
        // Letters, digits, space and '+' of the main keyboard come as text.
        {{down(SDL_SCANCODE_A), text("a"), up(SDL_SCANCODE_A)}, {'a'}},
        {{down(SDL_SCANCODE_LSHIFT), down(SDL_SCANCODE_Q), text("Q")}, {'Q'}},
        {{down(SDL_SCANCODE_SPACE), text(" ")}, {' '}},
        {{down(SDL_SCANCODE_1), text("1")}, {'1'}},
        {{down(SDL_SCANCODE_EQUALS), text("+")}, {'+'}},
        // Keys the program has no use for give nothing.
        {{down(SDL_SCANCODE_CAPSLOCK), down(SDL_SCANCODE_NUMLOCKCLEAR), down(SDL_SCANCODE_MENU)}, {}},
    };
    for (const Case& c : cases) {
        // Several cases never release Ctrl or Shift, so each needs a translator of its own.
        KeyTranslator translator;
        Outcome outcome;
        // Gathers keystrokes as feed does but leaves commands aside.
        for (const SDL_Event& event : c.events) {
            TranslatedInput input;
            translateEvent(translator, event, input);
            outcome.keystrokes.insert(outcome.keystrokes.end(), input.keystrokes,
                                      input.keystrokes + input.keystrokeCount);
        }
        EXPECT_EQ(outcome.keystrokes, c.keystrokes) << "first key " << SDL_GetScancodeName(c.events.begin()->key.keysym.scancode);
    }
}

// Each character that has a byte in code page 437 becomes one keystroke with that byte and a zero
// scan code. The rest are dropped singly, without losing their neighbours: "x€y" still types x and
// y.
TEST(KeyTranslation, TextIsTypedInCodePage437) {
    struct Case {
        const char* name;
        std::initializer_list<SDL_Event> events;
        Keys keystrokes;
    };
    // In the malformed text, 0xFF cannot start a UTF-8 character and 0xC3 lacks its second byte;
    // the z after it must survive. A hex escape runs on through hex digits, so a letter from a to
    // f in place of that z would become part of the escape.
    const Case cases[] = {
        // AltGr on a German layout: AltGr+Q types '@', AltGr+E '€' (not in the set).
        {"AltGr", {down(SDL_SCANCODE_RALT), down(SDL_SCANCODE_Q), text("@"), down(SDL_SCANCODE_E), text("€")},
         {'@'}},
        // A dead key gives no text itself; the composed letter comes after.
        {"dead key", {down(SDL_SCANCODE_EQUALS), up(SDL_SCANCODE_EQUALS), down(SDL_SCANCODE_E), text("é")}, {0x82}},
        {"letters", {text("äöüßÄÖÜ£¥ñ")}, {0x84, 0x94, 0x81, 0xE1, 0x8E, 0x99, 0x9A, 0x9C, 0x9D, 0xA4}},
        {"no key before the text", {text("ab")}, {'a', 'b'}},
        {"missing from the set", {text("€łŒ😀")}, {}},
        {"mixed", {text("x€y")}, {'x', 'y'}},
        // Symbols that the set keeps at 1 to 31 would act as Backspace,
        // Enter or Escape if passed on.
        {"control symbols", {text("◘♪←☺")}, {}},
        {"malformed", {text("a\xff\xc3z")}, {'a', 'z'}},
        // After the keypad's key-up a digit is typed text, not the keypad's.
        {"digit after keypad key",
         {down(SDL_SCANCODE_KP_8), up(SDL_SCANCODE_KP_8), text("8")},
         {0x4800, '8'}},
    };
    for (const Case& c : cases) {
        // One translator for the whole case, because the fate of a text depends on the keys before
        // it: "8" is dropped while keypad 8 is down and typed after its key-up.
        KeyTranslator translator;
        Outcome outcome;
        for (const SDL_Event& event : c.events) {
            TranslatedInput input;
            translateEvent(translator, event, input);
            outcome.keystrokes.insert(outcome.keystrokes.end(), input.keystrokes,
                                      input.keystrokes + input.keystrokeCount);
        }
        EXPECT_EQ(outcome.keystrokes, c.keystrokes) << c.name;
    }
}

// The steps share one translator and build on each other: Ctrl is still held from the first when
// the focus goes, and the second must find it released.
TEST(KeyTranslation, ModifiersAreReleasedWhenFocusIsLost) {
    KeyTranslator translator;
    EXPECT_EQ(feed(translator, {down(SDL_SCANCODE_LCTRL), down(SDL_SCANCODE_LEFT)}).keystrokes, Keys{0x73E0});
    // The Ctrl key-up goes to another window.
    EXPECT_EQ(feed(translator, {focusLost(), down(SDL_SCANCODE_LEFT)}).keystrokes, Keys{0x4BE0});
    // Had Alt outlived the loss of focus, Return would give toggleFullScreen here.
    EXPECT_EQ(feed(translator, {down(SDL_SCANCODE_LALT), focusLost(), down(SDL_SCANCODE_RETURN)}).command,
              WindowCommand::none);
    // With both Shift keys down, releasing one leaves Shift held.
    EXPECT_EQ(feed(translator, {down(SDL_SCANCODE_LSHIFT), down(SDL_SCANCODE_RSHIFT), up(SDL_SCANCODE_LSHIFT),
                                down(SDL_SCANCODE_F1)})
                  .keystrokes,
              Keys{0x5400});
}

// A key combination that commands the window must yield its command and no keystroke, or the
// program would act on the same key too.
TEST(KeyTranslation, WindowCommandsAreNotPassedOn) {
    for (SDL_Scancode enter : {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}) {
        for (SDL_Scancode alt : {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT}) {
            const Outcome outcome = feed({down(alt), down(enter)});
            EXPECT_TRUE(outcome.keystrokes.empty());
            EXPECT_EQ(outcome.command, WindowCommand::toggleFullScreen);
        }
    }
    // Print Screen, and Ctrl+P where the desktop keeps Print Screen.
    const Outcome shot = feed({down(SDL_SCANCODE_PRINTSCREEN), up(SDL_SCANCODE_PRINTSCREEN)});
    EXPECT_TRUE(shot.keystrokes.empty());
    EXPECT_EQ(shot.command, WindowCommand::saveScreenshot);
    for (SDL_Scancode ctrl : {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL}) {
        // The key-ups are included to show that they add no keystroke either.
        const Outcome ctrlP = feed({down(ctrl), down(SDL_SCANCODE_P), up(SDL_SCANCODE_P), up(ctrl)});
        EXPECT_TRUE(ctrlP.keystrokes.empty());
        EXPECT_EQ(ctrlP.command, WindowCommand::saveScreenshot);
    }
    // Ctrl+L copies the screen's link; L alone is the program's Load/save.
    for (SDL_Scancode ctrl : {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL}) {
        const Outcome ctrlL = feed({down(ctrl), down(SDL_SCANCODE_L), up(SDL_SCANCODE_L), up(ctrl)});
        EXPECT_TRUE(ctrlL.keystrokes.empty());
        EXPECT_EQ(ctrlL.command, WindowCommand::copyLink);
    }
    EXPECT_EQ(feed({down(SDL_SCANCODE_L), text("L"), up(SDL_SCANCODE_L)}).keystrokes, Keys{'L'});
    // P and L as the layout places them: on a Dvorak keyboard P is the key
    // that is R elsewhere, and the key in P's place types L.
    SDL_Event dvorakP = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_R);
    // Replaces the symbol that keyEvent took from SDL's key map; the scan code stays that of R.
    dvorakP.key.keysym.sym = SDLK_p;
    SDL_Event dvorakL = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_P);
    dvorakL.key.keysym.sym = SDLK_l;
    EXPECT_EQ(feed({down(SDL_SCANCODE_LCTRL), dvorakP}).command, WindowCommand::saveScreenshot);
    // This key has the scan code of P and the symbol of L. Going by the scan code would save a
    // picture instead of copying the link.
    EXPECT_EQ(feed({down(SDL_SCANCODE_LCTRL), dvorakL}).command, WindowCommand::copyLink);
    // P alone types its letter; with Alt (AltGr) as well, it is no command.
    const Outcome letter = feed({down(SDL_SCANCODE_P), text("p"), up(SDL_SCANCODE_P)});
    EXPECT_EQ(letter.keystrokes, Keys{'p'});
    EXPECT_EQ(letter.command, WindowCommand::none);
    EXPECT_EQ(feed({down(SDL_SCANCODE_LCTRL), down(SDL_SCANCODE_RALT), down(SDL_SCANCODE_P)}).command,
              WindowCommand::none);
    // Held down, Ctrl+P saves one picture, not one per repeat.
    KeyTranslator held;
    EXPECT_EQ(feed(held, {down(SDL_SCANCODE_LCTRL), down(SDL_SCANCODE_P)}).command, WindowCommand::saveScreenshot);
    // Fed separately from the first press, whose command would otherwise still stand in the
    // Outcome and hide what the repeat did.
    EXPECT_EQ(feed(held, {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_P, KMOD_LCTRL, true)}).command, WindowCommand::none);
    // Held down, the toggle does not flicker back and forth.
    KeyTranslator translator;
    feed(translator, {down(SDL_SCANCODE_LALT), down(SDL_SCANCODE_RETURN)});
    const Outcome repeat = feed(translator, {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, true)});
    EXPECT_EQ(repeat.command, WindowCommand::none);
    // Dropping the repeated command is not enough: the repeat must not reach the program as a
    // plain Enter.
    EXPECT_TRUE(repeat.keystrokes.empty());
}

// The round trip shows that no two bytes from 1 to 255 share a code point, since the way back
// could return only one of them. Byte 0 stands apart because its code point may be 0.
TEST(CodePage437, EveryByteMapsToUnicodeAndBack) {
    EXPECT_EQ(unicodeToCp437(cp437ToUnicode(0)), 0);
    for (int byte = 1; byte < 256; ++byte) {
        const char32_t codePoint = cp437ToUnicode(uint8_t(byte));
        EXPECT_NE(codePoint, 0u) << byte;
        EXPECT_EQ(unicodeToCp437(codePoint), byte) << "byte " << byte << " U+" << std::hex << uint32_t(codePoint);
    }
    // A table with its entries swapped would still pass the round trip, so a few known pairs pin
    // it down. Byte 24 has its arrow here although typed text drops the symbols at 1 to 31: that
    // is the translator's doing, not the table's.
    EXPECT_EQ(cp437ToUnicode(0x82), U'é');
    EXPECT_EQ(cp437ToUnicode(24), U'↑');
    EXPECT_EQ(unicodeToCp437(U'€'), -1);
}

}  // namespace
