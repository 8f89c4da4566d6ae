// A host for tests: keystrokes from a queue, tones recorded, a clock that
// stands still unless a test moves it, and helpers that read the display.
//
//   TestHost host;            // attaches itself; resetProgram() in SetUp
//   host.typeKeys("q<Enter>");
//   EXPECT_EQ(host.tonesOf(350, 10), 1);
//   EXPECT_EQ(textRow(20).substr(0, 5), "Quit?");
//
// Keys given to typeKeys are typed one by one as the program waits for a
// key; polls do not see them, so no prompt's discarding of earlier keys and
// no long operation checking for Escape swallows them. Keys given to
// typeAhead were typed already: polls see them and a prompt may discard
// them. When the program waits and no key is left, waitKeystroke throws
// TestHost::KeysRunOut, so that a test never hangs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/shell.h"
#include "console/host.h"

class TestHost : public Host {
public:
    // Not a std::exception, so that no handler in the program mistakes it
    // for one of its own.
    struct KeysRunOut {};

    TestHost();   // attaches itself as the host
    ~TestHost() override;

    // Queues keys in key-script form: characters as themselves, "<Enter>",
    // "<F12>", "<<" for '<'. Line ends are ignored.
    void typeKeys(std::string_view keys);
    void typeAhead(std::string_view keys);
    // Queues one raw keystroke (scan code in the high byte) to be typed at a wait.
    void pressKeystroke(uint16_t keystroke);
    std::size_t keysLeft() const { return keys.size() + typedAhead.size(); }

    // How many tones of this frequency and duration were sounded.
    int tonesOf(int frequencyHz, int durationHundredths) const;

    uint16_t waitKeystroke() override;
    bool pollKeystroke(uint16_t& keystroke) override;
    // The keys typed ahead are those a tone or a pause saw arrive.
    bool takeKeystrokeTypedMeanwhile(uint16_t& keystroke) override;
    void present(const Console& console) override;
    void tone(int frequencyHz, int durationHundredths) override;
    ClockReading clock() override { return now; }
    void announce(const char* text) override { announced.emplace_back(text); }
    // Records the pause; the clock stands still as it does for tones.
    void wait(int milliseconds) override;

    std::deque<uint16_t> keys;        // typed when the program waits
    std::deque<uint16_t> typedAhead;  // typed already, seen by polls too
    std::vector<std::pair<int, int>> tones;  // frequency, duration in hundredths
    std::vector<std::string> announced;
    ClockReading now{2026, 12, 23, 14, 50, 0, 0};
    int presentCount = 0;
    int waitCount = 0;
    int pollCount = 0;
    std::vector<int> pauses;          // milliseconds of each wait, in order
    // Called at each wait or poll before a key is taken: to look at the
    // display the program shows while it waits, or to type a key only after
    // the program has polled a number of times.
    std::function<void(TestHost&)> onWait;
    std::function<void(TestHost&)> onPoll;
    // Called at each wait, after it is recorded: to look at a step of a
    // continuous zoom, or to type a key during its pause (typeAhead).
    std::function<void(TestHost&)> onPause;
    // Called at each tone or beep, after it is recorded: to type a key while
    // it sounds (typeAhead), as a user answering a refused key's beep does.
    std::function<void(TestHost&)> onTone;
};

// The 80 characters of a text row of consoleState, a blank where nothing
// was drawn; trimmedTextRow drops the trailing blanks.
std::string textRow(int row);
std::string trimmedTextRow(int row);
// The row of the first text row containing text, or -1.
int findTextRow(std::string_view text);
int cellColourAt(int column, int row);
int pixelAt(int x, int y);
// Pixels of the colour in the rectangle from (x0, y0) to (x1, y1), inclusive.
int countPixels(int x0, int y0, int x1, int y1, int colour);
