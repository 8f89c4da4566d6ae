// The web page's program: the folder filled from the browser's storage, the
// program run on the page's host, and the functions the page's event
// handlers call.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "common/fixed_clock.h"
#include "common/picture_rect.h"
#include "common/screenshot.h"
#include "shell/shell.h"
#include "web/kept_folder.h"
#include "web/web_host.h"
#include "web/web_keys.h"

EM_JS(void, vt_program_ended, (), { Module.vantorilPage.programEnded(); });
// The page's address after '#' (a screen's link), in the program's heap for
// it to free; 0 when there is none.
EM_JS(char*, vt_page_link, (), {
    const link = Module.vantorilPage.pageLink();
    return link ? allocateUTF8(link) : 0;
});
// Whether the page is embedded in another one ('embed' among the link's
// parameters): the picture alone, keeping nothing.
EM_JS(int, vt_page_embedded, (), { return Module.vantorilPage.embedded() ? 1 : 0; });
// The page's link could not be read: the page says why.
EM_JS(void, vt_link_refused, (const char* why), { Module.vantorilPage.linkRefused(UTF8ToString(why)); });

extern "C" {

// A keydown from the page, translated; the page types the keystrokes put
// in out. Returns bit 0 when the page is to prevent the browser's own use
// of the key, the page's command in bits 2 and 3 (1 full screen, 2 picture)
// and the number of keystrokes from bit 8 on.
EMSCRIPTEN_KEEPALIVE int vantoril_web_translate(const char* code, const char* key, int modifiers, uint16_t* out) {
    const WebKeyResult result = translateWebKey(code, key, modifiers);
    for (int i = 0; i < result.keystrokeCount; ++i) out[i] = result.keystrokes[i];
    return (result.handled ? 1 : 0) | (int(result.command) << 2) | (result.keystrokeCount << 8);
}

// A raw keystroke typed on the page (from a key, or from its key row).
EMSCRIPTEN_KEEPALIVE void vantoril_web_keystroke(int keystroke) { webHost().type(uint16_t(keystroke)); }

// Text typed on a device's own keyboard (a touch screen's); returns the keys typed.
EMSCRIPTEN_KEEPALIVE int vantoril_web_text(const char* utf8) {
    uint16_t keystrokes[64];
    const int count = textKeystrokes(utf8, keystrokes, 64);
    for (int i = 0; i < count; ++i) webHost().type(keystrokes[i]);
    return count;
}

// The tab is closing: the program ends as after a confirmed Quit.
EMSCRIPTEN_KEEPALIVE void vantoril_web_quit() { webHost().beginQuitting(); }

// The page was hidden: the screens are saved as the end saves them, since
// the browser may now end without a word.
EMSCRIPTEN_KEEPALIVE void vantoril_web_save_screens() { webHost().saveScreensSoon(); }

EMSCRIPTEN_KEEPALIVE void vantoril_web_repaint() { webHost().repaint(); }

// The picture's place in a canvas of the given size: x, y, width, height
// and the whole multiples of the sharp stage.
EMSCRIPTEN_KEEPALIVE void vantoril_web_layout(int width, int height, int* out) {
    const PictureLayout layout = pictureLayout(width, height);
    out[0] = layout.x;
    out[1] = layout.y;
    out[2] = layout.width;
    out[3] = layout.height;
    out[4] = layout.nearestScaleX;
    out[5] = layout.nearestScaleY;
}

// Print Screen on the page: both pictures of the display as last shown,
// saved in the folder under the next free number as the window saves them.
// Returns the number; 0 when nothing was saved, which is announced.
EMSCRIPTEN_KEEPALIVE int vantoril_web_save_picture(const char* folder) {
    ScreenshotFailure failure;
    const int number = webHost().savePicture(folder, failure);
    if (number == 0) webHost().announce(screenshotAnnouncement(number, failure).c_str());
    return number;
}

// The test build's fixed clock: the reading elapsedHundredths after the
// moment in text, written as the headless driver's --clock takes it, into
// out (year, month, day, hour, minute, second, hundredths). Returns 0, and
// writes nothing, when the text is no such moment.
EMSCRIPTEN_KEEPALIVE int vantoril_web_fixed_clock(const char* text, double elapsedHundredths, int* out) {
    ClockReading start;
    if (!parseClockText(text, start)) return 0;
    const ClockReading r = clockAfter(start, static_cast<int64_t>(elapsedHundredths));
    const int fields[] = {r.year, r.month, r.day, r.hour, r.minute, r.second, r.hundredths};
    for (int i = 0; i < 7; ++i) out[i] = fields[i];
    return 1;
}

// The link of the screen on display, for the page's Link control: what
// follows '#', empty before the first command key.
EMSCRIPTEN_KEEPALIVE const char* vantoril_web_screen_link() { return webHost().latestScreenLink(); }

}  // extern "C"

int main() {
    if (vt_page_embedded()) {
        // An embedded graph keeps no files and writes nothing to the
        // browser's storage: a folder in memory, the demonstration screens,
        // no save at the end, and the information screen passed at once.
        static_cast<void>(::mkdir(keptFolder, 0777));
        static_cast<void>(::chdir(keptFolder));
        static_cast<void>(chooseScreenSets(StartingSet::demonstration, "", false));
        webHost().type(0x1C0D);
    } else {
        enterKeptFolder();
        keepFilesInStorage();
    }
    if (char* link = vt_page_link()) {
        if (const char* why = chooseLinkedScreen(link)) vt_link_refused(why);
        std::free(link);
    }
    const int status = runVantoril(webHost());
    vt_program_ended();
    return status;
}
