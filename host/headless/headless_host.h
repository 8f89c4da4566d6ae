// The headless host: the display stays in memory, keys come from a key
// script, tones are logged instead of sounded, and the <shot> and <text>
// directives write the display to files.
//
// Scripted keys are typed one at a time as the program waits for a key; a
// poll sees none of them (so neither the prompts' discarding of earlier keys
// nor a long operation checking for Escape swallows the script), but
// directives are carried out at polls as well as at waits. Only a keystroke
// after <poll> is typed at the next poll, as a key pressed while the program
// works. A <pause> holds the directives after it back until the program
// pauses (the wait after a step of a continuous zoom); a pause takes no real
// time, it moves the fixed clock on and is logged as "wait MS". When the
// program waits and the script is used up, the host writes final.txt and
// final.png and throws ScriptUsedUp.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "console/host.h"
#include "headless/key_script.h"

// Thrown when the program waits for a key the script does not have. Not a
// std::exception, so that only the headless driver's own handler sees it.
struct ScriptUsedUp {};
// Thrown, for the same reason not as a std::exception, when the reading of
// the script reaches a bad token; the message names it and its line.
struct ScriptBroken {
    std::string message;
};

struct HeadlessSettings {
    std::string outDirectory = ".";
    FILE* log = nullptr;              // "tone F D", "wait MS", "key CODE" and "announce TEXT" lines, when set
    bool fixedClock = false;          // the clock moves only by tones and delays
    ClockReading clockStart{};        // the first reading of a fixed clock
};

class HeadlessHost : public Host {
public:
    HeadlessHost(KeyScriptReader script, HeadlessSettings settings);

    uint16_t waitKeystroke() override;
    bool pollKeystroke(uint16_t& keystroke) override;
    void present(const Console& console) override;
    void tone(int frequencyHz, int durationHundredths) override;
    ClockReading clock() override;
    void announce(const char* text) override;
    void wait(int milliseconds) override;

    // Files that could not be written, reported on standard error as they fail.
    int failedWrites() const { return failedWrites_; }

private:
    // Reads the next event into next_ unless it holds one; false at the end.
    bool lookAhead();
    // Carries out the directives up to the next keystroke; at a pause it
    // first passes one <pause>, elsewhere a <pause> stops it (at a wait for
    // a key every <pause> is passed, so that nothing is held for ever).
    enum class Point { poll, pause, keyWait };
    void carryOutDirectives(Point point);
    // The next keystroke, taken from the script and logged.
    uint16_t typeNextKey();
    bool writeFile(bool picture, const std::string& name);

    KeyScriptReader script_;
    std::optional<ScriptEvent> next_;
    HeadlessSettings settings_;
    const Console* shown_ = nullptr;
    int64_t elapsedHundredths_ = 0;
    int64_t elapsedMillisecondsPart_ = 0;  // waited milliseconds short of a hundredth
    bool keyForPoll_ = false;              // a <poll> was passed: the next key goes to a poll
    int failedWrites_ = 0;
};
