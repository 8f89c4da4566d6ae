#!/usr/bin/env python3
"""Checks a screenshot of the window showing the information screen.

Reads the X virtual framebuffer's screen (XWD format, as Xvfb -fbdir keeps
it) and the window's geometry, works out where the 640 x 350 display must
lie at 4:3 in the window, and checks there: "Vantoril, V1.23" in yellow in
the cells of text row 1 where it is centred, "Press a key to continue ..." in
those of row 23, and nothing but black outside the picture. Writes the
window's pixels as a PNG beside the framebuffer for a look by eye.

usage: window_picture.py XWD_FILE X Y WIDTH HEIGHT OUT_PNG
"""
import struct
import sys
import zlib

DISPLAY_W, DISPLAY_H = 640, 350


def read_xwd(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size = fields[0]
    width, height = fields[4], fields[5]
    byte_order = fields[7]
    bits_per_pixel, bytes_per_line = fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    ncolors = fields[19]
    if bits_per_pixel != 32:
        raise SystemExit(f"framebuffer has {bits_per_pixel} bits per pixel; expected 32")
    offset = header_size + 12 * ncolors
    order = "<" if byte_order == 0 else ">"

    def shift(mask):
        s = 0
        while mask and not mask & 1:
            mask >>= 1
            s += 1
        return s

    shifts = (shift(red_mask), shift(green_mask), shift(blue_mask))
    masks = (red_mask, green_mask, blue_mask)

    def pixel(x, y):
        (value,) = struct.unpack_from(order + "I", data, offset + y * bytes_per_line + 4 * x)
        return tuple((value & m) >> s for m, s in zip(masks, shifts))

    return width, height, pixel


def picture_rect(w, h):
    """The picture's place in a drawable of w x h: the window's own rule."""
    def width_for(height):
        return (8 * height + 3) // 6

    n = h // DISPLAY_H
    while n > 0 and width_for(n * DISPLAY_H) > w:
        n -= 1
    if n >= 1:
        ph = n * DISPLAY_H
        pw = width_for(ph)
    elif 3 * w >= 4 * h:
        ph, pw = h, min(w, width_for(h))
    else:
        pw, ph = w, min(h, (6 * w + 4) // 8)
    return (w - pw) // 2, (h - ph) // 2, pw, ph


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def main():
    xwd, wx, wy, ww, wh, out = sys.argv[1], *map(int, sys.argv[2:6]), sys.argv[6]
    screen_w, screen_h, pixel = read_xwd(xwd)
    if wx < 0 or wy < 0 or wx + ww > screen_w or wy + wh > screen_h:
        raise SystemExit(f"window {ww}x{wh}+{wx}+{wy} is not wholly on the {screen_w}x{screen_h} screen")
    rows = [[c for x in range(ww) for c in pixel(wx + x, wy + y)] for y in range(wh)]
    write_png(out, ww, wh, rows)

    def at(x, y):
        r = rows[y]
        return r[3 * x], r[3 * x + 1], r[3 * x + 2]

    px, py, pw, ph = picture_rect(ww, wh)
    sx, sy = pw / DISPLAY_W, ph / DISPLAY_H
    failures = []
    if abs(3 * pw - 4 * ph) > 3:
        failures.append(f"picture {pw}x{ph} is not 4:3")

    stray = sum(1 for y in range(wh) for x in range(ww)
                if not (px <= x < px + pw and py <= y < py + ph) and at(x, y) != (0, 0, 0))
    if stray:
        failures.append(f"{stray} lit pixels outside the picture {pw}x{ph}+{px}+{py}")

    def yellow(c):
        return c[0] > 160 and c[1] > 160 and c[2] < 140

    def check_row(text, row):
        column = (79 - len(text)) // 2
        top, bottom = py + int(row * 14 * sy), py + int((row + 1) * 14 * sy)
        xs = [x for y in range(top, bottom) for x in range(px, px + pw) if yellow(at(x, y))]
        if not xs:
            failures.append(f"no yellow text on row {row}")
            return
        left, right = min(xs), max(xs)
        cell = 8 * sx
        first, last = px + column * cell, px + (column + len(text)) * cell
        # The ink lies within the text's cells, starts in the first and ends
        # in the last one.
        if not (first - 1 <= left < first + cell and last - cell <= right < last + 1):
            failures.append(f"row {row}: yellow from x={left} to {right}, the text's cells span "
                            f"{first:.1f} to {last:.1f}")

    check_row("Vantoril, V1.23", 1)
    check_row("Press a key to continue ...", 23)
    if failures:
        for f in failures:
            print("window picture:", f, file=sys.stderr)
        sys.exit(1)
    print(f"window picture: {pw}x{ph} at {px},{py} in the {ww}x{wh} window, information screen in place")


if __name__ == "__main__":
    main()
