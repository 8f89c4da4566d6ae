// The one way out of the program: everything that waits or reaches the
// outside world goes through the Host that the presentation attaches. The
// emulated console itself is plain data and stays deterministic.
#pragma once

#include <cstdint>
#include <stdexcept>

struct Console;

// A reading of the system clock, local time, Gregorian date.
struct ClockReading {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

class Host {
public:
    virtual ~Host() = default;

    // Blocks until the user types a key and returns the raw keystroke: scan
    // code in the high byte, character code in the low byte. May throw
    // QuitRequested (window closed, the process told to stop).
    virtual uint16_t waitKeystroke() = 0;

    // Returns true and stores the keystroke when one is waiting; never blocks.
    // May throw QuitRequested.
    virtual bool pollKeystroke(uint16_t& keystroke) = 0;

    // Shows the display as it stands. Called before the program waits for
    // or polls a key and before a tone; a host may skip frames.
    virtual void present(const Console& console) = 0;

    // Sounds frequencyHz (0: silence) for durationHundredths of a second and
    // returns when that time has passed. Never a busy wait.
    virtual void tone(int frequencyHz, int durationHundredths) = 0;

    // The system date and time of day.
    virtual ClockReading clock() = 0;
};

// Thrown by a host when the user or the system ends the program from
// outside; the shell answers it as a confirmed Quit without waiting for keys.
struct QuitRequested : std::runtime_error {
    QuitRequested() : std::runtime_error("quit requested") {}
};

// The host in use. The program never runs without one; tests attach theirs.
void attachHost(Host* host);
Host& host();
bool hostAttached();

// The local date and time of the machine the program runs on: what a host
// answers clock() with when it keeps no clock of its own.
ClockReading systemClock();
