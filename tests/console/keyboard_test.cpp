#include "console/console.h"
#include "console/keys.h"
#include "support/program_test.h"

namespace {

using KeyboardTest = ProgramTest;

TEST_F(KeyboardTest, GetKeyFoldsKeystrokesIntoKeyCodes) {
    struct Case {
        uint16_t keystroke, code;
        const char* what;
    };
    // A character in the low byte is kept alone, so 0x1E61 gives 0x61. A low byte of 0 leaves the
    // high byte as the code, and 0xE0 from the cursor block is folded to that form: 0x48E0 gives
    // 0x4800.
    const Case cases[] = {
        {0x4800, 0x4800, "keypad Up"},
        {0x48E0, 0x4800, "Up of the cursor block"},
        {0x4BE0, 0x4B00, "Left of the cursor block"},
        {0x1C0D, 13, "Enter"},
        {0xE00D, 13, "keypad Enter"},
        {0xE02F, '/', "keypad slash"},
        {0x1E61, 'a', "letter a, not folded to upper case"},
        {0x011B, 27, "Escape"},
        {0x8500, 0x8500, "F11"},
        {0x8600, 0x8600, "F12"},
        {0x3B00, 0x3B00, "F1"},
        {0x7300, 0x7300, "Ctrl+Left"},
        {0x0082, 0x82, "a code page 437 character"},
    };
    for (const Case& c : cases) host.pressKeystroke(c.keystroke);
    for (const Case& c : cases) EXPECT_EQ(getKey(), c.code) << c.what;
}

TEST_F(KeyboardTest, ReadKeyReturnsTheRawKeystrokeAndPresentsBeforeWaiting) {
    host.pressKeystroke(0x48E0);
    host.onWait = [](TestHost& h) { EXPECT_GT(h.presentCount, 0); };
    EXPECT_EQ(readKey(), 0x48E0);
    EXPECT_EQ(host.waitCount, 1);
    // With no key left the test host throws instead of blocking, so one read too many fails a test
    // and does not hang it.
    EXPECT_THROW(readKey(), TestHost::KeysRunOut);
}

TEST_F(KeyboardTest, TheFirstReadLosesNoKeyTypedBeforeIt) {
    // Keys already in the buffer when the read service is chosen keep their
    // order, and the test keystroke never reaches the program.
    ASSERT_TRUE(storeKeystroke('a'));
    ASSERT_TRUE(storeKeystroke('b'));
    host.typeKeys("c");
    EXPECT_EQ(readKey(), 'a');
    EXPECT_EQ(readKey(), 'b');
    EXPECT_EQ(readKey(), 'c');
    EXPECT_TRUE(consoleState.extendedReadChosen);
    EXPECT_FALSE(keyWaiting());
}

TEST_F(KeyboardTest, TheBufferHolds16KeystrokesInOrder) {
    for (int k = 0; k < 16; ++k) EXPECT_TRUE(storeKeystroke(static_cast<uint16_t>('A' + k)));
    EXPECT_FALSE(storeKeystroke('x'));
    for (int k = 0; k < 10; ++k) EXPECT_EQ(getKey(), 'A' + k);
    // Wrap round the end of the buffer.
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(storeKeystroke(static_cast<uint16_t>('a' + k)));
    // Ten reads left 'K' to 'P', six keystrokes, and ten more make it 16 again.
    EXPECT_FALSE(storeKeystroke('x'));
    for (int k = 10; k < 16; ++k) EXPECT_EQ(getKey(), 'A' + k);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(getKey(), 'a' + k);
}

TEST_F(KeyboardTest, KeyWaitingKeepsTheKeyAndFlushKeysDiscardsAll) {
    host.typeKeys("w");
    EXPECT_FALSE(keyWaiting());  // not typed until the program waits
    host.keys.clear();
    host.typeAhead("xy<F12>");
    EXPECT_TRUE(keyWaiting());
    EXPECT_TRUE(keyWaiting());
    EXPECT_EQ(getKey(), 'x');
    flushKeys();
    EXPECT_EQ(host.keysLeft(), 0u);
    EXPECT_FALSE(keyWaiting());
    host.typeKeys("z");
    EXPECT_EQ(getKey(), 'z');
}

// The user answers a beep or a pause at once (Escape right after a refused
// key): what is typed while it goes on outlasts the discarding of keys before
// the next prompt, in the order typed; keys typed before it or after it do not.
TEST_F(KeyboardTest, KeysTypedDuringAToneABeepOrAPauseOutlastTheDiscardBeforeAPrompt) {
    struct Wait {
        void (*call)();
        const char* what;
    };
    const Wait waits[] = {
        {[] { tone(440, 5); }, "a tone"},
        {[] { tone(0, 5); }, "a silent delay"},
        {shortBeep, "the short beep"},
        {longBeep, "the long beep"},
        {noticeBeep, "the notice beep"},
        {[] { pauseFor(40); }, "a pause"},
    };
    for (const Wait& wait : waits) {
        SCOPED_TRACE(wait.what);
        ASSERT_TRUE(storeKeystroke('a'));  // typed before the wait
        int typings = 0;
        const auto typeDuring = [&typings](TestHost& h) {
            if (typings++ == 0) h.typeAhead("<Esc>b<F12>");
        };
        host.onTone = typeDuring;
        host.onPause = typeDuring;
        wait.call();
        host.onTone = nullptr;
        host.onPause = nullptr;
        host.typeAhead("c");  // typed after it, before the prompt
        flushKeys();
        EXPECT_EQ(getKey(), key::escape);
        EXPECT_EQ(getKey(), 'b');
        EXPECT_EQ(static_cast<int16_t>(getKey()), key::f12);
        EXPECT_FALSE(keyWaiting());
        EXPECT_EQ(host.keysLeft(), 0u);
    }
}

TEST_F(KeyboardTest, WaitAnyKeyDiscardsAWholeFunctionKey) {
    host.typeKeys("<F5>q");
    waitAnyKey();
    // The wait must use up F5 and nothing after it, or 'q' would be lost.
    EXPECT_EQ(getKey(), 'q');
}

TEST_F(KeyboardTest, AfterAQuitRequestWaitsReturnAtOnce) {
    struct QuittingHost : TestHost {
        uint16_t waitKeystroke() override { throw QuitRequested(); }
    } quitting;
    attachHost(&quitting);
    // The exception leaves the first getKey with quitRequested set. Later calls must answer
    // without asking this host, which would throw again.
    EXPECT_THROW(getKey(), QuitRequested);
    EXPECT_TRUE(consoleState.quitRequested);
    EXPECT_EQ(getKey(), key::escape);
    waitAnyKey();
    EXPECT_FALSE(keyWaiting());
    // quitting is a local object, so the fixture's host is attached again before it goes out of
    // scope.
    attachHost(&host);
}

TEST_F(KeyboardTest, NumLock) {
    EXPECT_TRUE(consoleState.numLock);
    setNumLock(false);
    EXPECT_FALSE(consoleState.numLock);
}

}  // namespace
