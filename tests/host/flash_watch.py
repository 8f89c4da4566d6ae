#!/usr/bin/env python3
"""Watches the X virtual framebuffer for a beep seen instead of heard.

    flash_watch.py XWD X Y W H SECONDS [COMMAND ...]

Reads two pixels of the window at X, Y (W x H) from the screen that Xvfb
-fbdir keeps (XWD format), in the middle of its top and of its bottom row,
over and over for at most SECONDS: a beep without a sound device shows as
a yellow band all round the picture, so both turn yellow together. Prints
what it saw; exits 0 once it has seen the band, 1 when it never came.

With a COMMAND (keys typed with xdotool), it is run as soon as the band is
seen, and the watch checks that the band still showed when the command had
run: the keys came while the beep went on. Exits 1 when they did not.
"""
import subprocess
import sys
import time

import xwd


def main():
    path = sys.argv[1]
    wx, wy, ww, wh = map(int, sys.argv[2:6])
    seconds = float(sys.argv[6])
    command = sys.argv[7:]
    with open(path, "rb") as f:
        screen = xwd.layout(f.read(100))
    offset, bytes_per_line, channels = screen.offset, screen.bytes_per_line, screen.channels
    corners = [(wx + ww // 2, max(wy, 0) + 1), (wx + ww // 2, wy + wh - 2)]

    def colour(f, x, y):
        f.seek(offset + y * bytes_per_line + 4 * x)
        pixel = f.read(4)
        return tuple(pixel[c] for c in channels)

    def yellow(c):
        return c[0] > 200 and c[1] > 200 and c[2] < 120

    deadline = time.monotonic() + seconds
    seen = None
    # The caller waits for this line before it makes the beep.
    print("watching", flush=True)
    with open(path, "rb") as f:
        while time.monotonic() < deadline:
            seen = [colour(f, x, y) for x, y in corners]
            if all(yellow(c) for c in seen):
                print(f"the band around the picture flashed: top and bottom {seen}", flush=True)
                if not command:
                    return 0
                done = subprocess.run(command, check=False)
                if done.returncode != 0:
                    print(f"{' '.join(command)} failed with status {done.returncode}")
                    return 1
                after = [colour(f, x, y) for x, y in corners]
                if not all(yellow(c) for c in after):
                    print(f"the band was gone when {' '.join(command)} had run: top and bottom {after}")
                    return 1
                print(f"the band flashed and {' '.join(command)} ran while it showed")
                return 0
            time.sleep(0.005)
    print(f"no flash of the band within {seconds} s: top and bottom last {seen}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
