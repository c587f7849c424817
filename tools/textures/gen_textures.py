#!/usr/bin/env python3
"""Generates Gyre's pictures into content/textures/ (Python 3 standard library only).

    python3 tools/textures/gen_textures.py [--out content/textures]

Every picture comes from fixed seeds, so re-running reproduces the files byte for byte.
Backgrounds are 256 x 256 (the game tells them from decorations by that size); each
background skyNN has decorations skyNN_dMM of other sizes.
"""
import argparse
import math
import os
import random
import struct
import zlib

# ---------------------------------------------------------------- PNG writing


def write_png(path, width, height, pixels):
    """pixels: flat list of (r, g, b, a) floats in [0, 1], row-major, top row first."""
    raw = bytearray()
    prev = bytes(width * 4)
    for y in range(height):
        row = bytearray(width * 4)
        for x in range(width):
            r, g, b, a = pixels[y * width + x]
            i = x * 4
            row[i] = clamp_byte(r)
            row[i + 1] = clamp_byte(g)
            row[i + 2] = clamp_byte(b)
            row[i + 3] = clamp_byte(a)
        # Filter "Up": smooth pictures compress far better.
        raw.append(2)
        raw.extend((row[i] - prev[i]) & 0xFF for i in range(len(row)))
        prev = bytes(row)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def clamp_byte(v):
    return max(0, min(255, int(round(v * 255))))


# ---------------------------------------------------------------- helpers


def hexc(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [fill] * (w * h)

    def over(self, x, y, color, alpha):
        """Blends colour (r, g, b) with coverage alpha over the pixel."""
        if alpha <= 0:
            return
        i = y * self.w + x
        r, g, b, a = self.px[i]
        alpha = min(alpha, 1.0)
        out_a = alpha + a * (1 - alpha)
        if out_a <= 0:
            return
        k = a * (1 - alpha)
        self.px[i] = ((color[0] * alpha + r * k) / out_a, (color[1] * alpha + g * k) / out_a,
                      (color[2] * alpha + b * k) / out_a, out_a)

    def save(self, path):
        write_png(path, self.w, self.h, self.px)


class Noise:
    """Value noise on a lattice that tiles with a period of `period` cells both ways."""

    def __init__(self, seed, period=8):
        rnd = random.Random(seed)
        self.period = period
        self.vals = [[rnd.random() for _ in range(period)] for _ in range(period)]

    def at(self, u, v):
        x, y = u * self.period, v * self.period
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = smooth(x - x0), smooth(y - y0)
        p = self.period

        def g(ix, iy):
            return self.vals[iy % p][ix % p]

        a = g(x0, y0) + (g(x0 + 1, y0) - g(x0, y0)) * fx
        b = g(x0, y0 + 1) + (g(x0 + 1, y0 + 1) - g(x0, y0 + 1)) * fx
        return a + (b - a) * fy

    def fbm(self, u, v, octaves=3):
        total, amp, norm, f = 0.0, 1.0, 0.0, 1.0
        for o in range(octaves):
            total += amp * self.at((u * f) % 1.0, (v * f) % 1.0)
            norm += amp
            amp *= 0.5
            f *= 2
        return total / norm


# ---------------------------------------------------------------- backgrounds

# Each theme: sky gradient top → bottom, and the features painted over it.
THEMES = [
    dict(top="#1B1F3B", bottom="#2E3A6E", stars=0.5, glow=("#8FA2FF", 0.7, 0.35, 0.35)),
    dict(top="#141833", bottom="#22405E", stars=0.6, aurora=("#3DDC97", "#4CC9F0")),
    dict(top="#2E3A6E", bottom="#6B5B95", hills=["#3A3466", "#2A2650", "#1D1B3A"], stars=0.2),
    dict(top="#1B1F3B", bottom="#3B2D6B", stars=0.9),
    dict(top="#3C5A9A", bottom="#8FB3E0", clouds=("#F2F4FF", 0.5, 0.55)),
    dict(top="#F6C6C8", bottom="#FDE6CF", clouds=("#FFFFFF", 0.4, 0.6), glow=("#FFF1D6", 0.5, 0.75, 0.3)),
    dict(top="#BFEBDD", bottom="#EAF8F1", clouds=("#FFFFFF", 0.45, 0.5)),
    dict(top="#4B3B7A", bottom="#F7B267", hills=["#6B3F6E", "#48305A", "#2C2145"], glow=("#FFD166", 0.5, 0.62, 0.25)),
    dict(top="#10324A", bottom="#1F6F78", aurora=("#B8B8FF", "#3DDC97"), stars=0.3),
    dict(top="#B8B8FF", bottom="#E9E4FF", clouds=("#FFFFFF", 0.55, 0.45)),
    dict(top="#0F1430", bottom="#2E3A6E", stars=0.5, glow=("#F2F4FF", 0.72, 0.28, 0.12)),
    dict(top="#9ED2F0", bottom="#E6F4FB", hills=["#B6DCCB", "#8CC7B0", "#6AAE96"]),
    dict(top="#2A1F4A", bottom="#C77DFF", stars=0.35, clouds=("#E6C9FF", 0.35, 0.7)),
    dict(top="#FFE1C6", bottom="#FFF6E8", hills=["#F7C59F", "#EFA985", "#D98E73"]),
    dict(top="#1E2B4F", bottom="#4CC9F0", clouds=("#DDF3FF", 0.35, 0.65), stars=0.15),
    dict(top="#23173A", bottom="#5A2F5E", aurora=("#FF8FA3", "#C77DFF"), stars=0.5),
    dict(top="#DDEBFF", bottom="#FFFFFF", clouds=("#FFFFFF", 0.6, 0.5), glow=("#FFFFFF", 0.3, 0.3, 0.3)),
    dict(top="#0B2230", bottom="#205B5A", hills=["#1C4A4A", "#153A3B", "#0E2A2C"], stars=0.6),
    dict(top="#FBD3E9", bottom="#BB377D", glow=("#FFE3F1", 0.5, 0.7, 0.35), clouds=("#FFE3F1", 0.3, 0.75)),
    dict(top="#1B1F3B", bottom="#0E6E6E", aurora=("#3DDC97", "#FFD166"), stars=0.4),
]

SIZE = 256


def paint_background(theme, seed):
    rnd = random.Random(seed)
    top, bottom = hexc(theme["top"]), hexc(theme["bottom"])
    c = Canvas(SIZE, SIZE)
    for y in range(SIZE):
        col = mix(top, bottom, smooth(y / (SIZE - 1)) * 0.85 + (y / (SIZE - 1)) * 0.15)
        for x in range(SIZE):
            c.px[y * SIZE + x] = (col[0], col[1], col[2], 1.0)

    if "glow" in theme:
        gc, gx, gy, gr = theme["glow"]
        gc = hexc(gc)
        for y in range(SIZE):
            for x in range(SIZE):
                d = math.hypot(x / SIZE - gx, y / SIZE - gy) / gr
                c.over(x, y, gc, 0.55 * math.exp(-d * d * 2.2))

    if "aurora" in theme:
        a1, a2 = hexc(theme["aurora"][0]), hexc(theme["aurora"][1])
        n = Noise(seed * 7 + 1, 4)
        for x in range(SIZE):
            u = x / SIZE
            centre = 0.32 + 0.12 * math.sin(u * 2 * math.pi + seed) + 0.08 * (n.at(u, 0.3) - 0.5)
            for y in range(SIZE):
                v = y / SIZE
                d = (v - centre) / 0.09
                if -9 < d < 4:
                    # A curtain: bright lower edge, streaks fading slowly upwards.
                    streak = 0.6 + 0.4 * n.at((u * 3) % 1.0, 0.7)
                    k = math.exp(-d * d) * streak if d > 0 else math.exp(-d * d * 0.12) * streak
                    c.over(x, y, mix(a1, a2, smooth((v - centre + 0.2) / 0.4)), 0.5 * k)

    if "clouds" in theme:
        cc, cover, band = theme["clouds"]
        cc = hexc(cc)
        n = Noise(seed * 13 + 5, 6)
        for y in range(SIZE):
            v = y / SIZE
            weight = math.exp(-((v - band) / 0.28) ** 2)
            for x in range(SIZE):
                f = n.fbm(x / SIZE, v * 0.999, 3)
                k = smooth((f - (1 - cover)) / 0.25) * weight
                c.over(x, y, cc, 0.75 * k)

    if "hills" in theme:
        layers = theme["hills"]
        for li, hc in enumerate(layers):
            hc = hexc(hc)
            base = 0.62 + 0.1 * li
            amp = 0.07 - 0.012 * li
            ph = rnd.random() * 6.28
            freq = 1 + li
            for x in range(SIZE):
                u = x / SIZE
                h = base - amp * (math.sin(u * 2 * math.pi * freq + ph) * 0.6 +
                                  math.sin(u * 2 * math.pi * (freq * 2 + 1) + ph * 1.7) * 0.4)
                edge = h * SIZE
                for y in range(int(edge) - 1, SIZE):
                    cov = max(0.0, min(1.0, y + 1 - edge))
                    c.over(x, y, hc, cov)

    if theme.get("stars"):
        # Soft Gaussian dots of a few pixels: they stay round when the picture is stretched.
        count = int(theme["stars"] * 60)
        for _ in range(count):
            sx, sy = rnd.random() * SIZE, rnd.random() * SIZE * 0.75
            sigma = 0.8 + rnd.random() * 0.7
            bright = 0.25 + 0.45 * rnd.random() ** 2
            reach = int(sigma * 3) + 1
            for y in range(max(0, int(sy) - reach), min(SIZE, int(sy) + reach + 1)):
                for x in range(max(0, int(sx) - reach), min(SIZE, int(sx) + reach + 1)):
                    d2 = (x + 0.5 - sx) ** 2 + (y + 0.5 - sy) ** 2
                    c.over(x, y, (1, 1, 0.97), bright * math.exp(-d2 / (2 * sigma * sigma)))
    return c


# ---------------------------------------------------------------- decorations


def deco_cloud(w, h, color, seed):
    rnd = random.Random(seed)
    c = Canvas(w, h)
    puffs = [(w * (0.22 + 0.56 * i / 4) + rnd.uniform(-4, 4), h * (0.58 + rnd.uniform(-0.08, 0.05)),
              h * rnd.uniform(0.2, 0.34)) for i in range(5)]
    for y in range(h):
        for x in range(w):
            v = 0.0
            for px, py, pr in puffs:
                d = math.hypot(x - px, y - py) / pr
                v = max(v, 1 - d)
            # Flat underside, soft top.
            if y > h * 0.72:
                v *= max(0.0, 1 - (y - h * 0.72) / (h * 0.06))
            c.over(x, y, color, smooth(v * 3) * 0.85)
    return c


def deco_sparkle(size, color, seed):
    c = Canvas(size, size)
    m = size / 2
    rnd = random.Random(seed)
    rot = rnd.random() * 0.3
    for y in range(size):
        for x in range(size):
            dx, dy = (x + 0.5 - m) / m, (y + 0.5 - m) / m
            ca, sa = math.cos(rot), math.sin(rot)
            ux, uy = dx * ca - dy * sa, dx * sa + dy * ca
            d = math.hypot(ux, uy)
            # Four soft rays plus a round core.
            rays = max(math.exp(-abs(ux) * 28) * max(0, 1 - abs(uy)), math.exp(-abs(uy) * 28) * max(0, 1 - abs(ux)))
            core = math.exp(-d * d * 40)
            halo = math.exp(-d * d * 6) * 0.25
            c.over(x, y, color, min(1.0, rays * 0.9 + core + halo))
    return c


def deco_hill(w, h, color, seed):
    rnd = random.Random(seed)
    c = Canvas(w, h)
    ph = rnd.random() * 6.28
    for x in range(w):
        u = x / w
        env = math.sin(u * math.pi)
        top = h * (1 - env * (0.75 + 0.15 * math.sin(u * 9 + ph)))
        for y in range(max(0, int(top) - 1), h):
            cov = max(0.0, min(1.0, y + 1 - top))
            fade = 1 - 0.5 * (y / h)
            c.over(x, y, color, cov * fade * min(1.0, env * 3))
    return c


def deco_orb(size, color, seed):
    c = Canvas(size, size)
    m = size / 2
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - m, y + 0.5 - m) / (m * 0.8)
            edge = max(0.0, min(1.0, (1 - d) * m * 0.8))  # one-pixel soft rim
            inner = 0.55 + 0.45 * (1 - d)
            glow = math.exp(-max(0, d - 1) * 6) * 0.35 if d > 1 else 0
            c.over(x, y, color, edge * inner + glow)
    return c


def deco_ribbon(w, h, c1, c2, seed):
    rnd = random.Random(seed)
    c = Canvas(w, h)
    ph = rnd.random() * 6.28
    for x in range(w):
        u = x / w
        centre = h * (0.5 + 0.25 * math.sin(u * 2 * math.pi + ph))
        env = math.sin(u * math.pi) ** 1.5
        for y in range(h):
            d = (y - centre) / (h * 0.16)
            k = math.exp(-d * d) * env
            c.over(x, y, mix(c1, c2, u), 0.7 * k)
    return c


def decorations_for(index, theme):
    """Two or three pictures in the background's own colours, none 256 x 256."""
    seed = 1000 + index * 17
    light = hexc(theme.get("clouds", ("#F2F4FF",))[0])
    accent = hexc(theme["bottom"])
    out = []
    if "clouds" in theme:
        out.append(deco_cloud(192, 96, light, seed))
        out.append(deco_cloud(128, 64, light, seed + 1))
    if "hills" in theme:
        out.append(deco_hill(256, 128, hexc(theme["hills"][0]), seed + 2))
    if "aurora" in theme:
        out.append(deco_ribbon(256, 96, hexc(theme["aurora"][0]), hexc(theme["aurora"][1]), seed + 3))
    if theme.get("stars"):
        out.append(deco_sparkle(64, (1, 0.98, 0.92), seed + 4))
    if "glow" in theme or len(out) < 2:
        out.append(deco_orb(96, mix(accent, (1, 1, 1), 0.6), seed + 5))
    return out[:3]


# ---------------------------------------------------------------- effect sprites


def radial(size, fn):
    c = Canvas(size, size)
    m = size / 2
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - m, y + 0.5 - m) / m
            c.over(x, y, (1, 1, 1), fn(d))
    return c


def spikes(w, h, teeth, color):
    """A toothed strip, tileable in x: triangles pointing up on a solid base."""
    c = Canvas(w, h)
    tw = w / teeth
    base = h * 0.22
    for y in range(h):
        for x in range(w):
            u = (x + 0.5) % tw / tw  # 0..1 across one tooth
            tip = h - base  # tooth height
            half = (1 - (h - (y + 0.5) - base) / tip) * 0.5 if y < h - base else 0.5
            dist = 0.5 - abs(u - 0.5)  # distance from the tooth's edge, in tooth widths
            cov = max(0.0, min(1.0, (dist - (0.5 - half)) * tw + 0.5)) if y < h - base else 1.0
            shade = 0.82 + 0.18 * (1 if u < 0.5 else 0)  # lit left flank
            col = tuple(ch * shade for ch in color) if y < h - base else tuple(ch * 0.8 for ch in color)
            c.over(x, y, col, cov)
    return c


def bar(w, h, color):
    """A bounce-bar tile, seamless in x: body with a lighter top band and a soft bottom shade."""
    c = Canvas(w, h)
    light = mix(color, (1, 1, 1), 0.35)
    dark = mix(color, (0, 0, 0), 0.2)
    for y in range(h):
        v = (y + 0.5) / h
        col = light if v < 0.28 else (color if v < 0.8 else dark)
        # Round off top and bottom edges with one-pixel coverage.
        cov = min(1.0, (y + 1) / 1.5, (h - y) / 1.5)
        for x in range(w):
            c.over(x, y, col, cov)
    return c


def main():
    ap = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "content", "textures"))
    args = ap.parse_args()
    out = os.path.normpath(args.out)
    bg_dir = os.path.join(out, "backgrounds2")
    os.makedirs(bg_dir, exist_ok=True)

    for i, theme in enumerate(THEMES, start=1):
        name = "sky%02d" % i
        paint_background(theme, i).save(os.path.join(bg_dir, name + ".png"))
        for k, deco in enumerate(decorations_for(i, theme), start=1):
            deco.save(os.path.join(bg_dir, "%s_d%02d.png" % (name, k)))
        print("wrote", name)

    radial(128, lambda d: math.exp(-d * d * 4.5) * max(0.0, 1 - d) ** 0.5).save(os.path.join(out, "glow.png"))
    radial(64, lambda d: smooth((1 - d) * 1.6) * (0.6 + 0.4 * math.exp(-d * d * 8))).save(os.path.join(out, "particle.png"))
    # An opaque particle: a solid disc with only its edge anti-aliased.
    radial(64, lambda d: smooth((1 - d) * 16)).save(os.path.join(out, "particle_solid.png"))
    # A flat white square, tinted by code into flat colour layers (the menu's colour grading).
    Canvas(16, 16, (1, 1, 1, 1)).save(os.path.join(out, "white.png"))
    deco_sparkle(64, (1, 1, 1), 7).save(os.path.join(out, "star.png"))
    spikes(128, 48, 4, hexc("#FF5D73")).save(os.path.join(out, "spikes.png"))
    bar(64, 32, hexc("#F7B267")).save(os.path.join(out, "bar.png"))
    print("wrote effect sprites")


if __name__ == "__main__":
    main()
