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


def polygon(points):
    """Even-odd rule point-in-polygon."""
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def star_points(cx, cy, outer, inner, spikes=5):
    pts = []
    for i in range(spikes * 2):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / spikes
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def any_of(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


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
    teeth = []
    for k in range(8):
        a = k * math.pi / 4
        c, s_ = math.cos(a), math.sin(a)
        # A tooth: a short block reaching out from the wheel along angle a.
        corners = [(-0.07, 0.22), (0.07, 0.22), (0.06, 0.42), (-0.06, 0.42)]
        teeth.append(polygon([(0.5 + x * c - y * s_, 0.5 + x * s_ + y * c) for x, y in corners]))
    gear = [(minus(any_of(circle(0.5, 0.5, 0.29), *teeth), circle(0.5, 0.5, 0.12)), white)]
    png("icon_settings.png", render(gear, 64), 64)
    icons()
    hand()


# The currency and reward icons share one look: a dark outline (the shape grown by OUTLINE), the
# body colour, a darker lower half for depth and a small white glint at the top left, so they stay
# readable on light and dark panels at any size.
OUTLINE = (22, 28, 44, 255)


def grow(shape, d):
    """The shape widened by d (sampled on a ring of eight offsets)."""
    offsets = [(d * math.cos(a * math.pi / 4), d * math.sin(a * math.pi / 4)) for a in range(8)]
    return lambda x, y: shape(x, y) or any(shape(x - ox, y - oy) for ox, oy in offsets)


def badge(shape, body, shade, glint=None, extra=()):
    lower = lambda x, y: y > 0.55
    layers = [(grow(shape, 0.045), OUTLINE), (shape, body), (both(shape, lower), shade)]
    if glint:
        layers.append((both(shape, glint), (255, 255, 255, 200)))
    return layers + list(extra)


def icons():
    gold, gold_dark = (255, 204, 51, 255), (226, 160, 24, 255)
    coin = badge(circle(0.5, 0.5, 0.4), gold, gold_dark, ellipse(0.36, 0.32, 0.09, 0.05),
                 [(minus(circle(0.5, 0.5, 0.29), circle(0.5, 0.5, 0.24)), gold_dark),
                  (polygon(star_points(0.5, 0.51, 0.17, 0.075)), (255, 236, 150, 255))])
    png("icon_gold.png", render(coin), SIZE)

    gem_shape = polygon([(0.22, 0.38), (0.34, 0.2), (0.66, 0.2), (0.78, 0.38), (0.5, 0.84)])
    gem = badge(gem_shape, (110, 222, 245, 255), (52, 160, 214, 255), None,
                [(polygon([(0.22, 0.38), (0.78, 0.38), (0.66, 0.2), (0.34, 0.2)]), (170, 240, 252, 255)),
                 (polygon([(0.38, 0.38), (0.5, 0.2), (0.62, 0.38)]), (225, 252, 255, 255)),
                 (polygon([(0.38, 0.38), (0.62, 0.38), (0.5, 0.84)]), (86, 196, 236, 255))])
    png("icon_diamond.png", render(gem), SIZE)

    star_shape = polygon(star_points(0.5, 0.53, 0.42, 0.19))
    png("icon_star.png", render(badge(star_shape, gold, gold_dark, ellipse(0.4, 0.36, 0.06, 0.04))), SIZE)
    empty = [(grow(star_shape, 0.045), OUTLINE), (star_shape, (70, 84, 112, 255)),
             (polygon(star_points(0.5, 0.53, 0.30, 0.135)), (44, 56, 80, 255))]
    png("icon_star_empty.png", render(empty), SIZE)

    # XP: a violet shield with a lightning bolt.
    shield = polygon([(0.2, 0.2), (0.5, 0.12), (0.8, 0.2), (0.78, 0.55), (0.5, 0.88), (0.22, 0.55)])
    bolt = polygon([(0.56, 0.22), (0.34, 0.54), (0.49, 0.54), (0.42, 0.78), (0.66, 0.44), (0.51, 0.44)])
    png("icon_xp.png", render(badge(shield, (150, 110, 240, 255), (112, 76, 206, 255), None,
                                    [(bolt, (255, 236, 150, 255))])), SIZE)

    # Wings: a pilot's badge, two swept wings round a gold disc.
    def wing(side):
        sx = lambda v: 0.5 + side * v
        return polygon([(sx(0.08), 0.42), (sx(0.46), 0.30), (sx(0.40), 0.40), (sx(0.44), 0.42),
                        (sx(0.34), 0.52), (sx(0.36), 0.55), (sx(0.22), 0.62), (sx(0.08), 0.60)])
    wings_shape = any_of(wing(1), wing(-1), circle(0.5, 0.5, 0.13))
    png("icon_wings.png", render(badge(wings_shape, (232, 238, 248, 255), (180, 192, 214, 255), None,
                                       [(circle(0.5, 0.5, 0.09), gold)])), SIZE)

    # Spins: a fortune wheel with coloured segments and a pointer.
    wheel = circle(0.5, 0.54, 0.36)
    def segment_of(k):
        def inside(x, y):
            a = math.atan2(y - 0.54, x - 0.5) % (2 * math.pi)
            return int(a / (math.pi / 3)) == k
        return both(wheel, inside)
    colours = [(240, 84, 96, 255), (255, 204, 51, 255), (80, 180, 240, 255),
               (240, 84, 96, 255), (255, 204, 51, 255), (80, 180, 240, 255)]
    spin = [(grow(wheel, 0.045), OUTLINE)] + [(segment_of(k), c) for k, c in enumerate(colours)]
    spin += [(circle(0.5, 0.54, 0.08), OUTLINE), (circle(0.5, 0.54, 0.05), (246, 248, 252, 255)),
             (grow(polygon([(0.42, 0.08), (0.58, 0.08), (0.5, 0.26)]), 0.03), OUTLINE),
             (polygon([(0.42, 0.08), (0.58, 0.08), (0.5, 0.26)]), (246, 248, 252, 255))]
    png("icon_spins.png", render(spin), SIZE)

    # Lock: the same outline and depth as the rest.
    shackle = minus(circle(0.5, 0.38, 0.2), circle(0.5, 0.38, 0.115))
    shackle = any_of(both(shackle, rect(0, 0, 1, 0.42)), rect(0.3, 0.38, 0.385, 0.52), rect(0.615, 0.38, 0.7, 0.52))
    body = rounded(0.2, 0.48, 0.8, 0.88, 0.08)
    lock = [(grow(any_of(shackle, body), 0.045), OUTLINE), (shackle, (214, 222, 236, 255)),
            (body, gold), (both(body, lambda x, y: y > 0.7), gold_dark),
            (circle(0.5, 0.64, 0.06), OUTLINE), (rect(0.475, 0.64, 0.525, 0.78), OUTLINE)]
    png("icon_lock.png", render(lock), SIZE)


def hand():
    """The onboarding hints' pointing hand: a white glove, the index finger up on the left, the
    other three fingers curled beside it and the thumb folded across the front."""
    finger = rounded(0.22, 0.02, 0.40, 0.60, 0.09)
    fist = rounded(0.20, 0.40, 0.82, 0.86, 0.12)
    curled = [rounded(0.40 + 0.14 * i, 0.36, 0.56 + 0.14 * i, 0.60, 0.07) for i in range(3)]
    thumb = rounded(0.24, 0.58, 0.66, 0.72, 0.07)
    cuff = rounded(0.26, 0.82, 0.78, 0.98, 0.04)
    glove = any_of(finger, fist, *curled)
    white, shade = (250, 250, 252, 255), (214, 222, 236, 255)
    shapes = [(grow(any_of(glove, cuff), 0.04), OUTLINE), (glove, white)]
    shapes += [(grow(c, 0.015), OUTLINE) for c in curled] + [(c, white) for c in curled]
    shapes += [(both(fist, lambda x, y: y > 0.76), shade), (grow(thumb, 0.015), OUTLINE), (thumb, white),
               (cuff, (255, 173, 32, 255))]
    png("icon_hand.png", render(shapes), SIZE)


if __name__ == "__main__":
    main()
