#!/usr/bin/env python3
"""Checks the game's sound clips: per clip the duration, peak and RMS level, loudness (loudest
50 ms), DC offset, the first and last sample (clicks at the ends), for loops how far the seam's
first sample lands from the line through the last two, against the worst such miss inside, and a coarse spectral centroid.

    python3 tools/sounds/check_sounds.py [DIR]

Exits with 1 when a clip breaks a rule: not 44.1 kHz mono 16-bit, peak above −1 dBFS, DC offset
above 0.001, a one-shot not starting and ending near silence, or a loop seam larger than the
largest step inside the loop.
"""
import cmath
import math
import os
import struct
import sys
import wave

sys.dont_write_bytecode = True  # no __pycache__ beside the committed tools
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from synth import LOOPS  # noqa: E402  (the clips built to loop)


def read(path):
    with wave.open(path, "rb") as w:
        fmt = (w.getframerate(), w.getnchannels(), w.getsampwidth())
        raw = w.readframes(w.getnframes())
    x = [v / 32768 for v in struct.unpack(f"<{len(raw) // 2}h", raw)] if fmt[2] == 2 else []
    return fmt, x


def db(v):
    return 20 * math.log10(v) if v > 0 else -math.inf


def fft(a):
    n = len(a)
    if n == 1:
        return a
    even, odd = fft(a[0::2]), fft(a[1::2])
    tw = [cmath.exp(-2j * math.pi * k / n) * odd[k] for k in range(n // 2)]
    return [even[k] + tw[k] for k in range(n // 2)] + [even[k] - tw[k] for k in range(n // 2)]


def centroid(x, rate, size=2048, frames=6):
    """Magnitude-weighted mean frequency over a few Hann-windowed frames spread over the clip."""
    if len(x) < size:
        x = x + [0.0] * (size - len(x))
    starts = [int(i * (len(x) - size) / max(1, frames - 1)) for i in range(frames)]
    num = den = 0.0
    for s in starts:
        seg = [x[s + i] * (0.5 - 0.5 * math.cos(2 * math.pi * i / size)) for i in range(size)]
        spec = fft([complex(v) for v in seg])
        for k in range(1, size // 2):
            m = abs(spec[k])
            num += m * k * rate / size
            den += m
    return num / den if den else 0.0


def loudness(x, rate):
    w = int(0.05 * rate)
    if len(x) <= w:
        return math.sqrt(sum(v * v for v in x) / len(x))
    acc = best = sum(v * v for v in x[:w])
    for i in range(w, len(x)):
        acc += x[i] * x[i] - x[i - w] * x[i - w]
        best = max(best, acc)
    return math.sqrt(max(best, 0.0) / w)


def check(path, name):
    (rate, channels, width), x = read(path)
    problems = []
    if (rate, channels, width) != (44100, 1, 2):
        return [f"format {rate} Hz, {channels} ch, {8 * width} bit"], None
    peak = max(abs(v) for v in x)
    rms = math.sqrt(sum(v * v for v in x) / len(x))
    dc = sum(x) / len(x)
    row = {
        "dur": len(x) / rate, "peak": db(peak), "rms": db(rms), "loud": db(loudness(x, rate)), "dc": dc,
        "ends": max(abs(x[0]), abs(x[-1])), "seam": None, "centroid": centroid(x, rate),
    }
    if row["peak"] > -1.0:
        problems.append(f"peak {row['peak']:.2f} dBFS")
    if abs(dc) > 0.001:
        problems.append(f"DC {dc:.4f}")
    if name in LOOPS:
        # How far the first sample lands from where the last two point (a straight-line guess),
        # against the worst such miss inside the loop: above 1 the seam is a click.
        miss = [abs(x[i] - (2 * x[i - 1] - x[i - 2])) for i in range(2, len(x))]
        row["seam"] = abs(x[0] - (2 * x[-1] - x[-2])) / max(miss)
        if row["seam"] > 1.0:
            problems.append(f"seam miss {row['seam']:.2f}x the worst inside the loop")
    elif row["ends"] > 0.001:
        problems.append(f"ends at {row['ends']:.4f}")
    return problems, row


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    folder = argv[0] if argv else os.path.join(here, "..", "..", "content", "sounds")
    names = sorted(f[:-4] for f in os.listdir(folder) if f.endswith(".wav"))
    print(f"{'clip':24} {'dur s':>6} {'peak':>7} {'rms':>7} {'loud':>7} {'dc':>8} {'ends':>7} "
          f"{'seam':>6} {'centroid':>9}")
    failed = 0
    for name in names:
        problems, row = check(os.path.join(folder, name + ".wav"), name)
        if row:
            seam = f"{row['seam']:.3f}" if row["seam"] is not None else "-"
            print(f"{name:24} {row['dur']:6.3f} {row['peak']:7.2f} {row['rms']:7.2f} {row['loud']:7.2f} "
                  f"{row['dc']:8.5f} {row['ends']:7.4f} {seam:>6} {row['centroid']:8.0f}Hz")
        for p in problems:
            print(f"  FAIL {name}: {p}")
        failed += bool(problems)
    print(f"{len(names)} clips, {failed} failing")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
