/*
 * Answers whether a window manager is at work, writes the window's title and makes X errors about
 * vanished windows harmless. Each of the three entry points asks SDL which window system is behind
 * the window and does its extra work only on X11; elsewhere the first answers true, the second
 * leaves the title to SDL and the third does nothing. X error handlers belong to the whole
 * process, so the window manager check swaps its own in briefly and puts the previous one back,
 * while the handler for vanished windows stays and passes other errors on.
 */
#include "sdl/window_system.h"

#include <SDL_syswm.h>

#include <string>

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
        // Xlib hands over format 32 items as longs, whatever their size on the wire, so reading a
        // whole Window here fits.
        named = *reinterpret_cast<Window*>(data);
    }
    // Data can be allocated even when the type or format did not match, so it is freed outside the
    // test.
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
    // Errors from earlier requests are delivered to the old handler first; otherwise they would
    // count against the window manager.
    XSync(display, False);
    badWindowSeen = false;
    auto* previous = XSetErrorHandler(noteError);
    const Window again = windowProperty(display, named, check);
    XSync(display, False);
    XSetErrorHandler(previous);
    return !badWindowSeen && again == named;
}

// UTF-8 to Latin-1: code points above 255 become '-'.
std::string latin1Of(const char* utf8) {
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p != 0;) {
        unsigned codePoint = *p;
        int length = codePoint < 0x80 ? 1 : codePoint >= 0xF0 ? 4 : codePoint >= 0xE0 ? 3 : codePoint >= 0xC0 ? 2 : 1;
        // Strips the length bits of the lead byte: C3 A9 gives 3, then 3 * 64 + 0x29 = E9, which
        // is kept; E2 80 93 gives 2013 and becomes one '-'.
        if (length > 1) codePoint &= 0xFFu >> (length + 1);
        int taken = 1;
        // A sequence cut short stops at the terminating zero, which is no continuation byte, so
        // nothing past the end is read.
        for (; taken < length && (p[taken] & 0xC0) == 0x80; ++taken) codePoint = (codePoint << 6) | (p[taken] & 0x3F);
        out += codePoint <= 0xFF && taken == length ? char(codePoint) : '-';
        p += taken;
    }
    return out;
}

XErrorHandler handlerBefore = nullptr;

int passVanishedWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    return handlerBefore != nullptr ? handlerBefore(display, error) : 0;
}

void setX11Title(Display* display, Window window, const char* title) {
    const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    XChangeProperty(display, window, netWmName, utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title), int(std::char_traits<char>::length(title)));
    const std::string latin1 = latin1Of(title);
    XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()), int(latin1.size()));
    XFlush(display);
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

void setWindowTitle(SDL_Window* window, const char* title) {
    // SDL goes first, so that the properties written below are the ones that stay.
    SDL_SetWindowTitle(window, title);
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        setX11Title(info.info.x11.display, info.info.x11.window, title);
    }
#endif
}

void tolerateVanishedWindows(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XErrorHandler previous = XSetErrorHandler(passVanishedWindows);
    // On a second call the previous handler is passVanishedWindows itself; storing it would make
    // it call itself without end.
    if (previous != passVanishedWindows) handlerBefore = previous;
#else
    (void)window;
#endif
}
