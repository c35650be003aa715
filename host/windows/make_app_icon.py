#!/usr/bin/env python3
"""Draws the program icon (a rounded square with a "q", 48x48) into app_icon.png and
app_icon.ico (one 32-bit image stored as PNG). Run it again after changing the drawing."""
import math
import pathlib
import struct
import zlib

SIZE = 48
SAMPLES = 4  # per axis, for smooth edges
BACKGROUND = (0x1E, 0x6F, 0x5C)  # deep teal
LETTER = (0xFF, 0xFF, 0xFF)


def inside_rounded_square(x, y):
    margin, radius = 2.0, 10.0
    lo, hi = margin + radius, SIZE - margin - radius
    dx = max(lo - x, 0.0, x - hi)
    dy = max(lo - y, 0.0, y - hi)
    return dx * dx + dy * dy <= radius * radius


def inside_letter_q(x, y):
    # A ring for the bowl and a stem on its right that runs down past it.
    cx, cy, outer, inner = 23.0, 20.5, 10.0, 5.5
    distance = math.hypot(x - cx, y - cy)
    if inner <= distance <= outer:
        return True
    return 28.5 <= x <= 33.0 and 10.5 <= y <= 39.5


def pixel(px, py):
    square = letter = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = px + (sx + 0.5) / SAMPLES
            y = py + (sy + 0.5) / SAMPLES
            if inside_rounded_square(x, y):
                square += 1
                if inside_letter_q(x, y):
                    letter += 1
    total = SAMPLES * SAMPLES
    if square == 0:
        return (0, 0, 0, 0)
    share = letter / square
    colour = [round(b + (l - b) * share) for b, l in zip(BACKGROUND, LETTER)]
    return (*colour, round(255 * square / total))


def png_bytes():
    rows = b"".join(
        b"\x00" + bytes(c for px in range(SIZE) for c in pixel(px, py)) for py in range(SIZE))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def ico_bytes(png):
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(png), 6 + 16)
    return directory + entry + png


def main():
    here = pathlib.Path(__file__).resolve().parent
    png = png_bytes()
    (here / "app_icon.png").write_bytes(png)
    (here / "app_icon.ico").write_bytes(ico_bytes(png))


if __name__ == "__main__":
    main()
