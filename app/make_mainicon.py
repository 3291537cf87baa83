#!/usr/bin/env python3
"""Writes MAINICON.ico: one 32 x 32 image, 32 bits per pixel with alpha zero throughout, so that the 1-bit AND
mask alone makes the corners transparent, which is how XP-era icon readers expect a 32-bit icon without alpha.

The icon is committed; run this only to change the picture: python3 make_mainicon.py MAINICON.ico
"""
import math
import struct
import sys

SIZE = 32
CENTRE = (SIZE - 1) / 2
RADIUS = 15.0


def pixel(x, y):
    """Returns (blue, green, red, opaque) for the pixel in row y (0 = top) and column x: a blue glass lens."""
    distance = math.hypot(x - CENTRE, y - CENTRE)
    if distance > RADIUS:
        return 0, 0, 0, False
    if distance > RADIUS - 1.2:
        return 96, 40, 16, True
    shade = y / (SIZE - 1)
    blue, green, red = 255 - int(60 * shade), 220 - int(150 * shade), 150 - int(130 * shade)
    if math.hypot((x - 11) / 1.6, y - 9) < 4.5:
        blue, green, red = 255, 250, 240
    return blue, green, red, True


def icon_bytes():
    colour_rows = []
    mask_rows = []
    for y in reversed(range(SIZE)):
        colour_row = bytearray()
        mask_bits = 0
        for x in range(SIZE):
            blue, green, red, opaque = pixel(x, y)
            colour_row += bytes((blue, green, red, 0))
            if not opaque:
                mask_bits |= 1 << (SIZE - 1 - x)
        colour_rows.append(bytes(colour_row))
        mask_rows.append(struct.pack(">I", mask_bits))
    image = b"".join(colour_rows) + b"".join(mask_rows)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 32, 0, len(image), 0, 0, 0, 0)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(header) + len(image), 6 + 16)
    return struct.pack("<HHH", 0, 1, 1) + entry + header + image


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(icon_bytes())
