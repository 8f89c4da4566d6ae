// The web page's host: the console drawn on the page's canvas, keys from the
// page's keyboard events (and its key row on a touch screen), tones through
// WebAudio and the browser's local time. Every wait hands the thread back to
// the browser (the page's JavaScript resumes the program when a key comes or
// a timer ends), so a page waiting for a key uses no processor time.
#pragma once

#include <cstdint>

#include "common/screenshot.h"
#include "console/host.h"
#include "model/layout.h"

class WebHost final : public Host {
public:
    uint16_t waitKeystroke() override;
    bool pollKeystroke(uint16_t& keystroke) override;
    bool takeKeystrokeTypedMeanwhile(uint16_t& keystroke) override;
    void present(const Console& console) override;
    void tone(int frequencyHz, int durationHundredths) override;
    ClockReading clock() override;
    void announce(const char* text) override;
    void wait(int milliseconds) override;
    void screensSaver(void (*save)()) override { saveScreens = save; }
    // Keeps the link of the screen on display for the page's Link control.
    void screenLink(const char* link) override;
    // That link (what follows '#'); empty before the first command key.
    const char* latestScreenLink() const { return latestLink; }

    // A keystroke typed on the page; a full queue drops it, as the PC's
    // keyboard buffer did.
    void type(uint16_t keystroke);
    // The page is going away: every wait from now on ends the program.
    void beginQuitting() { quitting = true; }
    bool isQuitting() const { return quitting; }
    // The page was hidden: the screens are saved at the next wait for a
    // key (or in the one going on), as the end saves them.
    void saveScreensSoon() { screensWanted = true; }
    // Draws the display as last presented, if it changed since it was drawn,
    // and gives the page the text grid, if that changed.
    void paintIfChanged();
    // Draws it even if it did not change (the page was resized).
    void repaint();
    // Print Screen: the display as last presented, saved in directory
    // (saveScreenshot); returns the picture's number, 0 with failure set.
    int savePicture(const char* directory, ScreenshotFailure& failure);

private:
    bool takeKey(uint16_t& keystroke);
    void throwIfQuitting();
    void showTextIfChanged();
    void endWait();

    const Console* presented = nullptr;
    uint8_t frame[displayHeight][displayWidth] = {};
    bool painted = false;
    // The text cells as the page last got them.
    uint8_t cells[textRows][textColumns] = {};
    bool textShown = false;
    // When the browser last had the thread, and when the display was last
    // shown as it stood (by the hand-over clock).
    double lastYieldMs = 0;
    double lastShownMs = 0;
    uint16_t keyQueue[64] = {};
    int keyHead = 0;
    int keyCount = 0;
    bool quitting = false;
    void (*saveScreens)() = nullptr;
    bool screensWanted = false;
    char latestLink[1024] = "";
};

// The one host of the page, reached from the page's event handlers.
WebHost& webHost();
