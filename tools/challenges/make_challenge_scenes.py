#!/usr/bin/env python3
"""Writes the challenge scenes, the two finale levels and the ending scenes into content/scenes,
and the templates they use (SpikeKnife, SpikedWall) into content/prefabs.

Each challenge builds on the first level of its theme, whose layout the autoplayer wins, and adds
the challenge's own pressure: knives, a chasing wall, a swing hub that hides loops. Run it from the
repository root; it overwrites what it writes.
"""
import copy
import math
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENES = os.path.join(ROOT, "content", "scenes")
PREFABS = os.path.join(ROOT, "content", "prefabs")

HAZARD = "#FF5D73"
COMMON = ["Prefabs/CameraRig", "Prefabs/ScoreTxt", "Prefabs/NextLevelTransition", "Prefabs/InputCanvas",
          "Prefabs/OpenMenuBtn", "Prefabs/GameMenu", "Prefabs/SoundMan", "Prefabs/GameManager"]


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def load_scene(name):
    with open(os.path.join(SCENES, name + ".json")) as f:
        return json.load(f)


def tracked(ordem):
    return {"type": "CameraTrackedObj", "fields": {"ordem": ordem}}


def teeth(length, depth, count, x_side=1):
    """A zigzag along y from -length/2 to +length/2, points sticking out towards +x."""
    pts = []
    step = length / count
    for i in range(count + 1):
        y = -length / 2 + i * step
        pts.append([0.0, round(y, 3)])
        if i < count:
            pts.append([round(depth * x_side, 3), round(y + step / 2, 3)])
    return pts


# --- Templates ---------------------------------------------------------------------------------

def knife_prefab():
    blade = [[-0.12, -1.2], [-0.22, 0.7], [0.0, 1.3], [0.22, 0.7], [0.12, -1.2]]
    return {"name": "SpikeKnife", "objects": [{
        "name": "SpikeKnife", "tag": "SpikeBall",
        "components": [
            # A dynamic body without gravity: the only kind whose trigger meets the main loop's
            # bodyless trigger; the flight moves it by its transform.
            {"type": "Rigidbody2D", "fields": {"gravityScale": 0, "mass": 0.1}},
            {"type": "PolygonCollider2D", "fields": {"isTrigger": True, "points": blade}},
            {"type": "SpikeKnife", "fields": {
                "line": {"ref": "SpikeKnife/Warning", "component": "LineRenderer"},
                "spriteRender": {"ref": "SpikeKnife/Handle", "component": "SpriteRenderer"},
                "edgeColl": {"ref": "SpikeKnife", "component": "PolygonCollider2D"}}}],
        "children": [
            {"name": "Blade", "components": [{"type": "LineRenderer", "fields": {
                "useWorldSpace": False, "points": blade, "loop": True, "roundCorners": False,
                "startWidth": 0.12, "endWidth": 0.12, "startColor": HAZARD, "endColor": HAZARD,
                "sortingLayerName": "Gameplay", "sortingOrder": 5}}]},
            {"name": "Handle", "position": [0, -1.55], "components": [{"type": "SpriteRenderer", "fields": {
                "sortingLayerName": "Gameplay", "shape": "RoundedBox", "size": [0.34, 0.7], "cornerRadius": 0.1,
                "color": "#6B7089", "sortingOrder": 5}}]},
            {"name": "Warning", "components": [{"type": "LineRenderer", "fields": {
                "useWorldSpace": True, "points": [[0, 0], [0, 0]], "startWidth": 0, "endWidth": 0.05,
                "startColor": "#FF5D7366", "endColor": "#FF5D7300", "sortingLayerName": "Gameplay",
                "sortingOrder": 1}}]}]}]}


def wall_prefab():
    height = 18.0
    return {"name": "SpikedWall", "objects": [{
        "name": "SpikedWall", "tag": "Hazard",
        "components": [
            {"type": "PolygonCollider2D", "fields": {"isTrigger": True, "points": [
                [-0.6, -height / 2], [1.1, -height / 2], [1.1, height / 2], [-0.6, height / 2]]}},
            {"type": "SpikedWall", "fields": {"speed": 2, "spikesSprite": {"ref": "SpikedWall/Spikes"}}}],
        "children": [
            {"name": "Body", "position": [-6.6, 0], "components": [{"type": "SpriteRenderer", "fields": {
                "sortingLayerName": "Gameplay", "shape": "RoundedBox", "size": [12, height], "cornerRadius": 0.3,
                "color": "#FF5D73C0", "sortingOrder": 6}}]},
            {"name": "Spikes", "position": [-0.6, 0], "components": [{"type": "LineRenderer", "fields": {
                "useWorldSpace": False, "points": teeth(height, 1.6, 18), "loop": False, "roundCorners": False,
                "startWidth": 0.16, "endWidth": 0.16, "startColor": HAZARD, "endColor": HAZARD,
                "sortingLayerName": "Gameplay", "sortingOrder": 6}}]}]}]}


# --- Pieces ------------------------------------------------------------------------------------

def wall(x, y, speed, active):
    return {"template": "Prefabs/SpikedWall", "name": "SpikedWall", "position": [x, y],
            "set": {"SpikedWall": {"speed": speed, "active": active}}}


def hud_canvas(name, order, children):
    return {"name": name, "components": [
        {"type": "RectTransform", "fields": {}},
        {"type": "Canvas", "fields": {"sortingOrder": order, "referenceResolution": [1280, 720],
                                      "matchWidthOrHeight": 0.5}}], "children": children}


def rect(anchor, pos, size, pivot=None):
    return {"type": "RectTransform", "fields": {"anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos,
                                                  "sizeDelta": size, "pivot": pivot or anchor}}


def text(value, size, color="#F2F4FF", font="Fonts/NotoSans-Regular SDF"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "font": font, "color": color,
                                        "alignment": "Center", "raycastTarget": False}}


def chained(base, name, segments, wall_piece, extra=()):
    """The base level's course played `segments` times in a row: each copy starts where the last
    one's last loop was (that loop gives way to the copy's first holder), so the ball's way is
    the base level's, only longer, with the wall behind it the whole way."""
    scene = load_scene(base)
    common = [o for o in scene["objects"] if o.get("template") in COMMON or o.get("template") == "Prefabs/Ball"]
    course = [o for o in scene["objects"] if o not in common]
    last = next(o for o in course if o.get("template") == "Prefabs/LastLoop")
    def ordem(o):
        for c in o.get("components", []):
            if c["type"] == "CameraTrackedObj":
                return c["fields"]["ordem"]
        return None
    first = next(o for o in course if ordem(o) == 0)
    step = [last["position"][0] - first["position"][0], last["position"][1] - first["position"][1]]
    names = {o["name"] for o in course if "name" in o}
    span = ordem(last)

    def copy_of(o, k):
        o = copy.deepcopy(o)
        suffix = "" if k == 0 else " " + "abcdefgh"[k]
        dx, dy = step[0] * k, step[1] * k

        def fix(v, key=None):
            if isinstance(v, dict):
                return {kk: fix(vv, kk) for kk, vv in v.items()}
            if isinstance(v, list):
                if key == "points" and not o.get("_local"):
                    return [[p[0] + dx, p[1] + dy] for p in v]
                return [fix(x) for x in v]
            if key == "ref" and isinstance(v, str) and v.split("/")[0] in names:
                head, _, tail = v.partition("/")
                return head + suffix + ("/" + tail if tail else "")
            return v
        for c in o.get("components", []):
            if c["type"] == "CameraTrackedObj":
                c["fields"]["ordem"] += span * k
            if c["type"] == "LineRenderer" and not c["fields"].get("useWorldSpace", True):
                o["_local"] = True
        o = fix(o)
        o.pop("_local", None)
        if "name" in o:
            o["name"] += suffix
        if "position" in o:
            o["position"] = [round(o["position"][0] + dx, 3), round(o["position"][1] + dy, 3)]
        return o

    objects = [copy.deepcopy(o) for o in common]
    for k in range(segments):
        for o in course:
            if o is last and k < segments - 1:
                continue  # the next copy's first holder stands here
            if o is first and k > 0:
                objects.append(copy_of(o, k))
                continue
            objects.append(copy_of(o, k))
    objects.append(wall_piece)
    objects.extend(extra)
    return {"name": name, "objects": objects}


def follower():
    return {"name": "HeightFollower", "components": [{"type": "Challenge2Mechanic", "fields": {
        "spikedWall": {"ref": "SpikedWall"}}}]}


# --- The knife challenge -----------------------------------------------------------------------

def challenge0():
    objects = [{"template": t} for t in COMMON]
    objects += [
        # Dropped off-centre, so the ball comes in with the sideways speed the loop drive keeps up.
        {"template": "Prefabs/Ball", "position": [-1.6, 4.5]},
        # At this size a ball riding the wall would lie outside the plain trigger (radius 1.5 x 1.5 plus
        # the ball's 0.35 falls short of the wall's 3 minus 0.35), leave the loop with no press and
        # ignore the taps; this trigger keeps it 0.1 inside, as in a loop of scale 1.2.
        {"template": "Prefabs/Loop", "name": "Main Loop", "position": [0, 0], "scale": 1.5,
         "components": [tracked(0)], "set": {"CircleCollider2D": {"radius": 1.6}}},
        # Out of the way until the time is up; the challenge moves it onto the main loop.
        {"template": "Prefabs/LastLoop", "name": "LastLoop", "position": [0, -24], "scale": 1.5,
         # Its trigger reaches the main loop's wall, so the ball is inside it wherever it rolls.
         "set": {"CircleCollider2D": {"radius": 1.95}}},
        {"name": "KnifeSpawner", "components": [{"type": "SpikeKnifeSpawner", "fields": {
            "mainLoopT": {"ref": "Main Loop"}, "spikeBallPF": "Prefabs/SpikeKnife"}}]},
        {"name": "Challenge", "tag": "Challenge1Mec", "components": [
            {"type": "CircleCollider2D", "fields": {"isTrigger": True, "radius": 3.6}},
            {"type": "Challenge1Mechanic", "fields": {
                "spawner": {"ref": "KnifeSpawner", "component": "SpikeKnifeSpawner"},
                "mainLoop": {"ref": "Main Loop", "component": "Loop"},
                "lastLoop": {"ref": "LastLoop", "component": "Loop"},
                "flashImage": {"ref": "ChallengeCanvas/Flash"},
                "timeToWin": 20,
                "timeSlider": {"ref": "ChallengeCanvas/TimeBar", "component": "Slider"}}}]},
        hud_canvas("ChallengeCanvas", 7, [
            {"name": "Flash", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                {"type": "Image", "fields": {"color": "#FF5D7340", "raycastTarget": False}}]},
            {"name": "TimeBar", "components": [
                rect([0.5, 1], [0, -78], [420, 22], [0.5, 1]),
                {"type": "Image", "fields": {"color": "#1B1F3BC0", "raycastTarget": False, "shape": "RoundedRect",
                                              "cornerRadius": 11, "outlineWidth": 2, "outlineColor": "#F2F4FF88"}},
                {"type": "Slider", "fields": {"interactable": False, "minValue": 0, "maxValue": 1, "value": 0,
                                               "fillRect": {"ref": "ChallengeCanvas/TimeBar/Fill",
                                                            "component": "RectTransform"}}}],
             "children": [{"name": "Fill", "components": [
                 {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]}},
                 {"type": "Image", "fields": {"color": "#3DDC97", "raycastTarget": False, "shape": "RoundedRect",
                                               "cornerRadius": 11}}]}]}]),
    ]
    return {"name": "challenge0", "objects": objects}


# --- The swing challenge -----------------------------------------------------------------------

def bare_loop(name, position, scale):
    """The loop template without its ripple outline, written out under its own name: the outline
    draws in world space and would stay on screen while the challenge hides the loop."""
    with open(os.path.join(PREFABS, "Loop.json")) as f:
        root = copy.deepcopy(json.load(f)["objects"][0])
    root["children"] = [c for c in root.get("children", []) if c["name"] != "Outline"]

    def rename(v):
        if isinstance(v, dict):
            return {k: (name + v[k][len("Loop"):] if k == "ref" and isinstance(v[k], str) and
                        (v[k] == "Loop" or v[k].startswith("Loop/")) else rename(v[k])) for k in v}
        if isinstance(v, list):
            return [rename(x) for x in v]
        return v
    root = rename(root)
    root["name"] = name
    root["position"] = position
    root["scale"] = scale
    for c in root["components"]:
        if c["type"] == "Loop":
            # The challenge sets every demand; 0 here keeps the level's own count at 0.
            c["fields"]["entradasNecessarias"] = 0
    return root


def balanco_challenge():
    objects = [{"template": t} for t in COMMON]
    objects += [
        {"template": "Prefabs/Ball", "position": [-3.0, 0.6]},
        {"template": "Prefabs/BounceBar", "name": "StartPlatform", "position": [-3.0, -0.4]},
        {"template": "Prefabs/Swing", "name": "Swing", "position": [0, 0], "components": [tracked(0)]},
    ]
    # Eight loops round the swing, close enough that a ball let go towards the middle falls back
    # into the swing's reach: the swing is the hub every entry starts from.
    for i in range(8):
        a = math.radians(22.5 + 45 * i)
        objects.append(bare_loop("Loop %d" % i, [round(7.4 * math.cos(a), 3), round(7.4 * math.sin(a), 3)], 1.3))
    objects += [
        {"name": "Spikes", "position": [0, -12], "tag": "Hazard", "components": [
            {"type": "PolygonCollider2D", "fields": {"points": [[-16, -0.6], [16, -0.6], [16, 0.8], [-16, 0.8]]}},
            {"type": "DieOnCollision", "fields": {"expectedTag": "Player"}}],
         "children": [{"name": "Teeth", "rotation": 90, "components": [{"type": "LineRenderer", "fields": {
             "useWorldSpace": False, "points": teeth(32, 1.4, 24, -1), "startWidth": 0.16, "endWidth": 0.16,
             "startColor": HAZARD, "endColor": HAZARD, "sortingLayerName": "Gameplay", "sortingOrder": 3}}]}]},
        hud_canvas("HelpCanvas", 6, [{"name": "Help", "components": [
            rect([0.5, 0], [0, 90], [900, 60], [0.5, 0]),
            text("hold to swing, let go to fly into a loop", 26)]}]),
        {"name": "BalancoChallenge", "components": [{"type": "BalancoChallenge", "fields": {
            "globalEntradasNecessarias": 2,
            "balanco": {"ref": "Swing", "component": "Balanco"},
            "startPlatformTranform": {"ref": "StartPlatform"},
            "helpMsgCanvas": {"ref": "HelpCanvas"},
            "spikesTransform": {"ref": "Spikes/Teeth"}}}]},
    ]
    return {"name": "balancoChallenge", "objects": objects}


# --- Finale and ending -------------------------------------------------------------------------

def finale(base, name):
    scene = copy.deepcopy(load_scene(base))
    scene["name"] = name
    return scene


def ending(name):
    objects = [{"template": t} for t in COMMON]
    credits = "made by the Gyre team\ndesign, code, sound and pictures: the Gyre team\nthank you for every press"
    objects += [
        {"name": "LevelBackground", "children": [{"name": "Picture", "scale": 170, "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "Textures/backgrounds2/sky03", "color": "#FFFFFF70",
                                                   "sortingLayerName": "Background"}}]}]},
        {"name": "BackgroundImage", "scale": 40, "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "Textures/backgrounds2/sky05", "color": "#FFFFFF",
                                                   "sortingLayerName": "Background", "sortingOrder": -10}},
            {"type": "CameraFollowSimple", "fields": {"target": {"ref": "Ball"}, "speed": 40}}]},
        {"template": "Prefabs/Ball", "position": [0, 5]},
        {"template": "Prefabs/Cannon", "name": "Launch Cannon", "position": [0, 0], "rotation": 90,
         "components": [tracked(0)]},
        {"name": "Music", "components": [{"type": "AudioSource", "fields": {
            "clip": "Sounds/endMusic", "loop": False, "volume": 0.8, "playOnAwake": False}}]},
        {"name": "Rain", "active": False, "components": [{"type": "RainSpawner", "fields": {"ativo": True}}]},
        {"name": "DownParticles", "active": False, "components": [{"type": "ParticleSystem", "fields": {
            "shapeRadius": 14, "rateOverTime": 30, "startSpeed": -12, "startLifetime": 2.0, "startSize": 0.25,
            "startColor": "#F2F4FF90", "sortingLayerName": "Gameplay"}}]},
        hud_canvas("EndCanvas", 9, [
            {"name": "Title", "components": [rect([0.5, 1], [0, -90], [900, 110], [0.5, 1]),
                                             {"type": "CanvasGroup", "fields": {"alpha": 0}},
                                             text("GYRE", 96, font="Fonts/VPPixel-Simplified SDF")]},
            {"name": "Thanks", "components": [rect([0.5, 1], [0, -210], [900, 50], [0.5, 1]),
                                              {"type": "CanvasGroup", "fields": {"alpha": 0}},
                                              text("thanks for playing", 34, "#3DDC97")]},
            {"name": "RunStatus", "components": [rect([0.5, 0.5], [0, -10], [900, 170], [0.5, 0.5]),
                                                 {"type": "CanvasGroup", "fields": {"alpha": 0}},
                                                 text("", 28, "#FFD166")]},
            {"name": "By", "components": [rect([0.5, 0], [0, 60], [1000, 130], [0.5, 0]),
                                          {"type": "CanvasGroup", "fields": {"alpha": 0}},
                                          text(credits, 24, "#B8B8FF")]}]),
        {"name": "Ending", "components": [{"type": "EndGameLevel", "fields": {
            "canhao": {"ref": "Launch Cannon", "component": "Canhao"},
            "upSpeed": 30,
            "backgroundSprite": {"ref": "LevelBackground/Picture"},
            "backgroundImage": {"ref": "BackgroundImage", "component": "SpriteRenderer"},
            "titleCanvasCGroup": {"ref": "EndCanvas/Title", "component": "CanvasGroup"},
            "thanksTxtCGroup": {"ref": "EndCanvas/Thanks", "component": "CanvasGroup"},
            "byTxtCGroup": {"ref": "EndCanvas/By", "component": "CanvasGroup"},
            "runStatusTxtCGroup": {"ref": "EndCanvas/RunStatus", "component": "CanvasGroup"},
            "runStatusTxt": {"ref": "EndCanvas/RunStatus", "component": "Text"},
            "downParticles": {"ref": "DownParticles"},
            "rainSpawner": {"ref": "Rain"},
            "endMusicAS": {"ref": "Music", "component": "AudioSource"}}}]},
        # The rise ends at y = 2000: the level reaches that high, so the ball's fall check keeps still.
        {"name": "Top", "position": [0, 2100]},
    ]
    return {"name": name, "objects": objects}


def main():
    write(os.path.join(PREFABS, "SpikeKnife.json"), knife_prefab())
    write(os.path.join(PREFABS, "SpikedWall.json"), wall_prefab())
    scenes = {
        "challenge0": challenge0(),
        # Moving loops ask for waiting; the wall, advancing from the start and keeping level
        # with the ball, makes waiting cost.
        "movingLoopsChallenge": chained("movingLoops0", "movingLoopsChallenge", 3, wall(-10, 0, 2.6, True),
                                        [follower()]),
        # Bounce bars throw the ball up and down: the wall follows it in 6-unit steps.
        "challenge2": chained("kikandoPlatformMoveis0", "challenge2", 3, wall(-10, 0, 2.6, True), [follower()]),
        # The wall waits for the first catch of the start cannon, then chases the ball.
        "cannonChallenge": chained("cannon0", "cannonChallenge", 3, wall(-9, 0, 3.2, False), [
            follower(),
            {"name": "CannonChallenge", "components": [{"type": "CannonChallengeManager", "fields": {
                "startCannon": {"ref": "Cannon 0", "component": "Canhao"},
                "spikedWall": {"ref": "SpikedWall", "component": "SpikedWall"}}}]}]),
        "balancoChallenge": balanco_challenge(),
        # A gate throws the ball to another height: the wall follows it there.
        "teleportChallenge": chained("teleport13", "teleportChallenge", 2, wall(-10, 0, 2.6, True), [follower()]),
        "end2": finale("level9", "end2"),
        "end1": finale("level10", "end1"),
        "theEndFull": ending("theEndFull"),
        "theEnd": ending("theEnd"),
    }
    for name, scene in scenes.items():
        write(os.path.join(SCENES, name + ".json"), scene)


if __name__ == "__main__":
    main()
