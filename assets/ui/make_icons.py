#!/usr/bin/env python3
"""Draws the interface's small pictures (avatars and icons) as PNGs from simple shapes.

Run from this folder: python3 make_icons.py. Needs only the standard library.
"""
import math
import struct
import zlib

SIZE = 128
SAMPLES = 3  # per axis, for smooth edges


def png(path, pixels, size):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def render(shapes, size=SIZE):
    """shapes: list of (inside(x, y) -> bool, (r, g, b, a)) painted in order; x, y in 0..1, y down."""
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
                    for inside, c in shapes:
                        if inside(x, y):
                            colour = c
                    a = colour[3] / 255.0
                    acc[0] += colour[0] * a
                    acc[1] += colour[1] * a
                    acc[2] += colour[2] * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                row += [round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(alpha * 255)]
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    return rows


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def segment(ax, ay, bx, by, w):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        qx, qy = ax + t * dx, ay + t * dy
        return (x - qx) ** 2 + (y - qy) ** 2 <= w * w
    return inside


def both(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


SKIN = (245, 201, 160, 255)
DISC = circle(0.5, 0.5, 0.5)


def avatar(background, suit, hair_shapes, extra=()):
    shapes = [(DISC, background)]
    shapes += [(both(DISC, ellipse(0.5, 1.02, 0.40, 0.36)), suit)]          # shoulders
    shapes += [(both(DISC, rect(0.43, 0.62, 0.57, 0.72)), SKIN)]            # neck
    shapes += [(both(DISC, s), c) for s, c in hair_shapes[:1]]              # hair behind the head
    shapes += [(ellipse(0.5, 0.45, 0.19, 0.22), SKIN)]                      # head
    shapes += [(both(DISC, s), c) for s, c in hair_shapes[1:]]              # fringe and cap
    shapes += [(circle(0.43, 0.46, 0.018), (40, 40, 50, 255)), (circle(0.57, 0.46, 0.018), (40, 40, 50, 255))]
    shapes += [(both(ellipse(0.5, 0.54, 0.06, 0.03), minus(rect(0, 0.54, 1, 1), rect(0, 0, 1, 0.54))), (190, 90, 80, 255))]
    shapes += list(extra)
    return shapes


def main():
    pilot_cap = (40, 64, 110, 255)
    male = avatar((62, 108, 181, 255), (36, 58, 96, 255),
                  [(ellipse(0.5, 0.36, 0.21, 0.17), (85, 56, 40, 255)),
                   (both(ellipse(0.5, 0.30, 0.22, 0.13), rect(0, 0, 1, 0.33)), pilot_cap),
                   (rounded(0.28, 0.30, 0.72, 0.35, 0.02), (28, 44, 80, 255))],
                  [(both(ellipse(0.5, 0.86, 0.07, 0.05), rect(0, 0.8, 1, 1)), (255, 173, 32, 255))])
    female = avatar((214, 96, 110, 255), (120, 46, 70, 255),
                    [(ellipse(0.5, 0.52, 0.27, 0.30), (120, 62, 38, 255)),
                     (both(ellipse(0.5, 0.34, 0.21, 0.14), rect(0, 0, 1, 0.38)), (120, 62, 38, 255)),
                     (both(ellipse(0.5, 0.29, 0.22, 0.12), rect(0, 0, 1, 0.31)), pilot_cap)],
                    [(both(ellipse(0.5, 0.86, 0.07, 0.05), rect(0, 0.8, 1, 1)), (255, 173, 32, 255))])
    png("avatar_male.png", render(male), SIZE)
    png("avatar_female.png", render(female), SIZE)

    white = (246, 248, 252, 255)
    menu = [(rounded(0.18, y - 0.05, 0.82, y + 0.05, 0.05), white) for y in (0.28, 0.5, 0.72)]
    png("icon_menu.png", render(menu, 64), 64)
    close = [(segment(0.25, 0.25, 0.75, 0.75, 0.07), white), (segment(0.75, 0.25, 0.25, 0.75, 0.07), white)]
    png("icon_close.png", render(close, 64), 64)
    tick = [(circle(0.5, 0.5, 0.5), (65, 172, 95, 255)),
            (segment(0.27, 0.52, 0.44, 0.69, 0.07), white), (segment(0.44, 0.69, 0.75, 0.33, 0.07), white)]
    png("icon_tick.png", render(tick, 64), 64)
    lock = [(minus(circle(0.5, 0.36, 0.22), circle(0.5, 0.36, 0.13)), (220, 226, 236, 255)),
            (rect(0.28, 0.36, 0.37, 0.5), (220, 226, 236, 255)), (rect(0.63, 0.36, 0.72, 0.5), (220, 226, 236, 255)),
            (rounded(0.2, 0.46, 0.8, 0.9, 0.07), (255, 173, 32, 255)),
            (circle(0.5, 0.63, 0.06), (60, 40, 10, 255)), (rect(0.475, 0.63, 0.525, 0.78), (60, 40, 10, 255))]
    png("icon_lock.png", render(lock, 96), 96)


if __name__ == "__main__":
    main()
