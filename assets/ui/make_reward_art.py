#!/usr/bin/env python3
"""Draws the reward panels' pictures: the closed and open chest of the chest reveal, the wheel's
round disc (its segments are radial cuts of it) and its light.

Run from this folder: python3 make_reward_art.py. Needs only the standard library.
"""
from make_icons import circle, png, polygon, rect, render, rounded

WOOD = (150, 84, 38, 255)
WOOD_DARK = (104, 56, 24, 255)
BAND = (255, 196, 58, 255)
BAND_DARK = (196, 138, 20, 255)
GLOW = (255, 236, 150, 255)
INSIDE = (54, 28, 12, 255)


def chest_body():
    return [
        (rounded(0.12, 0.50, 0.88, 0.90, 0.04), WOOD_DARK),
        (rounded(0.14, 0.52, 0.86, 0.88, 0.03), WOOD),
        (rect(0.12, 0.62, 0.88, 0.67), BAND_DARK),
        (rect(0.24, 0.50, 0.30, 0.90), BAND),
        (rect(0.70, 0.50, 0.76, 0.90), BAND),
    ]


def closed_chest():
    return chest_body() + [
        (rounded(0.10, 0.26, 0.90, 0.54, 0.10), WOOD_DARK),
        (rounded(0.12, 0.28, 0.88, 0.52, 0.09), WOOD),
        (rect(0.24, 0.27, 0.30, 0.53), BAND),
        (rect(0.70, 0.27, 0.76, 0.53), BAND),
        (rect(0.10, 0.48, 0.90, 0.54), BAND_DARK),
        (rounded(0.43, 0.44, 0.57, 0.62, 0.03), BAND),
        (circle(0.50, 0.53, 0.025), WOOD_DARK),
    ]


def open_chest():
    rays = [(polygon([(0.50, 0.50), (0.50 + dx, 0.02), (0.50 + dx + 0.10, 0.02)]), (255, 240, 170, 150))
            for dx in (-0.45, -0.25, -0.05, 0.15, 0.35)]
    return rays + [
        (polygon([(0.10, 0.30), (0.90, 0.30), (0.86, 0.10), (0.14, 0.10)]), WOOD_DARK),
        (polygon([(0.12, 0.29), (0.88, 0.29), (0.84, 0.12), (0.16, 0.12)]), WOOD),
        (rect(0.24, 0.11, 0.30, 0.29), BAND),
        (rect(0.70, 0.11, 0.76, 0.29), BAND),
        (rounded(0.14, 0.40, 0.86, 0.56, 0.04), INSIDE),
        (circle(0.36, 0.46, 0.09), GLOW),
        (circle(0.55, 0.44, 0.10), BAND),
        (circle(0.68, 0.48, 0.07), GLOW),
    ] + chest_body()


def main():
    png("chest_closed.png", render(closed_chest(), 256), 256)
    png("chest_open.png", render(open_chest(), 256), 256)
    png("wheel_disc.png", render([(circle(0.5, 0.5, 0.5), (255, 255, 255, 255))], 512), 512)
    png("wheel_light_off.png", render([(circle(0.5, 0.5, 0.42), (110, 84, 40, 255)),
                                       (circle(0.5, 0.5, 0.30), (160, 124, 60, 255))], 64), 64)
    png("wheel_light_on.png", render([(circle(0.5, 0.5, 0.5), (255, 246, 190, 140)),
                                      (circle(0.5, 0.5, 0.42), (255, 214, 80, 255)),
                                      (circle(0.45, 0.42, 0.16), (255, 255, 235, 255))], 64), 64)
    png("wheel_pointer.png", render([(polygon([(0.12, 0.08), (0.88, 0.08), (0.50, 0.95)]), (120, 20, 20, 255)),
                                     (polygon([(0.20, 0.14), (0.80, 0.14), (0.50, 0.84)]), (236, 64, 52, 255))], 96), 96)


if __name__ == "__main__":
    main()
