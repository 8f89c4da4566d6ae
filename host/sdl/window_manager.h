// Whether a window manager looks after the window. Full screen is a request
// to the window manager; on an X display without one nobody carries it out,
// and the window has to be moved and sized over the screen by the program.
#pragma once

#include <SDL.h>

// True on an X display whose window manager has announced itself on the
// root window, and on every other kind of display (they manage windows
// themselves); false on an X display without a window manager.
bool windowManagerRuns(SDL_Window* window);
