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

# A climb needs a ball that runs round its loop. A ball falling straight into the bottom of a loop
# stops dead against the wall and only rocks there, and from a rocking ball no throw climbs; so
# the climbing chunks put their first loop a unit to the right of the origin, where the drop from
# the chunk before meets its wall at a slant and keeps its speed.
# Hops (dx, dy) that a throw from a spinning ball reaches with a press window of several frames,
# found with the autoplayer: downward and flat hops of 5 to 9 units, and short climbs.
# A loop: (dx, dy, scale, options) with options: ice, hidden (appears once the ball is in the
# loop before), entries (required entries), bomb (seconds on a LoopBomb), inside (how far inside
# its trigger the ball riding its wall lies, for a trigger wider than the scaled one).
R, U, D = "RIGHT", "UP", "DOWN"

CHUNKS = {
    # Pool 1: plain loops, single and two-entry (the first generated levels follow level2).
    0: (R, 1, [(0, 0, 1.3, {}), (7, -3, 1.2, {})]),
    1: (R, 1, [(0, 0, 1.3, {}), (5, -5, 1.0, {}), (6, 0, 1.0, {})]),
    # A two-entry loop is counted by a hop up from its side that falls back in, which only a ball
    # riding its wall can make. Chunk 2's two-entry loop is its first, which the drop from the
    # chunk before enters at full speed; behind the climb (its earlier place) the ball came in
    # slowly and rocked at the bottom for seconds, no hop within reach of a press came back in,
    # and the entry left open kept the last loop closed. A ball riding a loop of 1.3 lies only
    # 0.05 inside the trigger, so few hops fell back in: this one's trigger holds it 0.35 inside.
    # The climb after it is 5 right and 2 up (from 4 right and 3 up the ball came into the loop
    # rocking too, and the throws on from there were narrow), to a plain exit 5 right, 1 down.
    2: (U, 2, [(1, 0, 1.3, {"entries": 2, "inside": 0.35}), (5, 2, 1.2, {}), (5, -1, 1.2, {})]),
    3: (D, 1, [(0, 0, 1.3, {}), (3, -7, 1.0, {}), (5, -5, 1.0, {})]),
    # Chunk 5 opened with its two-entry loop. Thrown in from the chunk before, the ball mostly
    # fell in across that loop and only rocked in it, too slow for a hop to leave the loop and
    # fall back in, so its second entry stayed uncounted. It opens with a plain catch now, drops
    # into the two-entry loop, and throws on from a loop 1.5 right of and 5 below it, as chunk 8.
    5: (R, 2, [(0, 0, 1.3, {}), (5, -5, 1.2, {"entries": 2}), (1.5, -5, 1.2, {}), (5.5, 0, 1.0, {})]),
    50: (D, 1, [(0, 0, 1.3, {}), (5, -5, 1.0, {}), (4, -4, 1.0, {})]),
    # A ball that falls in across a loop only rocks in it, never rising above the loop's middle,
    # and from there no throw climbed 3 into chunk 6's exit: its exit lies 4.5 right of and 1.5
    # above its first loop instead of 4 right and 3 above, within reach of more of the ways the
    # ball lies in the first loop. Its first loop sits only half a unit right of the origin: a
    # unit right put it 8.5 right of the exit before when the origin fell at the far side of its
    # area, and from a 1.0 exit (chunk 1's) or a climb's (chunk 20's) no throw reached it there.
    6: (U, 2, [(0.5, 0, 1.3, {}), (4.5, 1.5, 1.3, {})]),
    # Chunk 7 keeps a two-entry loop of 1.3 and an exit of 1.0. Both at 1.2 (as chunk 2's) won
    # endless seeds 52 and 72 (map size 2, loops), but lost seeds that open with chunk 7 (a ball
    # dropped beside its first loop: map size 0 swing seed 46, size 1 loops seed 212), and left
    # campaign level 34 (chunk 7, then chunk 2) 3 frames at a press; the 1.2 loop with the 1.0
    # exit left level 104 only 2.
    7: (R, 1, [(0, 0, 1.3, {}), (5, -5, 1.3, {"entries": 2}), (6, -1, 1.0, {})]),
    # Pool 2 adds an ice loop and a hidden loop (after the levels that teach them).
    11: (R, 2, [(0, 0, 1.3, {}), (6.5, -5, 1.0, {"ice": True}), (7, -3, 1.0, {})]),
    12: (D, 2, [(0, 0, 1.3, {}), (5, -5, 1.0, {}), (4, -4, 1.0, {"hidden": True})]),
    # Pool 3: every kind of loop, sizes, bombs and longer chains.
    4: (R, 2, [(0, 0, 1.3, {}), (5, -5, 1.0, {}), (7, -3, 0.9, {})]),
    # Chunk 8's two-entry loop was its exit. The hop that counts its second entry mostly falls
    # back across the loop and leaves the ball rocking, and from a rocking ball the throws on
    # seldom led anywhere (nor did the hops into a plain exit beside it). It throws on from a
    # plain exit 1.5 right of and 5 below the two-entry loop: a ball let go near the bottom of
    # that loop falls onto the exit's wall at a slant and swings high in it.
    8: (D, 2, [(0, 0, 1.3, {}), (3, -7, 1.0, {}), (5, -5, 1.2, {"entries": 2}), (1.5, -5, 1.2, {})]),
    9: (U, 3, [(1, 0, 1.3, {"entries": 2}), (4, 2, 1.0, {"ice": True}), (5, 1, 1.2, {})]),
    # Chunk 10's exit is a 1.2 loop: from a 1.0 no throw reached the first loop of a climb
    # (chunk 9's, a unit right of its origin) when the origin fell at the far side of its area.
    10: (R, 2, [(0, 0, 1.3, {"bomb": 4}), (5, -5, 1.0, {}), (6, 0, 1.2, {"bomb": 3})]),
    13: (R, 3, [(0, 0, 1.3, {}), (5, -5, 1.0, {"ice": True}), (8, -3, 1.0, {"ice": True})]),
    14: (D, 2, [(0, 0, 1.3, {}), (3, -7, 0.9, {}), (5, -5, 1.1, {}), (4, -4, 1.0, {})]),
    15: (U, 3, [(0, 0, 1.35, {"entries": 2}), (5, 2, 1.0, {"ice": True}), (5, 1, 1.2, {})]),
    16: (R, 3, [(0, 0, 1.3, {}), (5, -5, 1.0, {"hidden": True}), (6, 0, 1.0, {})]),
    # The three-entry loop is counted by hops up from its side that fall back in; the throw on
    # leaves from a plain loop beside it, whatever spin the hops left. It is an ice loop: most hops
    # fall back in through its top and meet the far wall at a slant, and on a plain wall (the
    # ball's friction 0.3) that landing took so much speed that the ball no longer rode over the
    # top; it cut across and slammed into the bottom, and from there no hop came back in and no
    # throw reached the exit, so its last entry stayed missing. On ice nearly every hop rides on. The
    # exit lies 7.5 right and 1 down: at 7 right, with the ice loop, level 110 kept only 5 frames
    # at the first press in the chunk after it, and at 6.5 right and 1.5 down endless seed 0 (map
    # size 2, moving loops), won before, was lost in the two-entry loop of a chunk 2 after it.
    17: (R, 2, [(0, 0, 1.3, {}), (6, -4, 1.2, {"entries": 3, "ice": True}), (7.5, -1, 1.2, {})]),
    18: (D, 2, [(0, 0, 1.3, {}), (6, -7, 1.0, {"bomb": 3}), (5, -5, 1.2, {})]),
    19: (R, 3, [(0, 0, 1.3, {}), (5, -5, 1.0, {}), (6, 0, 1.0, {}), (6, -7, 1.0, {})]),
    20: (U, 3, [(1, 0, 1.3, {}), (4, 3, 1.2, {"ice": True}), (4, 3, 1.2, {})]),
    21: (R, 2, [(0, 0, 1.3, {}), (5, -5, 0.8, {}), (6, 0, 1.3, {})]),
    22: (D, 3, [(0, 0, 1.3, {}), (5, -5, 1.0, {"ice": True}), (4, -4, 1.0, {"hidden": True})]),
    23: (R, 3, [(0, 0, 1.3, {}), (4, -4, 1.0, {}), (6, 0, 1.0, {"hidden": True})]),
    24: (D, 2, [(0, 0, 1.3, {}), (7, -7, 1.0, {}), (3, -7, 1.0, {})]),
}

# Chunks with other mechanics. Each opens with a loop of scale 1.3 at the origin (the same catch
# as the loop chunks) and ends in a plain exit loop with the same next-chunk area, so that only
# the mechanic in the middle is new; the mechanic parts copy the spacing of the hand-made levels
# that teach them. Elements, at positions relative to the chunk's origin, in path order:
#   ("loop", x, y, scale, options)          options as above
#   ("moving", x, y, scale, (tx, ty), time)  a loop gliding to (tx, ty) and back, time seconds a way
#   ("bar", x, y, width, angle, kick)        a bounce bar (kick: its compensateKickForce)
#   ("cannon", x, y, angle)                  a fixed cannon firing along angle (degrees)
#   ("swing", x, y, fields)                  a swing, with Balanco fields set over the template's
#   ("gates", (ax, ay), (bx, by))            a teleport pair: A faces up, B down
M, P, C, S, T = "MOVING_LOOPS", "PLATFORMS", "CANNONS", "SWING", "TELEPORT"
L0 = ("loop", 0, 0, 1.3, {})
MECH_CHUNKS = {
    # Moving loops (pool 4 on, after the moving-loop levels): a loop that glides, then a static one.
    25: (R, 3, [M], [L0, ("moving", 5, -4, 1.0, (8, -4), 3.0), ("loop", 13, -6, 1.2, {})]),
    26: (R, 3, [M], [L0, ("loop", 5, -5, 1.0, {}), ("moving", 11, -6, 1.1, (11, -3.5), 2.5),
                     ("loop", 17, -7, 1.2, {})]),
    # A throw from chunk 27's first mover flies long: its second mover lies 5 to 9 right of the first,
    # in that throw's way (at 3 to 7 right the throw passed it by into the exit, and that mover
    # stayed unentered), and the exit 6 to 8 right of the second, too far for a throw from the first.
    27: (D, 3, [M], [L0, ("moving", 4, -5, 1.1, (6, -5), 2.0), ("moving", 11, -10, 1.1, (13, -10), 2.5),
                     ("loop", 19, -14, 1.2, {})]),
    28: (R, 3, [M], [L0, ("moving", 6, -3, 1.1, (6, -6), 2.0), ("loop", 12, -5, 1.2, {})]),
    29: (D, 3, [M], [L0, ("moving", 3, -6, 1.1, (5, -6), 2.5), ("loop", 9, -11, 1.2, {})]),
    30: (R, 4, [M], [L0, ("loop", 5, -5, 1.0, {}), ("moving", 11, -5, 1.1, (13, -5), 2.0),
                     ("loop", 18, -7, 1.2, {})]),
    36: (R, 4, [M], [L0, ("moving", 5, -4, 1.0, (7, -4), 2.0), ("moving", 12, -6, 1.0, (14, -6), 2.5),
                     ("loop", 19, -8, 1.2, {})]),
    37: (R, 4, [M], [L0, ("moving", 5, -4, 1.1, (8, -4), 3.0), ("loop", 13, -6, 1.0, {"ice": True})]),
    49: (D, 4, [M], [L0, ("loop", 4, -6, 1.0, {}), ("moving", 9, -9, 1.1, (9, -11.5), 2.5),
                     ("loop", 14, -14, 1.2, {})]),
    # Bounce bars (pool 5 on, after the bounce-bar levels): the ball drops from a loop onto a bar,
    # which kicks it up into the next loop.
    31: (R, 3, [P], [L0, ("bar", 2.5, -7, 4, -15, 40), ("loop", 7, 2, 1.3, {}), ("loop", 12, -3, 1.2, {})]),
    # Chunk 32's exit lies 5.5 right of and 4.5 below the loop its bar kicks into. At 5 right and
    # 5 down, from some entries (it opens many endless levels, whose ball drops on either side of
    # the first loop) the ball could enter only one of the two; at 6 right and 5 down the kicked
    # loop's throws flew over the exit into the next chunk when that began with a wide loop close
    # below (chunks 44 and 45), and the last loop stayed closed for the exit left unentered.
    32: (R, 3, [P], [L0, ("loop", 5, -5, 1.2, {}), ("bar", 7.5, -12, 4, -15, 40), ("loop", 12, -3, 1.2, {}), ("loop", 17.5, -7.5, 1.2, {})]),
    34: (D, 3, [P], [L0, ("loop", 3, -7, 1.0, {}), ("bar", 5.5, -14, 4, -15, 40), ("loop", 10, -5, 1.2, {})]),
    35: (R, 3, [P], [L0, ("bar", 2.5, -7, 4, -15, 40), ("loop", 7, 2, 1.3, {}), ("loop", 12, -3, 1.0, {})]),
    38: (R, 4, [P], [L0, ("bar", 2.5, -7, 4, -15, 40), ("loop", 7, 2, 1.3, {"ice": True}), ("loop", 12, -3, 1.2, {})]),
    43: (U, 4, [P], [L0, ("bar", 2.5, -7, 4, -15, 40), ("loop", 7, 2, 1.2, {}),
                     ("bar", 9.5, -5, 4, -15, 40), ("loop", 14, 4, 1.2, {})]),
    # Chunk 44's bar kicks into a wide loop and a plain exit follows it. With the kicked loop as the
    # exit, a kick that grazed that loop flew on into the next chunk's first loop when it lay near
    # the top of the area; as the first chunk of an endless level (the ball dropped right of the
    # first loop) no throw entered the kicked loop, and the last loop stayed closed for it.
    44: (R, 3, [P], [L0, ("loop", 6, -3, 1.2, {}), ("bar", 8.5, -10, 4, -15, 40), ("loop", 13.5, -1.5, 1.3, {}),
                     ("loop", 19, -6, 1.2, {})]),
    45: (D, 4, [P], [L0, ("loop", 5, -5, 1.0, {}), ("loop", 9, -9, 1.0, {}), ("bar", 11.5, -16, 4, -15, 40),
                     ("loop", 16, -7, 1.2, {})]),
    46: (R, 4, [P], [L0, ("bar", 2.5, -7, 4, -15, 40), ("loop", 7, 2, 1.2, {}), ("loop", 13, -1, 1.0, {})]),
    # Cannons (after the cannon levels; only the last pools hold them): the ball drops from a loop
    # into a cannon, whose shot needs no aim. From the loop a shot lands in, the autoplayer finds no
    # throw to some corners of the next chunk's area, so the exit is a plain loop after it.
    39: (R, 3, [C], [L0, ("cannon", 3.5, -5, 75), ("loop", 6.3, 0.2, 1.3, {}), ("loop", 11.3, -4.8, 1.2, {})]),
    40: (R, 3, [C], [L0, ("cannon", 3.5, -5, 45), ("loop", 12.5, -3.2, 1.2, {}), ("loop", 17.5, -8.2, 1.2, {})]),
    41: (D, 3, [C], [L0, ("loop", 5, -5, 1.0, {}), ("cannon", 8.5, -10, 45), ("loop", 17.5, -8.2, 1.2, {})]),
    42: (R, 4, [C], [L0, ("cannon", 3.5, -5, 75), ("loop", 6.3, 0.2, 1.0, {}), ("cannon", 9.8, -4.8, 45),
                     ("loop", 18.8, -3.0, 1.2, {})]),
    48: (R, 4, [C], [L0, ("cannon", 3.5, -5, 45), ("loop", 12.5, -3.2, 1.2, {}), ("loop", 17.5, -8.2, 1.0, {})]),
    51: (D, 4, [C], [L0, ("loop", 3, -7, 1.0, {}), ("cannon", 6.5, -12, 75), ("loop", 9.3, -6.8, 1.2, {})]),
    53: (R, 4, [C], [L0, ("cannon", 3.5, -5, 75), ("loop", 6.3, 0.2, 1.0, {}), ("cannon", 9.8, -4.8, 75),
                     ("loop", 12.6, 0.4, 1.2, {})]),
    # Swings (pool 7 on, after the first swing levels): from a loop onto a swing level with it,
    # which lets go up into a wide loop. A throw from a wide loop flies differently from a plain exit's,
    # so chunk 47 ends in a plain loop below the wide one, 6 right and 5 down: the wide loop's throws
    # fly long, and from an exit 5 right and 6 down most of them passed it by into the next chunk,
    # which left the exit unentered and the last loop closed.
    33: (U, 4, [S], [L0, ("swing", 7, 0, {}), ("loop", 11, 6, 1.5, {})]),
    47: (R, 4, [S], [L0, ("loop", 5, -5, 1.0, {}), ("swing", 12, -5, {}), ("loop", 16, 1, 1.5, {}),
                     ("loop", 22, -4, 1.2, {})]),
    # Teleports (after the first teleport levels): the ball drops through gate A and falls out of
    # gate B above the exit loop.
    52: (R, 4, [T], [L0, ("gates", (1, -5), (10, 4)), ("loop", 11, -1, 1.2, {})]),
}

# The next chunk's origin, relative to the exit loop.
AREA_CENTRE = (6.75, -7.5)
AREA_SIZE = (1.5, 1.0)


# A loop holds the ball while the ball overlaps its trigger (radius 1.5 at scale 1) and rides its
# wall (radius 2); the ball's radius is 0.35. From scale 1.4 on, a ball riding the wall lies
# outside the scaled trigger: it leaves with no press (the press then does nothing) and counts
# another entry when it comes back. Such a loop gets a wider trigger, which keeps the riding ball
# as far inside it as a loop of scale 1.2 does (0.1).
LOOP_TRIGGER, LOOP_WALL, BALL_RADIUS, RIDING_INSIDE = 1.5, 2.0, 0.35, 0.1


def trigger_radius(scale, inside=None):
    riding = LOOP_WALL * scale - BALL_RADIUS
    if inside is None:
        if LOOP_TRIGGER * scale + BALL_RADIUS > riding:
            return LOOP_TRIGGER
        inside = RIDING_INSIDE
    return round((riding + inside - BALL_RADIUS) / scale, 3)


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
    fields = {}
    if "entries" in opts:
        fields["Loop"] = {"entradasNecessarias": opts["entries"]}
    trigger = trigger_radius(scale, opts.get("inside"))
    if trigger != LOOP_TRIGGER:
        fields["CircleCollider2D"] = {"radius": trigger}
    if fields:
        obj["set"] = fields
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


def tracked(ordem):
    return [{"type": "CameraTrackedObj", "fields": {"ordem": ordem}}, {"type": "PlayerWasHereTeller"}]


def element_objects(name, element, ordem, previous_loop):
    """The objects of one element, whether it is camera-tracked, and its loop's name if any."""
    kind = element[0]
    if kind == "loop":
        _, x, y, scale, opts = element
        loop_name = f"Loop {ordem}"
        previous = f"{name}/{previous_loop}" if previous_loop else None
        return [loop_object(loop_name, x, y, scale, opts, ordem, previous)], True, loop_name
    if kind == "moving":
        _, x, y, scale, (tx, ty), seconds = element
        loop_name = f"Loop {ordem}"
        loop = loop_object(loop_name, x, y, scale, {}, ordem, None)
        # The track sits at the far end: the mover glides the loop there and back.
        track = {"template": "Prefabs/MoverTrack", "name": f"Track {ordem}", "position": [tx, ty],
                 "components": [{"type": "ObjectMover", "fields": {"obj": {"ref": f"{name}/{loop_name}"},
                                                                    "time": seconds}}],
                 "set": {"LineRenderer": {"useWorldSpace": False,
                                          "points": [[round(x - tx, 3), round(y - ty, 3)], [0, 0]]}}}
        return [loop, track], True, loop_name
    if kind == "bar":
        _, x, y, width, angle, kick = element
        return [{"template": "Prefabs/BounceBar", "name": f"Bar {ordem}", "position": [x, y], "rotation": angle,
                 "scale": [width, 1], "set": {"BouncePlataform": {"compensateKickForce": kick}},
                 "components": tracked(ordem)}], True, None
    if kind == "cannon":
        _, x, y, angle = element
        return [{"template": "Prefabs/Cannon", "name": f"Cannon {ordem}", "position": [x, y], "rotation": angle,
                 "components": tracked(ordem)}], True, None
    if kind == "swing":
        _, x, y, fields = element
        swing = {"template": "Prefabs/Swing", "name": f"Swing {ordem}", "position": [x, y],
                 "components": tracked(ordem)}
        if fields:
            swing["set"] = {"Balanco": fields}
        return [swing], True, None
    if kind == "gates":
        _, (ax, ay), (bx, by) = element
        gate = lambda own, other, x, y, angle: {
            "template": "Prefabs/Teleport", "name": own, "position": [x, y], "rotation": angle, "scale": [1.5, 1],
            "set": {"Teleport": {"destination": {"ref": f"{name}/{other}", "component": "Teleport"}}}}
        return [gate("Gate A", "Gate B", ax, ay, 0.0), gate("Gate B", "Gate A", bx, by, 180.0)], False, None
    raise ValueError(f"{name}: unknown element {kind}")


def build_chunk(number, direction, difficulty, mechanics, elements):
    name = f"Chunk ({number})"
    children, ordem, loops, tracked_names = [], 0, [], []
    for element in elements:
        objects, is_tracked, loop_name = element_objects(name, element, ordem, loops[-1] if loops else None)
        children.extend(objects)
        if loop_name:
            loops.append(loop_name)
        if is_tracked:
            tracked_names.append(objects[0]["name"])
            ordem += 1
    if elements[-1][0] != "loop":
        raise ValueError(f"{name}: a chunk ends in its exit loop")
    exit_x, exit_y = elements[-1][1], elements[-1][2]
    children.append(area_object(exit_x, exit_y))
    return name, chunk_file(name, direction, difficulty, ["LOOPS"] + mechanics, children,
                            tracked_names[0], tracked_names[-1], True)


def loop_elements(loops):
    """The loop chunks' hops as loop elements at positions relative to the origin."""
    elements, x, y = [], 0.0, 0.0
    for dx, dy, scale, opts in loops:
        x, y = x + dx, y + dy
        elements.append(("loop", round(x, 3), round(y, 3), scale, opts))
    return elements


def main():
    folder = os.path.join("content", "prefabs", "FreeChunks")
    os.makedirs(folder, exist_ok=True)
    table = {n: (d, diff, [], loop_elements(loops)) for n, (d, diff, loops) in CHUNKS.items()}
    table.update(MECH_CHUNKS)
    for number, (direction, difficulty, mechanics, elements) in sorted(table.items()):
        name, doc = build_chunk(number, direction, difficulty, mechanics, elements)
        write(os.path.join(folder, name + ".json"), doc)
    # The closing chunk: the last loop alone, at the origin.
    last = {"template": "Prefabs/LastLoop", "name": "LastLoop", "position": [0, 0], "scale": 1.2,
            "components": tracked(0)}
    write(os.path.join("content", "prefabs", "LastLoopChunk.json"),
          chunk_file("LastLoopChunk", R, 0, ["LOOPS"], [last], "LastLoop", "LastLoop", False))


if __name__ == "__main__":
    main()
