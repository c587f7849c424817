#!/usr/bin/env python3
"""Writes the loop chunk templates (content/prefabs/FreeChunks/Chunk (N).json) and the closing
chunk (content/prefabs/LastLoopChunk.json) from the table below.

A chunk is a list of loops, each placed by its hop from the loop before (the first at the chunk's
origin). Every chunk starts with a loop of scale 1.2 or more, so that a ball thrown from the
previous chunk (or dropped at x = +-2 in endless mode) is caught; every chunk ends in its exit
loop, and the next chunk's origin is drawn from an area 6 to 7.5 units right of and 7 to 8 units
below the exit (9.2 to 11 units away), where a throw from any spin reaches.

Run from the repository root: python3 tools/chunks/make_chunks.py
"""
import json
import os

# Hops (dx, dy) that a throw from a spinning ball reaches with a press window of several frames,
# found with the autoplayer: downward and flat hops of 5 to 9 units, and short climbs.
# A loop: (dx, dy, scale, options) with options: ice, hidden (appears once the ball is in the
# loop before), entries (required entries), bomb (seconds on a LoopBomb).
R, U, D = "RIGHT", "UP", "DOWN"

CHUNKS = {
    # Pool 1: plain loops, single and two-entry (the first generated levels follow level2).
    0: (R, 1, [(0, 0, 1.3, {}), (7, -3, 1.0, {})]),
    1: (R, 1, [(0, 0, 1.3, {}), (5, -5, 1.0, {}), (6, 0, 1.0, {})]),
    2: (U, 2, [(0, 0, 1.3, {}), (5, 2, 1.2, {"entries": 2})]),
    3: (D, 1, [(0, 0, 1.3, {}), (3, -7, 1.0, {}), (5, -5, 1.0, {})]),
    5: (R, 2, [(0, 0, 1.3, {"entries": 2}), (5, -5, 1.0, {}), (6, 0, 1.0, {})]),
    50: (D, 1, [(0, 0, 1.3, {}), (5, -5, 1.0, {}), (4, -4, 1.0, {})]),
    6: (U, 2, [(0, 0, 1.3, {}), (4, 3, 1.3, {})]),
    7: (R, 1, [(0, 0, 1.3, {}), (5, -5, 1.2, {"entries": 2}), (6, 0, 1.0, {})]),
    # Pool 2 adds an ice loop and a hidden loop (after the levels that teach them).
    11: (R, 2, [(0, 0, 1.3, {}), (6.5, -5, 1.0, {"ice": True}), (7, -3, 1.0, {})]),
    12: (D, 2, [(0, 0, 1.3, {}), (5, -5, 1.0, {}), (4, -4, 1.0, {"hidden": True})]),
    # Pool 3: every kind of loop, sizes, bombs and longer chains.
    4: (R, 2, [(0, 0, 1.3, {}), (5, -5, 1.0, {}), (7, -3, 0.9, {})]),
    8: (D, 2, [(0, 0, 1.3, {}), (3, -7, 1.0, {}), (5, -5, 1.3, {"entries": 2})]),
    9: (U, 3, [(0, 0, 1.3, {"entries": 2}), (5, 2, 0.9, {"ice": True}), (5, 2, 1.0, {})]),
    10: (R, 2, [(0, 0, 1.3, {"bomb": 4}), (5, -5, 1.0, {}), (6, 0, 1.0, {"bomb": 3})]),
    13: (R, 3, [(0, 0, 1.3, {}), (5, -5, 1.0, {"ice": True}), (8, -3, 1.0, {"ice": True})]),
    14: (D, 2, [(0, 0, 1.3, {}), (3, -7, 0.9, {}), (5, -5, 1.1, {}), (4, -4, 1.0, {})]),
    15: (U, 3, [(0, 0, 1.3, {"entries": 2}), (5, 2, 1.0, {"ice": True}), (5, 2, 1.1, {})]),
    16: (R, 3, [(0, 0, 1.3, {}), (5, -5, 1.0, {"hidden": True}), (6, 0, 1.0, {})]),
    17: (R, 2, [(0, 0, 1.3, {}), (5, -5, 1.2, {"entries": 3})]),
    18: (D, 2, [(0, 0, 1.3, {}), (6, -7, 1.0, {"bomb": 3}), (5, -5, 1.0, {})]),
    19: (R, 3, [(0, 0, 1.3, {}), (5, -5, 1.0, {}), (6, 0, 1.0, {}), (6, -7, 1.0, {})]),
    20: (U, 3, [(0, 0, 1.3, {}), (5, 2, 1.0, {"ice": True}), (5, 2, 1.0, {})]),
    21: (R, 2, [(0, 0, 1.3, {}), (5, -5, 0.8, {}), (6, 0, 1.3, {})]),
    22: (D, 3, [(0, 0, 1.3, {}), (5, -5, 1.0, {"ice": True}), (4, -4, 1.0, {"hidden": True})]),
    23: (R, 3, [(0, 0, 1.3, {}), (4, -4, 1.0, {}), (6, 0, 1.0, {"hidden": True})]),
    24: (D, 2, [(0, 0, 1.3, {}), (7, -7, 1.0, {}), (3, -7, 1.0, {})]),
}

# The next chunk's origin, relative to the exit loop.
AREA_CENTRE = (6.75, -7.5)
AREA_SIZE = (1.5, 1.0)


def loop_object(name, x, y, scale, opts, ordem, previous):
    template = "Prefabs/IceLoop" if opts.get("ice") else "Prefabs/Loop"
    components = [{"type": "CameraTrackedObj", "fields": {"ordem": ordem}}, {"type": "PlayerWasHereTeller"}]
    if opts.get("hidden"):
        components.append({"type": "InvisibleLoop",
                           "fields": {"loopRequerido": {"ref": previous, "component": "Loop"}}})
    if "bomb" in opts:
        components.append({"type": "LoopBomb", "fields": {"timer": opts["bomb"]}})
    obj = {"template": template, "name": name, "position": [round(x, 3), round(y, 3)], "components": components}
    if scale != 1.0:
        obj["scale"] = scale
    if "entries" in opts:
        obj["set"] = {"Loop": {"entradasNecessarias": opts["entries"]}}
    return obj


def chunk_file(name, direction, difficulty, mec_types, children, first, last, area):
    fields = {"dir": direction, "dificuldade": difficulty, "mecTypes": mec_types,
              "firstElement": {"ref": f"{name}/{first}"}, "lastElement": {"ref": f"{name}/{last}"}}
    if area:
        fields["nextChunkArea"] = {"ref": f"{name}/NextChunkArea", "component": "BoxCollider2D"}
    return {"name": name, "objects": [{"name": name, "components": [{"type": "Chunk", "fields": fields}],
                                       "children": children}]}


def area_object(exit_x, exit_y):
    return {"name": "NextChunkArea", "position": [exit_x + AREA_CENTRE[0], exit_y + AREA_CENTRE[1]],
            "components": [{"type": "BoxCollider2D", "enabled": False,
                            "fields": {"isTrigger": True, "size": list(AREA_SIZE)}}]}


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    folder = os.path.join("content", "prefabs", "FreeChunks")
    os.makedirs(folder, exist_ok=True)
    for number, (direction, difficulty, loops) in sorted(CHUNKS.items()):
        name = f"Chunk ({number})"
        children, x, y = [], 0.0, 0.0
        names = []
        for i, (dx, dy, scale, opts) in enumerate(loops):
            x, y = x + dx, y + dy
            loop_name = f"Loop {i}"
            previous = f"{name}/{names[-1]}" if names else None
            children.append(loop_object(loop_name, x, y, scale, opts, i, previous))
            names.append(loop_name)
        children.append(area_object(x, y))
        write(os.path.join(folder, name + ".json"),
              chunk_file(name, direction, difficulty, ["LOOPS"], children, names[0], names[-1], True))
    # The closing chunk: the last loop alone, at the origin.
    last = {"template": "Prefabs/LastLoop", "name": "LastLoop", "position": [0, 0], "scale": 1.2,
            "components": [{"type": "CameraTrackedObj", "fields": {"ordem": 0}}, {"type": "PlayerWasHereTeller"}]}
    write(os.path.join("content", "prefabs", "LastLoopChunk.json"),
          chunk_file("LastLoopChunk", R, 0, ["LOOPS"], [last], "LastLoop", "LastLoop", False))


if __name__ == "__main__":
    main()
