#include "sdl/window_manager.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
bool badWindowSeen = false;

int noteError(Display*, XErrorEvent*) {
    badWindowSeen = true;
    return 0;
}

// The window named by `property` on `window`, or None.
Window windowProperty(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window named = None;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
        named = *reinterpret_cast<Window*>(data);
    }
    if (data != nullptr) XFree(data);
    return named;
}

// A running window manager names a window of its own on the root window
// and names that window again on itself; a manager that has gone can leave
// the root's property behind, naming a window that no longer exists.
bool x11WindowManagerRuns(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    const Window named = windowProperty(display, DefaultRootWindow(display), check);
    if (named == None) return false;
    XSync(display, False);
    badWindowSeen = false;
    auto* previous = XSetErrorHandler(noteError);
    const Window again = windowProperty(display, named, check);
    XSync(display, False);
    XSetErrorHandler(previous);
    return !badWindowSeen && again == named;
}
#endif

}  // namespace

bool windowManagerRuns(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) return x11WindowManagerRuns(info.info.x11.display);
#endif
    return true;
}
