#!/usr/bin/env python3
"""The window's key-to-frame time: from a key given to the X server to the
window's changed pixels in the server's framebuffer.

    window_key_to_frame.py FRAMEBUFFER WINDOW_X WINDOW_Y WIDTH HEIGHT [COUNT]

Run under Xvfb -fbdir (window_key_to_frame.sh starts it and the window):
sends Right and Left in turn through the X test extension, each once the
window is still, and watches the window's pixels in the framebuffer file
until they change. Prints the median of COUNT keys in milliseconds.
"""
import ctypes
import ctypes.util
import mmap
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'host'))
import xwd  # noqa: E402

XK_Left, XK_Right = 0xFF51, 0xFF53


def main():
    path = sys.argv[1]
    wx, wy, ww, wh = map(int, sys.argv[2:6])
    count = int(sys.argv[6]) if len(sys.argv) > 6 else 30
    x11 = ctypes.CDLL(ctypes.util.find_library('X11'))
    xtst = ctypes.CDLL(ctypes.util.find_library('Xtst'))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit('no X display')

    with open(path, 'rb') as f:
        screen = xwd.layout(f.read(100))
        fb = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
    top = max(wy, 0)
    rows = [(screen.offset + y * screen.bytes_per_line + 4 * max(wx, 0),
             screen.offset + y * screen.bytes_per_line + 4 * (max(wx, 0) + ww)) for y in range(top, top + wh)]

    def window_pixels():
        return [fb[a:b] for a, b in rows]

    def changed(before):
        return any(fb[a:b] != row for (a, b), row in zip(rows, before))

    times = []
    for n in range(count):
        keycode = x11.XKeysymToKeycode(display, XK_Right if n % 2 == 0 else XK_Left)
        time.sleep(0.1)  # the window still, the last frame shown
        before = window_pixels()
        started = time.perf_counter()
        xtst.XTestFakeKeyEvent(display, keycode, 1, 0)
        xtst.XTestFakeKeyEvent(display, keycode, 0, 0)
        x11.XFlush(display)
        while not changed(before):
            if time.perf_counter() - started > 2:
                sys.exit('the window did not change within 2 s of a key')
        times.append((time.perf_counter() - started) * 1000)
    print(f'{statistics.median(times):.2f}')


if __name__ == '__main__':
    main()
