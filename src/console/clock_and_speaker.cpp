// The time of day, the date and the speaker, all reached through the host.
#include "console/console.h"
#include "console/host.h"

TimeOfDay timeOfDay() {
    const ClockReading now = host().clock();
    return {now.hour, now.minute, now.second, now.hundredths};
}

SystemDate systemDate() {
    const ClockReading now = host().clock();
    return {now.day, now.month, now.year};
}

// Frequency 0 is a silent delay. 1 to 18 Hz cannot be produced by the tone
// generator, whose divisor of 1193180 Hz has 16 bits: no sound and no wait.
void tone(int frequencyHz, int durationHundredths) {
    if (frequencyHz >= 1 && frequencyHz <= 18) return;
    Host& h = host();
    drawDueMark();
    h.present(consoleState);
    try {
        h.tone(frequencyHz, durationHundredths);
        keepKeysTypedDuringWait();
    } catch (const QuitRequested&) {
        consoleState.quitRequested = true;
        throw;
    }
}

void pauseFor(int milliseconds) {
    Host& h = host();
    drawDueMark();
    h.present(consoleState);
    try {
        h.wait(milliseconds);
        keepKeysTypedDuringWait();
    } catch (const QuitRequested&) {
        consoleState.quitRequested = true;
        throw;
    }
}

namespace {

void beep(Host::Beep kind, int durationHundredths) {
    Host& h = host();
    drawDueMark();
    h.present(consoleState);
    try {
        h.beep(kind, 350, durationHundredths);
        keepKeysTypedDuringWait();
    } catch (const QuitRequested&) {
        consoleState.quitRequested = true;
        throw;
    }
}

}  // namespace

void shortBeep() { beep(Host::Beep::refused, 10); }

void longBeep() { beep(Host::Beep::error, 20); }

void noticeBeep() { beep(Host::Beep::notice, 10); }
