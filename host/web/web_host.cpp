#include "web/web_host.h"

#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <iterator>

#include "common/text_grid.h"
#include "console/console_data.h"
#include "console/palette.h"

namespace {

// How long long work may keep the browser waiting before a poll of the
// keyboard hands it the thread, so that keys such as Escape reach the
// program: they are read 20 times a second.
constexpr double yieldMilliseconds = 50;
// How often long work shows its progress, counted from when the program
// last waited (for a key, a tone or a pause, with the display as it stood).
// A hand-over that paints costs the work one of the browser's frames,
// 3.5 ms of the thread in a browser drawing without a graphics card against
// well under 1 ms for one that only passes on the keys; work that ends
// within this time shows its result at once, with no frame of it half done.
constexpr double showMilliseconds = 100;

}  // namespace

// The page's side, the modules of host/web/page/, through the one object the
// page hands the program (Module.vantorilPage). The sleeping ones return to
// the browser and come back when the page wakes them (ASYNCIFY_IMPORTS).
EM_JS(void, vt_sleep, (int milliseconds, int wakeOnKey), {
    return Asyncify.handleSleep(function(wakeUp) { Module.vantorilPage.sleep(milliseconds, wakeOnKey, wakeUp); });
});
EM_JS(void, vt_tone, (int frequencyHz, int durationHundredths), {
    return Asyncify.handleSleep(function(wakeUp) { Module.vantorilPage.tone(frequencyHz, durationHundredths, wakeUp); });
});
EM_JS(void, vt_paint, (const uint8_t* frame, const unsigned* palette, int firstRow, int rowCount), {
    Module.vantorilPage.paint(frame, palette, firstRow, rowCount);
});
EM_JS(void, vt_text, (const char* text), {
    Module.vantorilPage.showText(UTF8ToString(text));
});
EM_JS(void, vt_clock, (int* fields), {
    Module.vantorilPage.clock(fields);
});
EM_JS(void, vt_announce, (const char* text), {
    Module.vantorilPage.announce(UTF8ToString(text));
});
// The time the hand-overs are counted in. The search polls every few tens of
// microseconds, so the reading must be cheap: the wall clock's milliseconds
// cost a fifth of what performance.now() costs in chromium, and are fine
// enough for a hand-over every 50 ms. A clock set back is caught below.
EM_JS(double, vt_hand_over_clock_ms, (), {
    return Date.now();
});

WebHost& webHost() {
    static WebHost host;
    return host;
}

void WebHost::screenLink(const char* link) {
    std::snprintf(latestLink, sizeof latestLink, "%s", link);
}

void WebHost::type(uint16_t keystroke) {
    if (keyCount < int(std::size(keyQueue))) {
        keyQueue[(keyHead + keyCount) % int(std::size(keyQueue))] = keystroke;
        ++keyCount;
    }
}

bool WebHost::takeKey(uint16_t& keystroke) {
    if (keyCount == 0) return false;
    keystroke = keyQueue[keyHead];
    keyHead = (keyHead + 1) % int(std::size(keyQueue));
    --keyCount;
    return true;
}

void WebHost::throwIfQuitting() {
    if (quitting) throw QuitRequested();
}

uint16_t WebHost::waitKeystroke() {
    for (;;) {
        throwIfQuitting();
        paintIfChanged();
        uint16_t keystroke = 0;
        if (takeKey(keystroke)) return keystroke;
        if (screensWanted && saveScreens != nullptr) {
            screensWanted = false;
            saveScreens();
            continue;
        }
        vt_sleep(-1, 1);
        endWait();
    }
}

// A wait ends: the browser had the thread, with the display painted as it
// stood, so both the hand-overs and the progress count from now.
void WebHost::endWait() {
    lastYieldMs = vt_hand_over_clock_ms();
    lastShownMs = lastYieldMs;
}

bool WebHost::pollKeystroke(uint16_t& keystroke) {
    throwIfQuitting();
    const double now = vt_hand_over_clock_ms();
    if (now - lastYieldMs >= yieldMilliseconds || now < lastYieldMs) {
        if (now - lastShownMs >= showMilliseconds || now < lastShownMs) {
            paintIfChanged();
            lastShownMs = now;
        }
        vt_sleep(0, 0);
        lastYieldMs = vt_hand_over_clock_ms();
        throwIfQuitting();
    }
    return takeKey(keystroke);
}

// The page's key events that came during a tone or a pause are queued
// already; they are handed over in order, without yielding to the page.
bool WebHost::takeKeystrokeTypedMeanwhile(uint16_t& keystroke) {
    throwIfQuitting();
    return takeKey(keystroke);
}

// The browser draws only once the program hands it the thread, so the
// frame is painted there (before a sleep, a tone or a yield) and not here:
// a frame painted while the program works would never be seen.
void WebHost::present(const Console& console) { presented = &console; }

// Only the band of rows that changed goes to the page: during a search that
// is the line of its counter.
void WebHost::paintIfChanged() {
    if (presented == nullptr) return;
    showTextIfChanged();
    int first = 0;
    int end = displayHeight;
    if (painted) {
        const auto same = [&](int row) { return std::memcmp(frame[row], presented->frame[row], displayWidth) == 0; };
        while (first < end && same(first)) ++first;
        if (first == end) return;
        while (same(end - 1)) --end;
    }
    std::memcpy(frame[first], presented->frame[first], sizeof frame[0] * static_cast<std::size_t>(end - first));
    painted = true;
    vt_paint(&frame[0][0], displayPalette, first, end - first);
}

// The page keeps the text grid as text for a screen reader; it gets it with
// the frame that shows it, and only when a cell changed.
void WebHost::showTextIfChanged() {
    if (textShown && std::memcmp(cells, presented->cellChar, sizeof cells) == 0) return;
    std::memcpy(cells, presented->cellChar, sizeof cells);
    textShown = true;
    vt_text(textGridText(*presented).c_str());
}

void WebHost::repaint() {
    painted = true;
    vt_paint(&frame[0][0], displayPalette, 0, displayHeight);
}

int WebHost::savePicture(const char* directory, ScreenshotFailure& failure) {
    paintIfChanged();
    return saveScreenshot(directory, frame, &failure);
}

void WebHost::tone(int frequencyHz, int durationHundredths) {
    throwIfQuitting();
    if (durationHundredths <= 0) return;
    // What the beep is about is on the page while it sounds.
    paintIfChanged();
    vt_tone(frequencyHz, durationHundredths);
    endWait();
    throwIfQuitting();
}

// A pause between the steps of a long operation: the frame goes on the page
// at once; a typed key ends the pause early, so that Escape is read without
// waiting out the rest of it.
void WebHost::wait(int milliseconds) {
    throwIfQuitting();
    paintIfChanged();
    if (keyCount == 0) vt_sleep(milliseconds < 0 ? 0 : milliseconds, 1);
    endWait();
    throwIfQuitting();
}

ClockReading WebHost::clock() {
    int fields[7] = {};
    vt_clock(fields);
    ClockReading reading;
    reading.year = fields[0];
    reading.month = fields[1];
    reading.day = fields[2];
    reading.hour = fields[3];
    reading.minute = fields[4];
    reading.second = fields[5];
    reading.hundredths = fields[6];
    return reading;
}

void WebHost::announce(const char* text) { vt_announce(text); }
