/*
 * Words the message for a window that cannot be opened, from the environment and SDL's own error
 * text.
 */
#include "sdl/display_problem.h"

#include <cstdio>
#include <cstdlib>

void describeMissingDisplay(const char* sdlError, char* text, std::size_t size) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable set to an empty text counts as not set. When both have a value, DISPLAY is the
    // one named below.
    const bool named = (x11 != nullptr && *x11 != 0) || (wayland != nullptr && *wayland != 0);
    if (!named) {
        std::snprintf(text, size,
                      "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); "
                      "vantoril-headless runs without one");
        return;
    }
    // Without an SDL error the brackets vanish too; snprintf cuts a message longer than size.
    const bool said = sdlError != nullptr && *sdlError != 0;
    if (x11 != nullptr && *x11 != 0) {
        std::snprintf(text, size, "cannot reach the display DISPLAY=%s%s%s%s; is the X server running?", x11,
                      said ? " (" : "", said ? sdlError : "", said ? ")" : "");
    } else {
        std::snprintf(text, size, "cannot reach the display WAYLAND_DISPLAY=%s%s%s%s", wayland, said ? " (" : "",
                      said ? sdlError : "", said ? ")" : "");
    }
}
