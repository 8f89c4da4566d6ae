// The web page's program: the folder filled from the browser's storage, the
// program run on the page's host, and the functions the page's event
// handlers call.
#include <emscripten.h>

#include "common/picture_rect.h"
#include "shell/shell.h"
#include "web/kept_folder.h"
#include "web/web_host.h"
#include "web/web_keys.h"

EM_JS(void, vt_program_ended, (), { Module.vantorilPage.programEnded(); });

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

}  // extern "C"

int main() {
    enterKeptFolder();
    keepFilesInStorage();
    const int status = runVantoril(webHost());
    vt_program_ended();
    return status;
}
