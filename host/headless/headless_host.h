// The headless host: the display stays in memory, keys come from a key
// script, tones are logged instead of sounded, the <shot> and <text>
// directives write the display to files and <link> the link of the screen
// on display.
//
// Scripted keys are typed one at a time as the program waits for a key; a
// look at the keyboard that only polls sees none of them (so neither the
// prompts' discarding of earlier keys nor a long operation checking for
// Escape swallows the script), except a key after <poll>, which is typed at
// the next poll, as a key pressed while the program works. The directives
// before a key are carried out where that key is typed, at the wait for it
// or at the poll that takes it, so that a picture shows the display as the
// key meets it. A <pause> holds the directives after it back until the
// program pauses (the wait after a step of a continuous zoom), a <wait>
// until the program next waits for a key; a pause takes no real time, it
// moves the fixed clock on and is logged as "wait MS".
//
// When the program waits and the script is used up, the host writes
// final.txt and final.png and abandons the run (RunAbandoned, the host
// interface's way to end a run where it stands); stop() then tells whether
// the program waited at its main display. With strict set, a refused key's
// or an error's beep (not the notice that long work has ended) ends the run
// the same way at the next look at the keyboard.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

#include "console/host.h"
#include "headless/key_script.h"

// Why the headless host abandoned a run.
struct HeadlessStop {
    enum Kind {
        scriptUsedUp,  // the program waits for a key the script does not have
        strictStop,    // a strict run after a beep, at the next wait for or look at a key
        scriptBroken,  // the reading of the script reached a bad token
    };
    Kind kind = scriptUsedUp;
    bool atMainDisplay = true;  // where a used-up script left the program
    // The text of the question or message the program waits at; for a
    // broken script, the message that names the token and its line.
    std::string where;
};

struct HeadlessSettings {
    std::string outDirectory = ".";
    FILE* log = nullptr;              // "tone F D", "wait MS", "key CODE" and "announce TEXT" lines, when set
    bool fixedClock = false;          // the clock moves only by tones and delays
    ClockReading clockStart{};        // the first reading of a fixed clock
    bool strict = false;              // a beep ends the run
    std::string pageUrl;              // what a <link> begins with, before '#'; empty: no address
};

class HeadlessHost : public Host {
public:
    HeadlessHost(KeyScriptReader script, HeadlessSettings settings);

    uint16_t waitKeystroke() override;
    bool pollKeystroke(uint16_t& keystroke) override;
    void present(const Console& console) override;
    void tone(int frequencyHz, int durationHundredths) override;
    // A refused key or an error ends a strict run; a notice does not.
    void beep(Beep kind, int frequencyHz, int durationHundredths) override;
    ClockReading clock() override;
    void announce(const char* text) override;
    void wait(int milliseconds) override;
    void atMainDisplay(bool waiting) override { atMainDisplay_ = waiting; }
    void screenLink(const char* link) override {
        screenLink_ = link;
        mainDisplaySeen_ = true;
    }
    // No key comes once the script has ended and every key read from it is typed.
    bool keysMayCome() override;

    // Files that could not be written, reported on standard error as they fail.
    int failedWrites() const { return failedWrites_; }
    // Why the run was abandoned, once RunAbandoned has been thrown.
    const HeadlessStop& stop() const { return stop_; }

protected:
    // Keeps the reason and ends the run where it stands.
    [[noreturn]] void abandon(HeadlessStop reason);

private:
    // The places where the script is read on.
    enum class Point { poll, pause, keyWait };
    // Reads events into pending_ up to and including the next keystroke, or
    // up to the first event that holds the directives back at this point;
    // the position in pending_ of the keystroke the point may type, or of
    // the end of what may be carried out.
    struct Reach {
        std::size_t carryOut = 0;  // events before this one are carried out
        bool typesKey = false;     // pending_[carryOut] is a keystroke typed here
    };
    Reach reach(Point point);
    // Carries out the first count pending events.
    void carryOut(std::size_t count);
    bool readOne();
    // The next keystroke, taken from pending_ and logged.
    uint16_t typeNextKey();
    bool writeFile(bool picture, const std::string& name);
    // NAME.txt with the link of the screen last at the main display.
    bool writeLink(const std::string& name);
    // Writes final.txt and final.png; names them in the message.
    std::string writeFinal();
    // Where the program waits: the lowest line of text that asks for a key
    // ("... Press a key ..."), else the status row's text, else the lowest
    // line of text on the display.
    std::string statusText() const;
    void stopIfStrict();
    HeadlessStop stop_;

    KeyScriptReader script_;
    std::deque<ScriptEvent> pending_;  // read from the script, not yet carried out
    bool scriptEnded_ = false;
    HeadlessSettings settings_;
    const Console* shown_ = nullptr;
    int64_t elapsedHundredths_ = 0;
    int64_t elapsedMillisecondsPart_ = 0;  // waited milliseconds short of a hundredth
    bool keyForPoll_ = false;              // a <poll> was carried out: the next key goes to a poll
    bool atMainDisplay_ = false;
    bool beeped_ = false;                  // a refused key or an error beeped
    int failedWrites_ = 0;
    std::string screenLink_;               // of the screen last at the main display
    bool mainDisplaySeen_ = false;         // the program has waited for a command
};
