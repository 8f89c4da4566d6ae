// What to tell the user when the window has no display to go on.
#pragma once

#include <cstddef>

// Writes the reason into text: no DISPLAY and WAYLAND_DISPLAY set, or the
// display they name cannot be reached (sdlError adds SDL's own words).
void describeMissingDisplay(const char* sdlError, char* text, std::size_t size);
