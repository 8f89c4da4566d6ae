/* What the window test asks of the X server beyond xdotool:
 *
 *   x_helper wm-running     status 0 when a window manager has announced
 *                           itself on the root window
 *   x_helper delete WINDOW  sends the window the message a window manager
 *                           sends when its close button is pressed
 *   x_helper close WINDOW   asks the window manager to close the window, as
 *                           its close button does
 *   x_helper geometry WINDOW
 *                           prints X=, Y=, WIDTH= and HEIGHT= of the window's
 *                           inside, X and Y on the screen (a window manager's
 *                           frame around it moves it away from its parent's
 *                           corner, which is what xdotool reports)
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int wmRunning(Display* display) {
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    if (check == None) return 1;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) != Success || count != 1) {
        if (data) XFree(data);
        return 1;
    }
    XFree(data);
    return 0;
}

static void sendMessage(Display* display, Window to, Window about, const char* type, long first, long second,
                        long mask) {
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = about;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = second;
    XSendEvent(display, to, False, mask, &event);
}

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    int status = 0;
    if (display == NULL || argc < 2) return 2;
    if (strcmp(argv[1], "wm-running") == 0) {
        status = wmRunning(display);
    } else if (argc == 3 && strcmp(argv[1], "delete") == 0) {
        Window window = (Window)strtoul(argv[2], NULL, 10);
        sendMessage(display, window, window, "WM_PROTOCOLS",
                    (long)XInternAtom(display, "WM_DELETE_WINDOW", False), CurrentTime, NoEventMask);
    } else if (argc == 3 && strcmp(argv[1], "close") == 0) {
        /* Source 2: a pager or the user, which the window manager obeys. */
        Window window = (Window)strtoul(argv[2], NULL, 10);
        sendMessage(display, DefaultRootWindow(display), window, "_NET_CLOSE_WINDOW", CurrentTime, 2,
                    SubstructureRedirectMask | SubstructureNotifyMask);
    } else if (argc == 3 && strcmp(argv[1], "geometry") == 0) {
        Window window = (Window)strtoul(argv[2], NULL, 10);
        Window root, child;
        int x, y, screenX, screenY;
        unsigned width, height, border, depth;
        if (XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) &&
            XTranslateCoordinates(display, window, root, 0, 0, &screenX, &screenY, &child)) {
            printf("X=%d\nY=%d\nWIDTH=%u\nHEIGHT=%u\n", screenX, screenY, width, height);
        } else {
            status = 1;
        }
    } else {
        status = 2;
    }
    XCloseDisplay(display);
    return status;
}
