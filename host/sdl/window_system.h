// What the window asks of the window system itself, where SDL's own calls
// fall short on an X display.
#pragma once

#include <SDL.h>

// Whether a window manager looks after the window. Full screen is a request
// to the window manager; on an X display without one nobody carries it out,
// and the window has to be moved and sized over the screen by the program.
// True on an X display whose window manager has announced itself on the
// root window, and on every other kind of display (they manage windows
// themselves); false on an X display without a window manager.
bool windowManagerRuns(SDL_Window* window);

// Sets the window's title (UTF-8). On an X display SDL converts a title
// through the C library's locale, which in the plain "C" locale garbles
// every character beyond ASCII (the dash of "Vantoril – saved ..."); there
// the title's properties are written directly: the UTF-8 one that window
// managers show, and the Latin-1 one of older ones, with '-' for what
// Latin-1 lacks.
void setWindowTitle(SDL_Window* window, const char* title);

// On an X display, an error about a window that no longer exists (one the
// window manager or another program had, gone by the time a request about
// it arrives) is let pass instead of ending the program, as Xlib's own
// handler would, after the screens are saved, with status 1. Other errors go
// on to the handler there was before. Called once the window is made.
void tolerateVanishedWindows(SDL_Window* window);
