// The time of day, the date and the speaker, all reached through the host.
#include "console/console.h"
#include "console/host.h"
#include "model/state.h"

void timeOfDay(int& hour, int& minute, int& second, int& hundredths) {
    const ClockReading now = host().clock();
    hour = now.hour;
    minute = now.minute;
    second = now.second;
    hundredths = now.hundredths;
    program.run.clockHour = static_cast<int16_t>(hour);
    program.run.clockMinute = static_cast<int16_t>(minute);
    program.run.clockSecond = static_cast<int16_t>(second);
    program.run.clockHundredths = static_cast<int16_t>(hundredths);
}

void systemDate(int& day, int& month, int& year) {
    const ClockReading now = host().clock();
    day = now.day;
    month = now.month;
    year = now.year;
}

// Frequency 0 is a silent delay. 1 to 18 Hz cannot be produced by the tone
// generator, whose divisor of 1193180 Hz has 16 bits: no sound and no wait.
void tone(int frequencyHz, int durationHundredths) {
    if (frequencyHz >= 1 && frequencyHz <= 18) return;
    Host& h = host();
    h.present(consoleState);
    try {
        h.tone(frequencyHz, durationHundredths);
    } catch (const QuitRequested&) {
        consoleState.quitRequested = true;
        throw;
    }
}

void pauseFor(int milliseconds) {
    Host& h = host();
    h.present(consoleState);
    try {
        h.wait(milliseconds);
    } catch (const QuitRequested&) {
        consoleState.quitRequested = true;
        throw;
    }
}

namespace {

void beep(Host::Beep kind, int durationHundredths) {
    Host& h = host();
    h.present(consoleState);
    try {
        h.beep(kind, 350, durationHundredths);
    } catch (const QuitRequested&) {
        consoleState.quitRequested = true;
        throw;
    }
}

}  // namespace

void shortBeep() { beep(Host::Beep::refused, 10); }

void longBeep() { beep(Host::Beep::error, 20); }

void noticeBeep() { beep(Host::Beep::notice, 10); }
