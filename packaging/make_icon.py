#!/usr/bin/env python3
"""Draws the game's desktop icon, a white aircraft climbing across an amber sun on a night-blue
disc, at each hicolor size into icons/skyfarer-<size>.png.

Run from this folder: python3 make_icon.py. Needs only the standard library.
"""
import math
import struct
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
SAMPLES = 4  # per axis, for smooth edges at the small sizes


def png(path, rows, size):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def turned(points, degrees, cx=0.5, cy=0.5):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


# An aircraft seen from above, nose up, then turned to climb to the right.
body = [(0.5, 0.12), (0.54, 0.2), (0.545, 0.62), (0.52, 0.8), (0.48, 0.8), (0.455, 0.62), (0.46, 0.2)]
wings = [(0.1, 0.48), (0.9, 0.48), (0.9, 0.55), (0.545, 0.5), (0.455, 0.5), (0.1, 0.55)]
tail = [(0.33, 0.78), (0.67, 0.78), (0.67, 0.83), (0.33, 0.83)]
plane = [polygon(turned(p, 40)) for p in (body, wings, tail)]

SHAPES = [
    (circle(0.5, 0.5, 0.48), (24, 50, 90, 255)),
    (circle(0.64, 0.36, 0.2), (255, 173, 32, 255)),
] + [(p, (246, 248, 252, 255)) for p in plane]


def render(size):
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    colour = (0, 0, 0, 0)
                    for inside, paint in SHAPES:
                        if inside(x, y):
                            colour = paint
                    a = colour[3] / 255.0
                    for k in range(3):
                        acc[k] += colour[k] * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                row += [round(acc[k] / acc[3]) for k in range(3)] + [round(alpha * 255)]
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    return rows


if __name__ == "__main__":
    for size in SIZES:
        png(f"icons/skyfarer-{size}.png", render(size), size)
