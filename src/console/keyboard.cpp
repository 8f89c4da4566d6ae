// The keyboard: a 16-entry buffer of raw keystrokes (scan code in the high
// byte, character code in the low byte) filled from the host, the fold of
// keystrokes into key codes, and Num Lock.
#include "console/console.h"
#include "console/host.h"
#include "console/keys.h"
#include "model/state.h"

namespace {

constexpr int bufferSize = sizeof(Console::keyBuffer) / sizeof(Console::keyBuffer[0]);
constexpr uint16_t testKeystroke = 0x6789;  // scan code 0x67, character 0x89

Console& console() { return consoleState; }

bool takeKeystroke(uint16_t& keystroke) {
    Console& c = console();
    if (c.keyCount == 0) return false;
    keystroke = c.keyBuffer[c.keyHead];
    c.keyHead = static_cast<int16_t>((c.keyHead + 1) % bufferSize);
    --c.keyCount;
    return true;
}

bool storeAtTail(uint16_t keystroke, bool typedDuringWait) {
    Console& c = console();
    if (c.keyCount >= bufferSize) return false;
    const int tail = (c.keyHead + c.keyCount) % bufferSize;
    c.keyBuffer[tail] = keystroke;
    c.keyTypedDuringWait[tail] = typedDuringWait;
    ++c.keyCount;
    return true;
}

// A host that ends the program stops every later wait at once too. The host
// is fetched outside the try (a missing one is the program's own fault, not
// a quit), so that in the web build, where each call inside a try goes
// through a trampoline of the page's JavaScript, only the host's own calls do.
template <typename Call>
auto askHost(Call call) {
    Host& h = host();
    try {
        return call(h);
    } catch (const QuitRequested&) {
        console().quitRequested = true;
        throw;
    }
}

// What the host shows before it waits for or looks at a key. Neither call
// can end the program, so they stay outside askHost's try: in the web build
// each call inside it goes through the page's JavaScript, and the search
// looks at the keyboard at every try.
void showDisplay() {
    drawDueMark();
    host().present(consoleState);
}

// The one-time choice of read service. The test keystroke is stored and read
// back from the end of the buffer it went into, so keys typed before the first
// read stay in order and none is lost to the test. This keyboard always has
// the extended read, which reports F11 and F12; a full buffer cannot take the
// test keystroke and leads to the same choice.
void chooseReadService() {
    Console& c = console();
    if (storeKeystroke(testKeystroke)) --c.keyCount;
    c.extendedReadChosen = true;
}

}  // namespace

bool storeKeystroke(uint16_t keystroke) { return storeAtTail(keystroke, false); }

uint16_t readKey() {
    if (!console().extendedReadChosen) chooseReadService();
    if (console().quitRequested) return key::escape;
    uint16_t keystroke;
    if (takeKeystroke(keystroke)) return keystroke;
    showDisplay();
    return askHost([](Host& h) { return h.waitKeystroke(); });
}

uint16_t getKey() {
    const uint16_t keystroke = readKey();
    uint16_t scan = keystroke >> 8;
    uint16_t character = keystroke & 0xFF;
    // 0xE0 as the character: a key of the separate cursor block, which then
    // gives the same code as the keypad's. 0xE0 as the scan code: the
    // keypad's Enter and '/', which then give the main keyboard's code.
    if (character == 0xE0) character = 0;
    else if (scan == 0xE0) scan = 0;
    if (character != 0) scan = 0;
    return static_cast<uint16_t>(scan << 8 | character);
}

bool keyWaiting() {
    Console& c = console();
    if (c.quitRequested) return false;
    if (c.keyCount > 0) return true;
    uint16_t keystroke = 0;
    showDisplay();
    const bool arrived = askHost([&keystroke](Host& h) { return h.pollKeystroke(keystroke); });
    if (arrived) storeKeystroke(keystroke);
    return arrived;
}

// The whole keystroke is discarded, a function key included, so that no half
// of it reaches the next prompt.
void waitAnyKey() { readKey(); }

// While the program sounds a tone or pauses, the user may already answer
// what is on the display (Escape right after a refused key's beep): those
// keys are taken from the host at the wait's end, before any prompt looks.
void keepKeysTypedDuringWait() {
    Console& c = console();
    uint16_t keystroke = 0;
    while (c.keyCount < bufferSize &&
           askHost([&keystroke](Host& h) { return h.takeKeystrokeTypedMeanwhile(keystroke); }))
        storeAtTail(keystroke, true);
}

// Keys typed before a prompt appeared are thrown away, except those typed
// during a tone, a beep or a pause, which stay in the order typed.
void flushKeys() {
    Console& c = console();
    uint16_t kept[bufferSize];
    int keptCount = 0;
    while (keyWaiting()) {
        const bool typedDuringWait = c.keyTypedDuringWait[c.keyHead];
        const uint16_t keystroke = readKey();
        if (typedDuringWait && keptCount < bufferSize) kept[keptCount++] = keystroke;
    }
    for (int i = 0; i < keptCount; ++i) storeAtTail(kept[i], true);
}

void setNumLock(bool on) { console().numLock = on; }
