#!/usr/bin/env python3
"""Synthesises every sound clip of the game into content/sounds/ (44.1 kHz, mono, 16-bit WAV).

Python standard library only, fixed seeds: re-running it rewrites the same files byte for byte.

    python3 tools/sounds/synth.py [--out DIR] [--only NAME ...]

Every tone sits in C major pentatonic (C D E G A) so overlapping sounds never clash. One-shots get
a short fade at both ends; loops are built to repeat without a seam (tones with a whole number of
cycles per loop; noise made periodic before filtering, keeping the middle of three periods).
"""
import argparse
import math
import os
import random
import struct
import sys
import wave

RATE = 44100
TAU = 2 * math.pi

# C major pentatonic, by name and octave.
_SEMITONES = {"C": 0, "D": 2, "E": 4, "G": 7, "A": 9}


def note(name):
    """Frequency in Hz of a pentatonic note such as "C5" or "A4"."""
    return 440.0 * 2 ** ((_SEMITONES[name[0]] + 12 * (int(name[1:]) + 1) - 69) / 12)


# --- Building blocks ------------------------------------------------------------------------

def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix(*layers):
    """Sums layers of different lengths (the result is as long as the longest)."""
    out = [0.0] * max(len(x) for x in layers)
    for x in layers:
        for i, v in enumerate(x):
            out[i] += v
    return out


def delayed(x, seconds):
    return silence(seconds) + x


def scaled(x, gain):
    return [v * gain for v in x]


def tone(freqs, seconds, amps=None, decay=None, attack=0.004, freq_end=None, glide=None):
    """Additive tone: partials at `freqs` with `amps`, an attack ramp and an exponential decay
    (seconds to fall by 60 dB; None holds). `freq_end` glides every partial in proportion, with
    the glide shaped by `glide` (1: exponential in pitch over the whole length)."""
    n = int(round(seconds * RATE))
    amps = amps or [1.0] * len(freqs)
    out = [0.0] * n
    ratio_end = (freq_end / freqs[0]) if freq_end else 1.0
    for f0, a in zip(freqs, amps):
        phase = 0.0
        for i in range(n):
            t = i / RATE
            r = ratio_end ** (min(1.0, t / seconds) ** (glide or 1.0)) if freq_end else 1.0
            phase += TAU * f0 * r / RATE
            out[i] += a * math.sin(phase)
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= 10 ** (-3 * t / decay)
        out[i] *= env
    return out


def bell(freq, seconds, decay, brightness=0.35):
    """A soft bell: fundamental, octave and a quiet inharmonic partial, upper ones dying faster."""
    n = int(round(seconds * RATE))
    partials = [(1.0, 1.0, 1.0), (2.0, 0.5 * brightness * 2, 0.6), (3.01, 0.25 * brightness, 0.35),
                (4.2, 0.12 * brightness, 0.25)]
    out = [0.0] * n
    for ratio, amp, life in partials:
        f = freq * ratio
        d = decay * life
        for i in range(n):
            t = i / RATE
            out[i] += amp * math.sin(TAU * f * t) * 10 ** (-3 * t / d)
    attack = int(0.003 * RATE)
    for i in range(min(attack, n)):
        out[i] *= i / attack
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def lowpass(x, cutoff, state=0.0):
    """One-pole low-pass at `cutoff` Hz (a number or a per-sample list)."""
    out = []
    y = state
    for i, v in enumerate(x):
        c = cutoff[min(i, len(cutoff) - 1)] if isinstance(cutoff, list) else cutoff
        a = 1 - math.exp(-TAU * c / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [v - l for v, l in zip(x, low)]


def bandpass(x, centre, q):
    """Two-pole resonant band-pass (constant peak gain); `centre` a number or per-sample list."""
    out = []
    y1 = y2 = x1 = x2 = 0.0
    for i, v in enumerate(x):
        fc = centre[min(i, len(centre) - 1)] if isinstance(centre, list) else centre
        w = TAU * fc / RATE
        alpha = math.sin(w) / (2 * q)
        b0, b2 = alpha, -alpha
        a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
        y = (b0 * v + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1 = x1, v
        y2, y1 = y1, y
        out.append(y)
    return out


def envelope(x, points):
    """Multiplies by a piecewise-linear envelope given as (seconds, gain) points."""
    out = []
    for i, v in enumerate(x):
        t = i / RATE
        g = points[-1][1]
        for (t0, g0), (t1, g1) in zip(points, points[1:]):
            if t0 <= t < t1:
                g = g0 + (g1 - g0) * (t - t0) / (t1 - t0)
                break
        out.append(v * g)
    return out


def decaying(x, decay):
    return [v * 10 ** (-3 * (i / RATE) / decay) for i, v in enumerate(x)]


def pluck(freq, seconds, rng, damping=0.996):
    """Karplus-Strong string: a soft noise burst recirculating through an averaging delay line."""
    period = int(round(RATE / freq))
    line = lowpass(lowpass([rng.uniform(-1, 1) for _ in range(period)], 2000), 2000)
    out = []
    for i in range(int(round(seconds * RATE))):
        v = line[i % period]
        nxt = line[(i + 1) % period]
        line[i % period] = damping * 0.5 * (v + nxt)
        out.append(v)
    return out


def periodic(make, seconds):
    """A seamless loop from a filter chain: `make(excitation)` is run over three periods of the
    same periodic input and the middle period is kept, so the filters' state at its end matches
    its start."""
    n = int(round(seconds * RATE))
    return lambda excitation: make(excitation * 3)[n:2 * n]


# --- Finishing -------------------------------------------------------------------------------

def remove_dc(x):
    mean = sum(x) / len(x)
    return [v - mean for v in x]


def fade(x, fade_in=0.003, fade_out=0.012):
    """Raised-cosine fades so a clip starts and ends at zero."""
    n_in, n_out = int(fade_in * RATE), int(fade_out * RATE)
    x = list(x)
    for i in range(min(n_in, len(x))):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(min(n_out, len(x))):
        x[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return x


def zero_mean(x):
    """Removes the mean with a Hann-shaped correction, so a faded clip still starts and ends at
    zero (the correction is a single slow bump, far below hearing)."""
    n = len(x)
    w = [0.5 - 0.5 * math.cos(TAU * i / (n - 1)) for i in range(n)]
    k = (sum(x) / n) / (sum(w) / n)
    return [v - k * c for v, c in zip(x, w)]


def loudness(x):
    """Loudest RMS over 50 ms windows (how loud a short clip sounds at its strongest)."""
    w = int(0.05 * RATE)
    if len(x) <= w:
        return math.sqrt(sum(v * v for v in x) / len(x))
    acc = sum(v * v for v in x[:w])
    best = acc
    for i in range(w, len(x)):
        acc += x[i] * x[i] - x[i - w] * x[i - w]
        best = max(best, acc)
    return math.sqrt(max(best, 0.0) / w)


PEAK_LIMIT = 10 ** (-1.2 / 20)  # a little under −1 dBFS, so 16-bit rounding never crosses it


def normalise(x, target_db, is_loop):
    """Scales to `target_db` (dBFS of `loudness`; whole-clip RMS for loops), never above the peak
    limit."""
    level = math.sqrt(sum(v * v for v in x) / len(x)) if is_loop else loudness(x)
    gain = 10 ** (target_db / 20) / level
    peak = max(abs(v) for v in x)
    gain = min(gain, PEAK_LIMIT / peak)
    return [v * gain for v in x]


def to_pcm(x):
    return b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in x)


def write_wav(path, x):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(to_pcm(x))


# --- The clips -------------------------------------------------------------------------------
# Each returns raw samples; `CLIPS` gives its loudness target and whether it loops.

def enter_loop(rng):
    # A short rising blip: a glide from G5 up to C6 with a soft octave.
    return tone([note("G5"), note("G5") * 2], 0.14, [1.0, 0.18], decay=0.35, attack=0.003,
                freq_end=note("C6"), glide=0.5)


def platform_collision(rng):
    # A soft rubbery bounce: a low tone dropping a fourth, with a muted tap on top.
    body = tone([note("G3"), note("G3") * 2], 0.2, [1.0, 0.3], decay=0.18, attack=0.002,
                freq_end=note("D3"))
    tap = decaying(bandpass(noise(0.03, rng), 1800, 1.2), 0.02)
    return mix(body, scaled(tap, 0.5))


def lose(rng):
    # A short descending tone, E5 gliding down to C4 on a soft triangle-like timbre.
    return tone([note("E5"), note("E5") * 3, note("E5") * 5], 0.45, [1.0, 0.11, 0.04], decay=0.9,
                attack=0.006, freq_end=note("C4"), glide=0.8)


def next_level(rng):
    # A bright three-note arpeggio, C5 E5 G5, ringing into each other.
    notes = [("C5", 0.0), ("E5", 0.09), ("G5", 0.18)]
    return mix(*[delayed(bell(note(n), 0.9 - t, 0.7), t) for n, t in notes],
               delayed(scaled(bell(note("C6"), 0.62, 0.5), 0.45), 0.28))


def start_level(rng):
    # A soft chime: C5 with a quiet G5 a moment later.
    return mix(bell(note("C5"), 1.1, 1.1, brightness=0.25),
               delayed(scaled(bell(note("G5"), 1.04, 0.9, brightness=0.2), 0.45), 0.06))


def tp_enter(rng):
    # A teleport shimmer: a fast upward sweep with a tremolo, plus a high bell at the end.
    sweep = tone([note("C5"), note("C5") * 1.5], 0.28, [1.0, 0.3], decay=None, attack=0.01,
                 freq_end=note("C7"), glide=1.0)
    sweep = [v * (0.75 + 0.25 * math.sin(TAU * 28 * i / RATE)) for i, v in enumerate(sweep)]
    sweep = envelope(sweep, [(0, 0.6), (0.2, 1.0), (0.28, 0.0)])
    return mix(sweep, delayed(scaled(bell(note("G6"), 0.35, 0.3), 0.4), 0.22))


def player_jump(rng):
    # A light pluck with air: a short string at G4 over a breath of band-passed noise.
    string = lowpass(decaying(pluck(note("G4"), 0.22, rng, 0.993), 0.25), 2500)
    air = envelope(bandpass(noise(0.12, rng), [2000 + 2000 * i / (0.12 * RATE) for i in range(int(0.12 * RATE))], 1.2),
                   [(0, 0), (0.015, 1), (0.12, 0)])
    return mix(string, scaled(lowpass(lowpass(air, 5000), 5000), 0.2))


def loop_stay(rng):
    # A warm low pad, four seconds long: every partial a multiple of 0.25 Hz (whole cycles per
    # loop), a slow swell at 0.5 Hz, and a pair detuned by 0.5 Hz for a gentle chorus.
    seconds = 4.0
    partials = [(131.0, 1.0), (131.5, 0.6), (196.0, 0.35), (262.0, 0.3), (329.5, 0.12), (393.0, 0.1),
                (65.5, 0.5)]
    n = int(seconds * RATE)
    out = [0.0] * n
    for f, a in partials:
        for i in range(n):
            out[i] += a * math.sin(TAU * f * i / RATE)
    return [v * (0.85 + 0.15 * math.sin(TAU * 0.5 * i / RATE)) for i, v in enumerate(out)]


def change_level_btn_click(rng):
    # A soft, slightly deeper click: a short A5 blip with a felt tap.
    blip = tone([note("A5")], 0.07, decay=0.06, attack=0.001)
    tap = decaying(bandpass(noise(0.02, rng), 2500, 1.0), 0.01)
    return mix(blip, scaled(tap, 0.4))


def btn_click1(rng):
    # A soft click: a very short C6 blip.
    blip = tone([note("C6"), note("C6") * 2], 0.05, [1.0, 0.15], decay=0.04, attack=0.001)
    tap = decaying(bandpass(noise(0.015, rng), 4000, 1.0), 0.008)
    return mix(blip, scaled(tap, 0.3))


def enter_cannon(rng):
    # The ball dropping into a cannon: a hollow low knock and a short resonant rattle.
    knock = tone([note("G2"), note("G2") * 2.7], 0.25, [1.0, 0.25], decay=0.22, attack=0.002,
                 freq_end=note("C2"))
    rattle = decaying(bandpass(noise(0.12, rng), 700, 4), 0.08)
    return mix(knock, scaled(rattle, 0.35))


def cannon_fire(variant):
    # A thump with a short noise burst; variants differ in pitch, noise colour and length.
    pitch = [note("C3"), note("A2"), note("D3")][variant]
    colour = [1400, 1000, 1900][variant]
    length = [0.45, 0.5, 0.4][variant]

    def make(rng):
        thump = tone([pitch, pitch * 1.5], 0.3, [1.0, 0.2], decay=0.25, attack=0.002, freq_end=pitch / 3,
                     glide=0.4)
        burst = noise(length, rng)
        cut = [colour * 10 ** (-1.2 * i / (length * RATE)) + 150 for i in range(len(burst))]
        burst = decaying(lowpass(lowpass(burst, cut), cut), length * 0.6)
        burst = envelope(burst, [(0, 0), (0.004, 1), (length, 1)])
        return mix(thump, scaled(burst, 0.8))
    return make


def cannon_stay(rng):
    # A low purr while the cannon waits: A1 and its harmonics, pulsing 20 times a second; two
    # seconds hold whole cycles of every component.
    seconds = 2.0
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        v = math.sin(TAU * 55 * t) + 0.5 * math.sin(TAU * 110 * t) + 0.2 * math.sin(TAU * 165 * t)
        purr = 0.6 + 0.4 * (0.5 + 0.5 * math.sin(TAU * 20 * t)) ** 2
        swell = 0.9 + 0.1 * math.sin(TAU * 0.5 * t)
        out.append(v * purr * swell)
    return out


def select0(rng):
    # A soft selection blip at D6.
    return tone([note("D6"), note("D6") * 2], 0.09, [1.0, 0.1], decay=0.09, attack=0.002)


def select1(rng):
    # A two-step selection blip, G5 then C6.
    return mix(tone([note("G5")], 0.07, decay=0.1, attack=0.002),
               delayed(tone([note("C6")], 0.1, decay=0.12, attack=0.002), 0.055))


def end_panel_open(rng):
    # The end panel rising in: a soft upward whoosh under a C-E-G swell.
    n = int(0.7 * RATE)
    whoosh = bandpass(noise(0.7, rng), [500 + 2500 * (i / n) for i in range(n)], 1.5)
    whoosh = envelope(whoosh, [(0, 0), (0.35, 0.7), (0.7, 0)])
    chord = mix(*[tone([note(x)], 0.9, decay=1.6, attack=0.15) for x in ("C5", "E5", "G5")])
    return mix(scaled(whoosh, 0.5), delayed(scaled(chord, 0.5), 0.1))


def counting_score(rng):
    # A tiny tick for each counted point (its length sets how often it may repeat).
    return tone([note("A6")], 0.045, decay=0.03, attack=0.0008)


def notify1(rng):
    # A friendly two-note notification, E5 then A5.
    return mix(bell(note("E5"), 0.5, 0.5), delayed(bell(note("A5"), 0.45, 0.5), 0.11))


def roleta_pass_number(rng):
    # The wheel's tick as it passes a number: a woody click.
    click = decaying(bandpass(noise(0.04, rng), 2200, 3), 0.012)
    body = tone([note("E6")], 0.04, decay=0.02, attack=0.0005)
    return mix(click, scaled(body, 0.5))


def roleta_end(rng):
    # The wheel stopping: a rich ding on C, E, G and C.
    return mix(*[delayed(scaled(bell(note(x), 1.3 - t, 1.2), g), t)
                 for x, t, g in (("C5", 0, 1.0), ("E5", 0.02, 0.6), ("G5", 0.04, 0.5), ("C6", 0.06, 0.4))])


def btn_flip(rng):
    # A card flip: a quick swish with a soft tick at its end.
    n = int(0.12 * RATE)
    swish = bandpass(noise(0.12, rng), [1500 + 3500 * (i / n) for i in range(n)], 2)
    swish = envelope(swish, [(0, 0), (0.08, 1), (0.12, 0)])
    return mix(swish, delayed(scaled(tone([note("G6")], 0.04, decay=0.03, attack=0.001), 0.4), 0.08))


def knife_pass(rng):
    # A knife flying past: a whoosh falling in pitch.
    n = int(0.32 * RATE)
    whoosh = bandpass(noise(0.32, rng), [4000 * 10 ** (-0.6 * i / n) for i in range(n)], 2.5)
    return envelope(whoosh, [(0, 0), (0.12, 1), (0.32, 0)])


def knife_line(rng):
    # A blade ringing: high metallic partials on A6 with a scrape at the attack.
    ring = mix(tone([note("A6")], 0.5, decay=0.45, attack=0.002),
               tone([note("A6") * 2.41], 0.5, [0.4], decay=0.25, attack=0.002),
               tone([note("A6") * 3.93], 0.5, [0.2], decay=0.15, attack=0.002))
    scrape = decaying(bandpass(noise(0.08, rng), 6000, 2), 0.05)
    return mix(ring, scaled(scrape, 0.4))


def swing(rng):
    # A rope-and-wood creak, two seconds: two creaks per loop (one each way), each a train of
    # stick-slip pulses through wooden resonances. The excitation repeats exactly, so the
    # filtered middle period loops without a seam.
    seconds = 2.0
    n = int(seconds * RATE)
    exc = [0.0] * n
    bump = [0.5 - 0.5 * math.cos(TAU * i / 90) for i in range(90)]  # 2 ms, no sharp edge
    for start, length in ((0.15, 0.55), (1.15, 0.6)):
        t = start
        while t < start + length:
            k = int(t * RATE)
            pos = (t - start) / length
            a = math.sin(math.pi * pos) ** 1.5 * (0.8 + 0.4 * rng.random())
            for j, b in enumerate(bump):
                exc[(k + j) % n] += a * b
            t += 1 / (45 + 30 * math.sin(math.pi * pos) + rng.uniform(-4, 4))

    def chain(x):
        def body(f, q):
            return bandpass(bandpass(x, f, q), f, q)
        return lowpass(mix(body(520, 8), scaled(body(1040, 7), 0.5), scaled(body(1560, 6), 0.25)), 2500)
    return periodic(chain, seconds)(exc)


def swing_enter(rng):
    # Catching the swing: a low D3 pluck with a short creak of the rope.
    string = lowpass(decaying(pluck(note("D3"), 0.35, rng, 0.995), 0.4), 1500)
    creak = [0.0] * int(0.2 * RATE)
    for k in range(0, len(creak), int(RATE / 60)):
        creak[k] = 1.0
    creak = lowpass(decaying(bandpass(bandpass(creak, 700, 8), 700, 8), 0.2), 2000)
    return mix(string, scaled(creak, 0.5))


def swing_exit(rng):
    # Letting go of the swing: an upward swish and a light G4 pluck.
    n = int(0.2 * RATE)
    swish = envelope(lowpass(bandpass(noise(0.2, rng), [1200 + 2500 * i / n for i in range(n)], 2), 4000),
                     [(0, 0), (0.1, 1), (0.2, 0)])
    return mix(scaled(swish, 0.35), delayed(lowpass(decaying(pluck(note("G4"), 0.3, rng, 0.99), 0.3), 2500), 0.05))


def morango_pick(rng):
    # Picking up a strawberry: a bright pop and a quick A5-E6 sparkle.
    pop = tone([note("A5")], 0.06, decay=0.05, attack=0.001, freq_end=note("E6"))
    return mix(pop, delayed(bell(note("E6"), 0.3, 0.25), 0.04))


def morango_pick_end(rng):
    # Every strawberry collected: a fast sparkling run G5 A5 C6 E6 G6.
    return mix(*[delayed(scaled(bell(note(x), 0.7 - t, 0.5), 1.0 - 0.1 * k), t)
                 for k, (x, t) in enumerate((("G5", 0), ("A5", 0.06), ("C6", 0.12), ("E6", 0.18),
                                             ("G6", 0.24)))])


def wind(rng):
    # Air rushing past, four seconds: noise (made periodic) low-passed twice, with a band of
    # whistle that gusts twice per loop.
    seconds = 4.0
    n = int(seconds * RATE)
    exc = noise(seconds, rng)

    def chain(x):
        body = lowpass(lowpass(lowpass(x, 600), 600), 600)
        whistle = bandpass(x, 900, 3)
        return [3.0 * b + 0.2 * w for b, w in zip(body, whistle)]
    out = periodic(chain, seconds)(exc)
    return [v * (0.8 + 0.2 * math.sin(TAU * 0.5 * i / RATE)) for i, v in enumerate(out[:n])]


# name: (maker, target loudness in dBFS, loops)
def end_music(rng):
    """The ending's music: a slow bell arpeggio over a low pad, rising with the ball; about 34 s,
    as long as the ending's choreography."""
    beat = 0.5
    bars = [["C4", "G4", "E5", "G4"], ["A3", "E4", "C5", "E4"], ["D4", "A4", "E5", "A4"], ["G3", "D4", "G4", "D5"]]
    out = silence(34.0)
    t = 0.0
    bar = 0
    while t < 31.0:
        chord = bars[bar % len(bars)]
        # After the launch (about 10 s in) the arpeggio climbs an octave.
        shift = 12 if t > 10.3 else 0
        bar_start = t
        for name in chord:
            b = bell(note(name) * 2 ** (shift / 12), 2.4, 1.6, brightness=0.3)
            start = int(round(t * RATE))
            for i, v in enumerate(b):
                if start + i < len(out):
                    out[start + i] += 0.32 * v
            t += beat
        root = note(chord[0]) / 2
        pad = fade(tone([root, root * 1.5], beat * 4, amps=[0.16, 0.08], attack=0.4), 0.4, 0.6)
        start = int(round(bar_start * RATE))
        for i, v in enumerate(pad):
            if start + i < len(out):
                out[start + i] += v
        bar += 1
    return out


EFFECT, UI, LOOP = -14.0, -19.0, -20.0
CLIPS = {
    "enterLoop": (enter_loop, EFFECT, False),
    "platformCollision": (platform_collision, EFFECT, False),
    "lose": (lose, EFFECT, False),
    "nextLevel": (next_level, EFFECT, False),
    "startLevel": (start_level, EFFECT - 2, False),
    "tpEnter": (tp_enter, EFFECT, False),
    "playerJump": (player_jump, EFFECT, False),
    "loopStay": (loop_stay, LOOP, True),
    "changeLevelBtnClick": (change_level_btn_click, UI, False),
    "btnClick1": (btn_click1, UI, False),
    "enterCannon": (enter_cannon, EFFECT, False),
    "cannonFire1": (cannon_fire(0), EFFECT + 1, False),
    "cannonFire2": (cannon_fire(1), EFFECT + 1, False),
    "cannonFire3": (cannon_fire(2), EFFECT + 1, False),
    "cannonStay": (cannon_stay, LOOP - 2, True),
    "select0": (select0, UI, False),
    "select1": (select1, UI, False),
    "endPanelOpen": (end_panel_open, UI, False),
    "countingScore": (counting_score, UI - 2, False),
    "notify1": (notify1, UI, False),
    "roletaPassNumberSound": (roleta_pass_number, UI - 2, False),
    "roletaEnd": (roleta_end, EFFECT, False),
    "btnFlip": (btn_flip, UI, False),
    "knifePass": (knife_pass, EFFECT - 2, False),
    "knifeLine": (knife_line, EFFECT - 2, False),
    "swing": (swing, LOOP - 2, True),
    "swingEnter": (swing_enter, EFFECT, False),
    "swingExit": (swing_exit, EFFECT, False),
    "morangoPick": (morango_pick, EFFECT, False),
    "morangoPickend": (morango_pick_end, EFFECT, False),
    "wind": (wind, LOOP, True),
    "endMusic": (end_music, LOOP, False),
}
LOOPS = sorted(name for name, (_, _, loops) in CLIPS.items() if loops)


def render(name):
    maker, target, loops = CLIPS[name]
    rng = random.Random(f"gyre:{name}")
    x = maker(rng)
    # A loop only loses its mean (a filter would break the seam); a one-shot is high-passed at
    # 20 Hz, which also clears the offset of gliding tones, then faded.
    x = remove_dc(x) if loops else zero_mean(fade(highpass(x, 20)))
    return normalise(x, target, loops)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "content", "sounds"))
    parser.add_argument("--only", nargs="*", help="clip names to render (default: all)")
    args = parser.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    for name in args.only or CLIPS:
        if name not in CLIPS:
            sys.exit(f"unknown clip {name!r}")
        write_wav(os.path.join(args.out, name + ".wav"), render(name))
        print(f"{name}.wav")


if __name__ == "__main__":
    main(sys.argv[1:])
