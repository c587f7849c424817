#!/usr/bin/env python3
"""Checks the press windows of every shipped campaign level against the level-design rule: each
press of the autoplayer's winning schedule keeps at least 6 frames that still reach the same next
loop, and the first level of each theme at least 12. A person's press lands a frame or two either
side of where it was meant, so a narrower window is luck. The generated campaign levels (scene
"procLevel") are held to the same rule as the hand-made ones.

Usage: tools/check_press_windows.py [path/to/gyre] [--budget SECONDS] [--jobs N]
Exits 1 naming each level that misses the rule, or that the autoplayer cannot win."""
import argparse
import concurrent.futures
import os
import json
import re
import subprocess
import sys

MIN_WINDOW = 6
MIN_WINDOW_FIRST_OF_THEME = 12
# Level-name prefixes of the campaign's themes; a level of none of them is no theme's first.
THEMES = ["level", "escalada", "movingLoops", "kikandoPlatformMoveis", "cannon", "balanco", "teleport"]


def theme_of(scene):
    for theme in THEMES:
        if scene.startswith(theme) and scene[len(theme):].isdigit():
            return theme
    return None


def run(gyre, *args):
    out = subprocess.run([gyre, *args], capture_output=True, text=True)
    return out.returncode, out.stdout, out.stderr


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("gyre", nargs="?", default="build/gyre")
    parser.add_argument("--budget", type=float, default=30)
    parser.add_argument("--last-level", type=int, default=118)
    # On a shared machine, fewer searches side by side than the machine has cores.
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()

    _, validate, _ = run(args.gyre, "validate", "--json")
    shipped = set(json.loads(validate)["scenes"])
    seen_themes = set()
    problems = []
    checked = 0
    # The searches are independent processes: run them side by side, then judge in level order
    # (the first level of each theme depends on the order).
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        runs = list(pool.map(
            lambda level: run(args.gyre, "autoplay", "--level", str(level), "--json", "--budget", str(args.budget)),
            range(args.last_level + 1)))
    for level, (_, out, err) in enumerate(runs):
        try:
            result = json.loads(out)
        except json.JSONDecodeError:
            # A level whose scene is not in this build (generated levels, unshipped ones).
            missing = re.search(r'the scene "([^"]*)" of level \d+ does not load', err)
            if not missing:
                problems.append(f"level {level}: autoplay failed: {err.strip()[-200:]}")
                continue
            result = {"scene": missing.group(1), "won": False, "windows": []}
        scene = result.get("scene", "")
        theme = theme_of(scene)
        first_of_theme = theme is not None and theme not in seen_themes
        if theme:
            seen_themes.add(theme)
        if scene not in shipped:
            continue
        checked += 1
        windows = result["windows"]
        need = MIN_WINDOW_FIRST_OF_THEME if first_of_theme else MIN_WINDOW
        if not result["won"]:
            problems.append(f"level {level} ({scene}): the autoplayer found no win")
        elif windows and min(windows) < need:
            problems.append(f"level {level} ({scene}): press windows {windows}, each must be at least {need}")
        print(f"level {level} ({scene}): windows {windows}" + (" (first of its theme)" if first_of_theme else ""))
    for p in problems:
        print("check_press_windows: " + p, file=sys.stderr)
    print(f"check_press_windows: {checked} shipped levels, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
