"""The layout of the screen that Xvfb -fbdir keeps, a file in XWD format:
where the pixels start, how long a row is, and which byte of a 32-bit
pixel holds red, green and blue."""
import struct
from collections import namedtuple

Layout = namedtuple("Layout", "width height offset bytes_per_line channels")


def layout(header):
    """The layout told by the first 100 bytes of the file."""
    fields = struct.unpack(">25I", header[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks = fields[14], fields[15], fields[16]
    ncolors = fields[19]
    if bits_per_pixel != 32:
        raise SystemExit(f"framebuffer has {bits_per_pixel} bits per pixel; expected 32")

    def byte_of(mask):
        shift = (mask & -mask).bit_length() - 1
        return shift // 8 if byte_order == 0 else 3 - shift // 8

    return Layout(width, height, header_size + 12 * ncolors, bytes_per_line, [byte_of(m) for m in masks])
