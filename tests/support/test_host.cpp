/*
 * Drives a program under test with scripted keystrokes, records its tones and pauses, and reads
 * text and pixels back from the shared consoleState. Waits and polls both draw on typedAhead, but
 * only a wait falls back to keys. Counts and records are updated before the matching callback
 * runs, so a callback sees the event it belongs to and can queue a key for it.
 */
#include "support/test_host.h"

#include <csignal>

#include <algorithm>

#include "headless/key_script.h"
#include "console/console.h"
#include "model/state.h"

// As every host does: a printer pipe whose reader went away fails a write
// instead of ending the process.
TestHost::TestHost() {
    std::signal(SIGPIPE, SIG_IGN);
    attachHost(this);
}

TestHost::~TestHost() {
    // Detaches only while this object is still the attached host, so that a host attached later
    // stays in place.
    if (hostAttached() && &host() == this) attachHost(nullptr);
}

namespace {
void queueKeys(std::string_view script, std::deque<uint16_t>& queue) {
    for (const ScriptEvent& event : parseKeyScript(script)) {
        // Keystrokes ahead of a directive are already queued when this throws.
        if (event.kind != ScriptEvent::Kind::keystroke) throw ScriptError(event.line, event.name, "directives are for the headless host");
        queue.push_back(event.keystroke);
    }
}
}  // namespace

void TestHost::typeKeys(std::string_view script) { queueKeys(script, keys); }

void TestHost::typeAhead(std::string_view script) { queueKeys(script, typedAhead); }

void TestHost::pressKeystroke(uint16_t keystroke) { keys.push_back(keystroke); }

int TestHost::tonesOf(int frequencyHz, int durationHundredths) const {
    return static_cast<int>(std::count(tones.begin(), tones.end(), std::make_pair(frequencyHz, durationHundredths)));
}

uint16_t TestHost::waitKeystroke() {
    ++waitCount;
    if (onWait) onWait(*this);
    // Chosen after onWait has run, so a key queued by the callback is taken by this same wait.
    std::deque<uint16_t>& queue = typedAhead.empty() ? keys : typedAhead;
    if (queue.empty()) throw KeysRunOut{};
    const uint16_t keystroke = queue.front();
    queue.pop_front();
    return keystroke;
}

bool TestHost::pollKeystroke(uint16_t& keystroke) {
    ++pollCount;
    if (onPoll) onPoll(*this);
    if (typedAhead.empty()) return false;
    keystroke = typedAhead.front();
    typedAhead.pop_front();
    return true;
}

// Unlike pollKeystroke, this neither counts as a poll nor calls onPoll.
bool TestHost::takeKeystrokeTypedMeanwhile(uint16_t& keystroke) {
    if (typedAhead.empty()) return false;
    keystroke = typedAhead.front();
    typedAhead.pop_front();
    return true;
}

void TestHost::present(const Console&) { ++presentCount; }

void TestHost::tone(int frequencyHz, int durationHundredths) {
    tones.emplace_back(frequencyHz, durationHundredths);
    if (onTone) onTone(*this);
}

void TestHost::wait(int milliseconds) {
    pauses.push_back(milliseconds);
    if (onPause) onPause(*this);
}

std::string textRow(int row) {
    std::string text(textColumns, ' ');
    for (int column = 0; column < textColumns; ++column) {
        const uint8_t c = consoleState.cellChar[row][column];
        if (c != 0) text[column] = static_cast<char>(c);
    }
    return text;
}

std::string trimmedTextRow(int row) {
    std::string text = textRow(row);
    // In a blank row nothing is found; npos + 1 wraps to 0 and the whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

int findTextRow(std::string_view text) {
    for (int row = 0; row < textRows; ++row) {
        // Rows are searched singly, so text running over a row's end is not found.
        if (textRow(row).find(text) != std::string::npos) return row;
    }
    return -1;
}

int cellColourAt(int column, int row) { return consoleState.cellColour[row][column]; }

int pixelAt(int x, int y) { return consoleState.frame[y][x]; }

int countPixels(int x0, int y0, int x1, int y1, int colour) {
    int count = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) count += consoleState.frame[y][x] == colour;
    }
    return count;
}
