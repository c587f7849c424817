#!/usr/bin/env python3
"""Generates the interface's icons into content/textures/ui/ (Python 3 standard library only).

    python3 tools/textures/gen_ui_icons.py [--out content/textures/ui]

soundOn / soundOff: a speaker with sound waves, or crossed out (the pause menu's mute toggle).
Drawn with 4x4 supersampling so the edges stay smooth when scaled.
"""
import argparse
import math
import os

from gen_textures import write_png

SIZE = 64
SS = 4
INK = (0.949, 0.957, 1.0)  # F2F4FF
HAZARD = (1.0, 0.365, 0.451)  # FF5D73


def speaker(x, y):
    """Body (a small box) and cone (a trapezium), in a 64-unit square."""
    if 12 <= x <= 24 and 24 <= y <= 40:
        return True
    if 24 <= x <= 36:
        t = (x - 24) / 12.0
        half = 8 + t * 12
        return 32 - half <= y <= 32 + half
    return False


def wave(x, y, radius):
    d = math.hypot(x - 30, y - 32)
    angle = math.atan2(y - 32, x - 30)
    return abs(d - radius) <= 2.2 and abs(angle) <= 0.8


def cross(x, y):
    for sx in (1, -1):
        # Two strokes through (50, 32), 14 units long each way.
        u = (x - 50) * 0.7071 + (y - 32) * 0.7071 * sx
        v = -(x - 50) * 0.7071 * sx + (y - 32) * 0.7071
        if abs(v) <= 2.4 and abs(u) <= 10:
            return True
    return False


def render(with_waves):
    pixels = []
    for py in range(SIZE):
        for px in range(SIZE):
            ink = hazard = 0
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    if speaker(x, y) or (with_waves and (wave(x, y, 14) or wave(x, y, 22))):
                        ink += 1
                    elif not with_waves and cross(x, y):
                        hazard += 1
            n = SS * SS
            if ink >= hazard:
                pixels.append((*INK, ink / n))
            else:
                pixels.append((*HAZARD, hazard / n))
    return pixels


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join("content", "textures", "ui"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    write_png(os.path.join(args.out, "soundOn.png"), SIZE, SIZE, render(True))
    write_png(os.path.join(args.out, "soundOff.png"), SIZE, SIZE, render(False))


if __name__ == "__main__":
    main()
