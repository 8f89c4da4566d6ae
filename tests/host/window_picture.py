#!/usr/bin/env python3
"""Checks a picture of the window, taken from the X virtual framebuffer.

Reads the screen that Xvfb -fbdir keeps (XWD format), cuts out the window at
the given geometry and checks one of these:

  info X Y W H OUT_PNG
      The information screen: "Vantoril, V1.23" in yellow in the cells of
      text row 1 where it is centred and "Press a key to continue ..." in
      those of row 23, the display being the largest 4:3 picture in the
      window, and nothing but black outside it.
  main X Y W H OUT_PNG
      Past the information screen: the panel's first row ("Screen no. ...")
      is lit, which the information screen leaves black.
  question X Y W H OUT_PNG
      The main screen asking for the Quit to be confirmed: text row 20 holds
      the centred question, not the key help that starts at its column 0,
      and nothing is lit outside the largest 4:3 picture (no flash band).
  filled X Y W H PX PY PW PH OUT_PNG
      A display that is light to its edges (the clipboard view): the lit
      pixels fill the rectangle PW x PH at PX, PY of the window, within two
      pixels on every side, and nothing is lit outside it.

Writes the window's pixels as OUT_PNG for a look by eye. Exits 1 with the
reasons when the check fails.
"""
import struct
import sys
import zlib

import xwd

DISPLAY_W, DISPLAY_H = 640, 350
TOLERANCE = 2


class Window:
    """The window's pixels, one bytes object per row and per channel."""

    def __init__(self, path, wx, wy, ww, wh):
        with open(path, "rb") as f:
            data = f.read()
        screen = xwd.layout(data)
        screen_w, screen_h = screen.width, screen.height
        offset, bytes_per_line, channels = screen.offset, screen.bytes_per_line, screen.channels
        self.width, self.height = ww, wh
        # The part of the window on the screen, in the window's coordinates:
        # a window manager may keep a large window's frame on the screen by
        # pushing the window's edge a pixel or two off it.
        self.left, self.top = max(0, -wx), max(0, -wy)
        self.right, self.bottom = min(ww, screen_w - wx), min(wh, screen_h - wy)
        if self.right - self.left < ww - 4 or self.bottom - self.top < wh - 4:
            raise SystemExit(f"window {ww}x{wh}+{wx}+{wy} is not on the {screen_w}x{screen_h} screen")
        self.rows = []  # (red, green, blue) bytes of each row on the screen
        for y in range(self.top, self.bottom):
            start = offset + (wy + y) * bytes_per_line + 4 * (wx + self.left)
            row = data[start:start + 4 * (self.right - self.left)]
            self.rows.append(tuple(row[c::4] for c in channels))

    def at(self, x, y):
        r, g, b = self.rows[y - self.top]
        return r[x - self.left], g[x - self.left], b[x - self.left]

    def write_png(self, path):
        raw = bytearray()
        for r, g, b in self.rows:
            line = bytearray(3 * len(r))
            line[0::3], line[1::3], line[2::3] = r, g, b
            raw += b"\0" + line

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.right - self.left, self.bottom - self.top,
                                               8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 1)))
            f.write(chunk(b"IEND", b""))

    def lit_box(self, threshold):
        """The smallest rectangle holding every pixel on the screen with a channel above threshold."""
        table = bytes(1 if v > threshold else 0 for v in range(256))
        left, right, top, bottom = self.width, -1, self.height, -1
        for y, channels in enumerate(self.rows, self.top):
            marks = [channel.translate(table) for channel in channels]
            firsts = [m.find(1) for m in marks if m.find(1) >= 0]
            if not firsts:
                continue
            left = min(left, self.left + min(firsts))
            right = max(right, self.left + max(m.rfind(1) for m in marks))
            top, bottom = min(top, y), y
        if right < 0:
            return None
        return left, top, right - left + 1, bottom - top + 1


def largest_43(w, h):
    """Where a picture of the information screen must be: hand rule, 4:3 touching two sides."""
    if 3 * w >= 4 * h:
        ph = h
        pw = min(w, round(4 * h / 3))
    else:
        pw = w
        ph = min(h, round(3 * w / 4))
    return (w - pw) // 2, (h - ph) // 2, pw, ph


def check_info(window, failures):
    px, py, pw, ph = largest_43(window.width, window.height)
    box = window.lit_box(0)
    if box is not None:
        bx, by, bw, bh = box
        if bx < px - 1 or by < py - 1 or bx + bw > px + pw + 1 or by + bh > py + ph + 1:
            failures.append(f"lit pixels {bw}x{bh}+{bx}+{by} reach outside the picture {pw}x{ph}+{px}+{py}")
    sx, sy = pw / DISPLAY_W, ph / DISPLAY_H

    def yellow(c):
        return c[0] > 160 and c[1] > 160 and c[2] < 140

    def check_row(text, row):
        column = (79 - len(text)) // 2
        top, bottom = py + int(row * 14 * sy), py + int((row + 1) * 14 * sy)
        xs = [x for y in range(top, bottom) for x in range(px, px + pw) if yellow(window.at(x, y))]
        if not xs:
            failures.append(f"no yellow text on row {row}")
            return
        left, right = min(xs), max(xs)
        cell = 8 * sx
        first, last = px + column * cell, px + (column + len(text)) * cell
        # The ink lies within the text's cells, starts in the first and ends
        # in the last one.
        if not (first - TOLERANCE <= left < first + cell and last - cell <= right < last + TOLERANCE):
            failures.append(f"row {row}: yellow from x={left} to {right}, the text's cells span "
                            f"{first:.1f} to {last:.1f}")

    check_row("Vantoril, V1.23", 1)
    check_row("Press a key to continue ...", 23)
    return f"information screen in place in the {pw}x{ph} picture at {px},{py}"


def check_main(window, failures):
    px, py, pw, ph = largest_43(window.width, window.height)
    sx, sy = pw / DISPLAY_W, ph / DISPLAY_H
    top, bottom = py + int(2 * sy), py + int(12 * sy)
    left, right = px + int(8 * 58 * sx), px + int(8 * 79 * sx)
    lit = sum(1 for y in range(top, bottom) for x in range(left, right) if max(window.at(x, y)) > 127)
    if lit == 0:
        failures.append("the panel's first row is dark: still the information screen")
    return f"the main screen, {lit} pixels lit in the panel's first row"


QUIT_QUESTION = '"Quit" selected; [Enter] = confirm, [Escape] = cancel.'


def check_question(window, failures):
    summary = check_main(window, failures)
    px, py, pw, ph = largest_43(window.width, window.height)
    box = window.lit_box(127)
    if box is not None:
        bx, by, bw, bh = box
        if bx < px - 1 or by < py - 1 or bx + bw > px + pw + 1 or by + bh > py + ph + 1:
            failures.append(f"lit pixels {bw}x{bh}+{bx}+{by} reach outside the picture {pw}x{ph}+{px}+{py}: "
                            "the flash band is still there")
    sx, sy = pw / DISPLAY_W, ph / DISPLAY_H
    top, bottom = py + int(20 * 14 * sy), py + int(21 * 14 * sy)
    xs = [x for y in range(top, bottom) for x in range(px, px + pw) if max(window.at(x, y)) > 127]
    column = (79 - len(QUIT_QUESTION)) // 2
    cell = 8 * sx
    first, last = px + column * cell, px + (column + len(QUIT_QUESTION)) * cell
    if not xs:
        failures.append("the status row is dark: no question")
    elif not (first - TOLERANCE <= min(xs) < first + cell and last - cell <= max(xs) < last + TOLERANCE):
        failures.append(f"the status row is lit from x={min(xs)} to {max(xs)}, not where the Quit question's "
                        f"cells are ({first:.1f} to {last:.1f})")
    return summary + ", the Quit question on the status row"


def check_filled(window, expected, failures):
    px, py, pw, ph = expected
    box = window.lit_box(127)
    if box is None:
        failures.append("nothing lit in the window")
        return ""
    bx, by, bw, bh = box
    # Of the expected rectangle, only what is on the screen can be seen.
    ex0, ey0 = max(px, window.left), max(py, window.top)
    ex1, ey1 = min(px + pw, window.right), min(py + ph, window.bottom)
    if max(abs(bx - ex0), abs(by - ey0), abs(bx + bw - ex1), abs(by + bh - ey1)) > TOLERANCE:
        failures.append(f"the light picture is {bw}x{bh}+{bx}+{by}, not {pw}x{ph}+{px}+{py}")
    # Light across the middle row, not just at a few points.
    light = sum(1 for x in range(ex0, ex1) if window.at(x, py + ph // 2)[0] > 127)
    if light < (ex1 - ex0) * 3 // 4:
        failures.append(f"only {light} of {pw} pixels light across the middle")
    clipped = (window.right - window.left, window.bottom - window.top) != (window.width, window.height)
    return f"light picture {bw}x{bh}+{bx}+{by}" + (
        f" (the window partly off the screen: {window.right - window.left}x{window.bottom - window.top}"
        f"+{window.left}+{window.top} of it seen)" if clipped else "")


def main():
    mode, xwd = sys.argv[1], sys.argv[2]
    wx, wy, ww, wh = map(int, sys.argv[3:7])
    window = Window(xwd, wx, wy, ww, wh)
    failures = []
    if mode == "info" and len(sys.argv) == 8:
        summary = check_info(window, failures)
    elif mode == "main" and len(sys.argv) == 8:
        summary = check_main(window, failures)
    elif mode == "question" and len(sys.argv) == 8:
        summary = check_question(window, failures)
    elif mode == "filled" and len(sys.argv) == 12:
        summary = check_filled(window, tuple(map(int, sys.argv[7:11])), failures)
    else:
        raise SystemExit(__doc__)
    window.write_png(sys.argv[-1])
    if failures:
        for f in failures:
            print(f"window picture {ww}x{wh}:", f, file=sys.stderr)
        sys.exit(1)
    print(f"window picture {ww}x{wh}: {summary}")


if __name__ == "__main__":
    main()
