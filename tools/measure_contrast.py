#!/usr/bin/env python3
"""Measures how an object stands out from what lies behind it, on screenshots of the game.

For each named object it renders the same frame twice (`gyre screenshot`, virtual clock, so both
runs are identical), once as is and once with `--hide` leaving that object's pictures out. The
pixels that differ are the object (less what differs between two plain runs: the floating clock
follows the wall clock); its contrast is the WCAG contrast ratio of their mean relative
luminance against the mean luminance of the same pixels without it (what lies behind).

Usage:
  tools/measure_contrast.py --gyre build/gyre --level 1 --frames 40 \\
      --target Ball --target "Loop 0" --decoration "Cloud 0" [--min 3] [--json]
Exits 1 when a target is below --min, or a decoration stands out as much as the least visible
target (decorations stay behind and dimmer); 2 when a screenshot cannot be made; 77 (skipped)
when there is no display to draw on.
Only the Python standard library is used (PNG decoding included)."""
import argparse
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib


def read_png(path):
    """8-bit RGB or RGBA, non-interlaced (what the game writes): (width, height, rows of RGB)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, bytearray(), None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB/RGBA non-interlaced PNG is read")
    bpp = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(bytes(idat)), width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if bpp == 3 else bytes(v for k, v in enumerate(line) if k % 4 != 3))
        prev = line
    return width, height, rows


def channel(v):
    v /= 255.0
    return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4


def luminance(r, g, b):
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def ratio(a, b):
    hi, lo = max(a, b), min(a, b)
    return (hi + 0.05) / (lo + 0.05)


def differing(a, b):
    """(x, y, difference) of the pixels that differ between two pictures of the same size."""
    out = []
    for y, (ra, rb) in enumerate(zip(a[2], b[2])):
        for x in range(0, len(ra), 3):
            d = abs(ra[x] - rb[x]) + abs(ra[x + 1] - rb[x + 1]) + abs(ra[x + 2] - rb[x + 2])
            if d > 12:
                out.append((x // 3, y, d))
    return out


def noise_box(first, second, margin=48):
    """The box, widened by `margin`, around what differs between two runs of the same frame (the
    floating clock reads the wall clock): those pixels say nothing about the object."""
    noise = differing(first, second)
    if not noise:
        return None
    xs, ys = [x for x, _, _ in noise], [y for _, y, _ in noise]
    return min(xs) - margin, min(ys) - margin, max(xs) + margin, max(ys) + margin


def contrast(shown, hidden, noise):
    """Contrast of the pixels that differ between the two pictures, or None when none do."""
    def noisy(x, y):
        return noise is not None and noise[0] <= x <= noise[2] and noise[1] <= y <= noise[3]
    diffs = [(d, shown[2][y][3 * x:3 * x + 3], hidden[2][y][3 * x:3 * x + 3])
             for x, y, d in differing(shown, hidden) if not noisy(x, y)]
    if not diffs:
        return None, 0
    # The object's body, not its anti-aliased rim: pixels changed at least half as much as the most.
    strongest = max(d for d, _, _ in diffs)
    body = [(a, b) for d, a, b in diffs if d * 2 >= strongest]
    obj = sum(luminance(*a) for a, _ in body) / len(body)
    behind = sum(luminance(*b) for _, b in body) / len(body)
    return ratio(obj, behind), len(body)


class NoDisplay(Exception):
    pass


def screenshot(gyre, level, frames, size, out, hide=()):
    cmd = [gyre, "screenshot", "--level", str(level), "--frames", str(frames), "--out", out, "--size", size]
    for name in hide:
        cmd += ["--hide", name]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
    run = subprocess.run(cmd, capture_output=True, text=True, env=env)
    if run.returncode == 2:  # no display to draw on
        raise NoDisplay(run.stdout.strip() or run.stderr.strip())
    if run.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)}: {run.stderr.strip() or run.stdout.strip()}")
    return read_png(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--gyre", default="build/gyre")
    parser.add_argument("--level", type=int, required=True, help="campaign level number")
    parser.add_argument("--frames", type=int, default=40)
    parser.add_argument("--size", default="1280x720")
    parser.add_argument("--target", action="append", default=[], help="must stand out (repeatable)")
    parser.add_argument("--decoration", action="append", default=[], help="must stay dimmer (repeatable)")
    parser.add_argument("--min", type=float, default=3.0)
    parser.add_argument("--json", action="store_true")
    args = parser.parse_args()

    figures, problems = {}, []
    with tempfile.TemporaryDirectory() as tmp:
        try:
            shown = screenshot(args.gyre, args.level, args.frames, args.size, os.path.join(tmp, "shown.png"))
            again = screenshot(args.gyre, args.level, args.frames, args.size, os.path.join(tmp, "again.png"))
            noise = noise_box(shown, again)
            for i, name in enumerate(args.target + args.decoration):
                hidden = screenshot(args.gyre, args.level, args.frames, args.size, os.path.join(tmp, f"{i}.png"), [name])
                value, pixels = contrast(shown, hidden, noise)
                figures[name] = {"contrast": round(value, 2) if value else None, "pixels": pixels,
                                 "role": "target" if name in args.target else "decoration"}
        except NoDisplay as e:
            print(f"measure_contrast: skipped, no display: {e}")
            return 77
        except (RuntimeError, ValueError) as e:
            print(f"measure_contrast: {e}", file=sys.stderr)
            return 2
    targets = [f["contrast"] for n, f in figures.items() if f["role"] == "target" and f["contrast"]]
    weakest = min(targets) if targets else None
    for name, f in figures.items():
        if f["contrast"] is None:
            problems.append(f"{name}: not on screen at frame {args.frames}")
        elif f["role"] == "target" and f["contrast"] < args.min:
            problems.append(f"{name}: contrast {f['contrast']}:1, below {args.min}:1")
        elif f["role"] == "decoration" and weakest and f["contrast"] >= weakest:
            problems.append(f"{name}: decoration at {f['contrast']}:1, as visible as a target ({weakest}:1)")
    if args.json:
        print(json.dumps({"level": args.level, "frames": args.frames, "figures": figures, "problems": problems}))
    else:
        for name, f in figures.items():
            print(f"level {args.level} frame {args.frames}: {f['role']} {name}: {f['contrast']}:1 ({f['pixels']} px)")
        for p in problems:
            print("measure_contrast: " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
