#!/usr/bin/env python3
"""Writes the in-game interface templates into content/prefabs/ (standard library only).

    python3 tools/ui/gen_ui_prefabs.py

GameCanvas.json  the HUD: banner, timer, warning icon, unlock notice, collectible strip,
                 speedrun clock and the corner buttons (pause, reset, endless menu).
GameMenu.json    the pause menu.
UI/FirstPressHint.json  the first level's hint for the one button.

Layouts are authored at 1280 x 720 canvas units. Texts the player reads carry a StringLoader.
"""
import json
import os

INK = "#F2F4FF"
PANEL = "#2E3A6EF0"
OUTLINE = "#F2F4FF66"
ACCENT = "#4CC9F0"
GOLD = "#FFD166"
PIXEL = "Fonts/VPPixel-Simplified SDF"
NOTO = "Fonts/NotoSans-Regular SDF"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 40)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
        "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def fill():
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))


def image(color=PANEL, radius=16, outline=2, raycast=True, sprite=None):
    f = {"color": color, "raycastTarget": raycast, "shape": "RoundedRect", "cornerRadius": radius,
         "outlineWidth": outline, "outlineColor": OUTLINE}
    if sprite:
        f = {"color": "#FFFFFF", "raycastTarget": raycast, "sprite": sprite}
    return {"type": "Image", "fields": f}


def text(value, size=28, font=PIXEL, align="Center", color=INK, auto=None):
    f = {"text": value, "fontSize": size, "font": font, "color": color, "alignment": align,
         "raycastTarget": False}
    if auto:
        f.update({"enableAutoSizing": True, "fontSizeMin": auto[0], "fontSizeMax": auto[1]})
    return {"type": "Text", "fields": f}


def loader(string_id, **extra):
    f = {"stringId": string_id}
    f.update(extra)
    return {"type": "StringLoader", "fields": f}


def group(alpha=1.0):
    return {"type": "CanvasGroup", "fields": {"alpha": alpha}}


def node(name, comps, children=None, active=True):
    n = {"name": name, "components": comps}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def label(name, string_id, size=28, box=(0, 0), align="Center", font=PIXEL, auto=(18, 28)):
    """A text filling its parent (minus `box` padding), bound to a string id."""
    return node(name, [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-box[0], -box[1])),
                       text("", size, font, align, auto=auto), loader(string_id)])


def button_tints(selectable_type="Button", extra=None):
    f = {"normalColor": "#3A4680F0", "highlightedColor": "#4D5CA8", "pressedColor": "#283066",
         "selectedColor": "#3FA7D6", "disabledColor": "#5A5F78B0"}
    if extra:
        f.update(extra)
    return {"type": selectable_type, "fields": f}


def menu_button(root, name, string_id, y, width=340, height=50, nav=None, extra_comps=()):
    path = root + "/" + name
    fields = {}
    for d, target in (nav or {}).items():
        fields["selectOn" + d] = ref(target, "Selectable")
    comp = button_tints("Button", fields)
    return node(name, [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -y), (width, height)),
                       image("#FFFFFF", 14), comp, *extra_comps],
                [label("Label", string_id, 28, (16, 6))]), path


def write(path, name, objects):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"name": name, "objects": objects}, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ------------------------------------------------------------------------------ HUD

def game_canvas():
    R = "GameCanvas"
    corner = R + "/Corner"
    buttons = [
        node("MenuBtn", [rect((0, 1), (0, 1), (0, 1), (24, -20), (56, 56)), image("#2E3A6ECC", 28),
                         button_tints("Button", {"selectedColor": "#FFFFFF"}),
                         {"type": "OpenMenuBtn", "fields": {"btn": ref(corner + "/MenuBtn", "Button")}}, group()],
             [node("Label", [fill(), text("II", 26)])]),
        node("ResetBtn", [rect((0, 1), (0, 1), (0, 1), (92, -20), (56, 56)), image("#2E3A6ECC", 28),
                          button_tints("Button", {"selectedColor": "#FFFFFF"}),
                          {"type": "RestartLevelBtn", "fields": {"btn": ref(corner + "/ResetBtn", "Button")}}, group()],
             [node("Label", [fill(), text("R", 26)])]),
        node("EndlessBtn", [rect((0, 1), (0, 1), (0, 1), (160, -20), (56, 56)), image("#2E3A6ECC", 28),
                            button_tints("Button", {"selectedColor": "#FFFFFF"})],
             [node("Label", [fill(), text("∞", 30, NOTO)])], active=False),
    ]
    hud = [
        node("Corner", [fill()], buttons),
        node("Banner", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 100), (420, 64)), image(PANEL, 18)],
             [label("Text", "IN_GAME_POPUP_LEVEL", 36, (24, 8), auto=(20, 36))]),
        node("Timer", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -22), (200, 48)), text("0:00", 34), group(0)]),
        node("Warning", [rect((0, 1), (0, 1), (0, 1), (24, -92), (56, 56)), image("#FF5D73D9", 28), group(0)],
             [node("Label", [fill(), text("!", 34)])]),
        node("UnlockNotice", [rect((1, 1), (1, 1), (1, 1), (-24, 100), (380, 60)), image(PANEL, 18)],
             [node("Accent", [rect((0, 0), (0, 1), (0, 0.5), (0, 0), (8, -16)), image("#3DDC97", 4, 0, False)]),
              label("Text", "IN_GAME_POPUP_LEVEL_UNLOCKED", 28, (36, 8), auto=(18, 28))]),
        node("Strip", [rect((0, 0.5), (0, 0.5), (0, 0.5), (-200, 0), (170, 56)), image(PANEL, 18)],
             [node("Point", [rect((0, 0.5), (0, 0.5), (0, 0.5), (26, 0), (26, 26)), image(GOLD, 13, 0, False)]),
              node("Count", [rect((0, 0), (1, 1), (0.5, 0.5), (24, 0), (-64, 0)), text("0", 28)])]),
        node("Speedrun", [rect((1, 1), (1, 1), (1, 1), (-28, -78), (300, 40)), text("", 26, PIXEL, "TopRight"), group(0),
                          {"type": "SpeedrunTimer", "fields": {"canvasGroup": ref(R + "/Speedrun", "CanvasGroup"),
                                                               "txt": ref(R + "/Speedrun", "Text")}}]),
    ]
    hud.append(node("Tip", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -96), (560, 92)),
                            {"type": "DontForgetPointsPanel", "fields": {"panel": ref(R + "/Tip/Panel")}}], [
        node("Panel", [fill(), image(PANEL, 18)], [
            node("Title", [top(8, 520, 30), text("", 24, PIXEL, color=GOLD, auto=(18, 24)), loader("TIP_COLLECT_ALL_POINTS_TITLE")]),
            node("Body", [top(40, 520, 44), text("", 22, NOTO, auto=(18, 22)), loader("TIP_COLLECT_ALL_POINTS_BODY")]),
        ])]))
    hud += end_panels(R)
    canvas = node(R, [
        {"type": "RectTransform", "fields": {}},
        {"type": "Canvas", "fields": {"sortingOrder": 8, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}},
        {"type": "GameCanvas", "fields": {
            "gameMenuBtnRectT": ref(corner + "/MenuBtn", "RectTransform"),
            "gameMenuBtnCanvasGroup": ref(corner + "/MenuBtn", "CanvasGroup"),
            "resetLevelBtnRectT": ref(corner + "/ResetBtn", "RectTransform"),
            "resetLevelBtnCanvasGroup": ref(corner + "/ResetBtn", "CanvasGroup"),
            "infinityMenuBtnRectT": ref(corner + "/EndlessBtn", "RectTransform"),
            "levelTimerTxt": ref(R + "/Timer", "Text"),
            "currentLevelPanel": ref(R + "/Banner", "RectTransform"),
            "currentLevelTxt": ref(R + "/Banner/Text", "Text"),
            "levelUnlockedNotifyPanel": ref(R + "/UnlockNotice", "RectTransform"),
            "levelUnlockedNotifyTxt": ref(R + "/UnlockNotice/Text", "Text"),
            "pickMorangoUI": ref(R + "/Strip", "RectTransform"),
            "pickMorangoUItext": ref(R + "/Strip/Count", "Text"),
            "warningIconCanvasGroup": ref(R + "/Warning", "CanvasGroup"),
            "wraperScale": ref(corner),
            "endLevelPanel": ref(R + "/EndLevelPanel"),
            "unlockNextLevelPanel": ref(R + "/UnlockPanel")}}], hud)
    return [canvas]


def stretch(amin, amax):
    return rect(amin, amax, (0.5, 0.5), (0, 0), (0, 0))


def top(y, w, h, x=0):
    return rect((0.5, 1), (0.5, 1), (0.5, 1), (x, -y), (w, h))


def bar(path, y, w, interactable=False):
    return node(path.split("/")[-1], [top(y, w, 16), image("#1B1F3BF0", 8),
                                      {"type": "Slider", "fields": {"fillRect": ref(path + "/Fill", "RectTransform"),
                                                                    "interactable": interactable}}],
                [node("Fill", [rect((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)), image("#3DDC97", 8, 0, False)])])


def end_panels(R):
    """The end-of-level panel (with the roulette) and the unlock progress panel."""
    E = R + "/EndLevelPanel"
    W = E + "/Roulette/Window"

    def action(name, label_text, x, y, nav):
        fields = {"normalColor": "#FFFFFF", "highlightedColor": "#DDE6FF", "pressedColor": "#A9B4E0",
                  "selectedColor": "#3FA7D6"}
        for d, target in nav.items():
            fields["selectOn" + d] = ref(E + "/" + target, "Selectable")
        return node(name, [top(y, 236, 50, x), image("#3A4680F0", 14), {"type": "Button", "fields": fields}],
                    [node("Label", [fill(), text(label_text, 24, PIXEL, auto=(18, 24))])])

    numbers = []
    # Number i sits 35 + 90 i above the strip's bottom edge; copies above and below let the
    # wrap-around show no gap.
    values = [1, 2, 1, 1, 2, 1, 1]
    for i, v in enumerate([values[-1]] + values + [values[0]]):
        y = 35 + 90 * (i - 1)
        numbers.append(node("N%d" % i, [rect((0.5, 0), (0.5, 0), (0.5, 0.5), (0, y), (140, 80)),
                                        text("x%d" % v, 44, PIXEL, color=GOLD if v > 1 else INK)]))
    roulette = node("Roulette", [top(372, 200, 110), image("#1B1F3BF0", 20, 3)], [
        node("Window", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (180, 90)),
                        {"type": "Roleta", "fields": {"numbersRect": ref(W + "/Strip", "RectTransform")}}],
             [node("Strip", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0), (0, 0), (180, 630))], numbers)]),
        node("Frame", [fill(), image("#00000000", 20, 3, False)]),
        node("Pointer", [rect((0, 0.5), (0, 0.5), (0, 0.5), (-6, 0), (16, 16)), image(GOLD, 8, 0, False)]),
    ])
    offer = node("Offer", [top(480, 480, 110)], [
        node("Label", [top(0, 480, 30), text("", 20, NOTO)]),
        node("Bonus", [top(30, 480, 36), text("", 30, PIXEL, color=GOLD)]),
        node("Watch", [top(70, 220, 40), image("#3DDC97", 12), button_tints("Button")],
             [node("Label", [fill(), text("", 22, PIXEL)]), ]),
    ], active=True)
    end = node("EndLevelPanel", [stretch((0.28125, 0.04), (0.71875, 0.96)), image(PANEL, 28),
                                 {"type": "EndLevelPanel", "fields": {
                                     "roleta": ref(W, "Roleta"),
                                     "playRandomLevelBtn": ref(E + "/PlayRandom", "Button"),
                                     "playAgainBtn": ref(E + "/PlayAgain", "Button"),
                                     "GoToLastUnlockedLevelBtn": ref(E + "/LastUnlocked", "Button"),
                                     "nextLevelBtn": ref(E + "/Next", "Button"),
                                     "btnSelectedColor": "#3DDC97",
                                     "endTimerActionTxt": ref(E + "/Action/Label", "Text"),
                                     "outerImg": ref(E + "/Roulette", "Image"),
                                     "scoreGainedTxt": ref(E + "/Score", "Text"),
                                     "rewardedAdPanel": ref(E + "/Offer"),
                                     "increaseScoreLabelTxt": ref(E + "/Offer/Label", "Text"),
                                     "increasedScoreTxt": ref(E + "/Offer/Bonus", "Text"),
                                     "levelTimerTxt": ref(E + "/Time", "Text"),
                                     "watchRewardedVideoBtn": ref(E + "/Offer/Watch", "Button"),
                                     "nextLevelSlider": ref(E + "/Countdown", "Slider")}}], [
        node("Time", [top(22, 300, 48), text("0:00", 44)]),
        node("Score", [top(74, 400, 64), text("0", 60, PIXEL, color=GOLD)]),
        node("Action", [top(148, 300, 44), image("#1B1F3BF0", 14, 2, False)],
             [node("Label", [fill(), text("", 26, PIXEL, auto=(18, 26))])]),
        bar(E + "/Countdown", 202, 420),
        action("PlayRandom", "Play Random", -124, 234, {"Right": "PlayAgain", "Down": "LastUnlocked"}),
        action("PlayAgain", "Play Again", 124, 234, {"Left": "PlayRandom", "Down": "Next"}),
        action("LastUnlocked", "Last Unlocked", -124, 294, {"Up": "PlayRandom", "Right": "Next"}),
        action("Next", "Next Level", 124, 294, {"Up": "PlayAgain", "Left": "LastUnlocked"}),
        roulette,
        offer,
    ])
    U = R + "/UnlockPanel"
    unlock = node("UnlockPanel", [stretch((0.735, 0.3), (0.975, 0.72)), image(PANEL, 24),
                                  {"type": "UnlockNextLevelPanel", "fields": {
                                      "titleTxt": ref(U + "/Title", "Text"),
                                      "unlockLevelAreaCanvasGroup": ref(U + "/Target", "CanvasGroup"),
                                      "unlockLevelTxt": ref(U + "/Target/Level", "Text"),
                                      "sliderProgressIndicatorTxt": ref(U + "/Target/Indicator", "Text"),
                                      "totalScoreTxt": ref(U + "/Total", "Text"),
                                      "slider": ref(U + "/Target/Progress", "Slider")}}], [
        node("Title", [top(16, 280, 48), text("Unlocker", 40, PIXEL, auto=(18, 40))]),
        node("Total", [top(68, 280, 50), text("0", 44, PIXEL, color=GOLD)]),
        node("Target", [top(126, 280, 150), group(1)], [
            node("Level", [top(0, 270, 34), text("", 24, PIXEL, auto=(18, 24))]),
            bar(U + "/Target/Progress", 44, 250),
            node("Indicator", [top(70, 270, 30), text("", 22, PIXEL)]),
        ]),
    ])
    return [end, unlock]


# ------------------------------------------------------------------------ pause menu

def game_menu():
    R = "GameMenu"
    W = R + "/Wrapper"
    C = W + "/Column"
    S = C + "/Selector"
    items = []

    def nav(up=None, down=None, left=None, right=None):
        d = {}
        for k, v in (("Up", up), ("Down", down), ("Left", left), ("Right", right)):
            if v:
                d[k] = C + "/" + v
        return d

    b, _ = menu_button(C, "Continue", "G_MENU_CONTINUE", 64, nav=nav(down="Selector/Prev", left="Selector/Prev"))
    items.append(b)
    b, _ = menu_button(C, "Generate", "G_MENU_GEN_LEVEL", 124, nav=nav(up="Continue", down="MainMenu"))
    items.append(b)
    items.append(node("Caption", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -122), (340, 30)),
                                  text("", 22, PIXEL, auto=(18, 22)), loader("G_MENU_LEVEL_SELECTOR")]))
    arrow_fields = lambda up, down, other_side: {
        "maxSpeed": 12, "timeUntilFullSpeed": 1.2, "normalColor": "#3A4680F0", "highlightedColor": "#4D5CA8",
        "pressedColor": "#283066", "selectedColor": "#3FA7D6",
        "selectOnUp": ref(C + "/" + up, "Selectable"), "selectOnDown": ref(C + "/" + down, "Selectable"),
        "selectOnRight" if other_side == "Next" else "selectOnLeft": ref(S + "/" + other_side, "Selectable")}
    items.append(node("Selector", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -154), (340, 64))], [
        node("Prev", [rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (56, 56)), image("#FFFFFF", 28),
                      {"type": "ContinuedPressedButton", "fields": {**arrow_fields("Continue", "Play", "Next"),
                                                                    "selectOnLeft": None}}],
             [node("Label", [fill(), text("<", 30)])]),
        node("Number", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (200, 64)), text("0", 34)]),
        node("Next", [rect((1, 0.5), (1, 0.5), (1, 0.5), (0, 0), (56, 56)), image("#FFFFFF", 28),
                      {"type": "ContinuedPressedButton", "fields": {**arrow_fields("Continue", "Play", "Prev"),
                                                                    "selectOnRight": None}}],
             [node("Label", [fill(), text(">", 30)])]),
    ]))
    b, _ = menu_button(C, "Play", "G_MENU_PLAY", 224, nav=nav(up="Selector/Prev", down="Volume"))
    items.append(b)

    def slider(name, y, string_id, up, down):
        p = C + "/" + name
        return [
            node(name + "Label", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -y), (340, 30)),
                                  text("", 22, PIXEL, "Left", auto=(18, 22)), loader(string_id)]),
            node(name, [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -(y + 30)), (340, 22)), image("#1B1F3BF0", 11),
                        {"type": "Slider", "fields": {
                            "fillRect": ref(p + "/Fill", "RectTransform"), "handleRect": ref(p + "/Handle", "RectTransform"),
                            "normalColor": "#FFFFFF", "highlightedColor": "#DDE6FF", "pressedColor": "#A9B4E0",
                            "selectedColor": GOLD, "targetGraphic": ref(p + "/Handle", "Image"),
                            "selectOnUp": ref(C + "/" + up, "Selectable"),
                            "selectOnDown": ref(C + "/" + down, "Selectable"),
                            "selectOnLeft": None, "selectOnRight": None}}],
                 [node("Fill", [rect((0, 0), (0.5, 1), (0, 0.5), (0, 0), (0, 0)), image("#4CC9F099", 11, 0, False)]),
                  node("Handle", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (30, 30)), image("#FFFFFF", 15, 2, False)])]),
        ]

    items += slider("Volume", 284, "OPTIONS_SOUND_VOLUME", "Play", "LoopVolume")
    items += slider("LoopVolume", 344, "OPTIONS_LOOP_SOUND_VOLUME", "Volume", "Mute")
    items.append(node("Mute", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -404), (52, 44)), image("#FFFFFF", 14),
                               button_tints("Button", {"selectOnUp": ref(C + "/LoopVolume", "Selectable"),
                                                       "selectOnDown": ref(C + "/MainMenu", "Selectable")})],
                      [node("Icon", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (36, 36)),
                                     image(sprite="Textures/ui/soundOn", raycast=False)])]))
    b, _ = menu_button(C, "MainMenu", "G_MENU_MAIN_MENU", 456, nav=nav(up="Mute", down="Quit", left="Selector/Prev"))
    items.append(b)
    b, _ = menu_button(C, "Quit", "MMENU_QUIT", 514, nav=nav(up="MainMenu", down="Continue"))
    items.append(b)
    items.insert(0, node("Title", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (340, 56)), text("", 44, PIXEL, auto=(24, 44)),
                                   loader("G_MENU_TITLE")]))

    wrapper = node("Wrapper", [fill(), group(0)], [
        node("Dim", [fill(), {"type": "Image", "fields": {"color": "#0B0D1E99", "raycastTarget": True}}]),
        node("Background", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -8), (440, 640)), image(PANEL, 28)]),
        node("Column", [rect((0.35, 0.0535926), (0.65, 0.8554445), (0.5, 0.5), (0, 0), (0, 0))], items),
    ])
    menu = node(R, [
        {"type": "RectTransform", "fields": {}},
        {"type": "Canvas", "fields": {"sortingOrder": 100, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}},
        {"type": "GameMenu", "fields": {
            "menuWrapperRectT": ref(W, "RectTransform"),
            "centralMenuRectT": ref(C, "RectTransform"),
            "backgroundInside": ref(W + "/Background"),
            "levelSelectArea": ref(S),
            "levelSelectTxt": ref(C + "/Caption", "Text"),
            "levelTxt": ref(S + "/Number", "Text"),
            "prevLevelBtn": ref(S + "/Prev", "ContinuedPressedButton"),
            "nextLevelBtn": ref(S + "/Next", "ContinuedPressedButton"),
            "playLevelBtn": ref(C + "/Play", "Button"),
            "volumeSlider": ref(C + "/Volume", "Slider"),
            "loopVolumeSlider": ref(C + "/LoopVolume", "Slider"),
            "mainMenuBtn": ref(C + "/MainMenu", "Button"),
            "generateNewLevelBtn": ref(C + "/Generate", "Button"),
            "continueBtn": ref(C + "/Continue", "Button"),
            "quitBtn": ref(C + "/Quit", "Button"),
            "mainMenuBtnText": ref(C + "/MainMenu/Label", "Text"),
            "muteIconSprite": "Textures/ui/soundOff",
            "unmuteIconSprite": "Textures/ui/soundOn",
            "muteButtonImg": ref(C + "/Mute/Icon", "Image"),
            "muteToggleBtn": ref(C + "/Mute", "Button"),
            "wraperScaleCanvasGroup": ref(W, "CanvasGroup")}}], [wrapper])
    return [menu]


# ---------------------------------------------------------------------- first press

def first_press_hint():
    R = "FirstPressHint"
    key = node("Key", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (240, 64)), image("#2E3A6EE6", 14, 3)],
               [node("Bar", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -8), (150, 8)), image(INK, 4, 0, False)]),
                node("EdgeL", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-75, -2), (8, 20)), image(INK, 4, 0, False)]),
                node("EdgeR", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (75, -2), (8, 20)), image(INK, 4, 0, False)])])
    mouse = node("Mouse", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (64, 96)), image("#2E3A6EE6", 30, 3)],
                 [node("LeftButton", [rect((0.5, 0.5), (0.5, 0.5), (1, 0), (-3, 6), (24, 34)), image(ACCENT, 10, 0, False)]),
                  node("Wheel", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0), (0, 14), (6, 18)), image(INK, 3, 0, False)])])
    pad = node("Pad", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (76, 76)), image("#3DDC97", 38, 3)],
               [node("A", [fill(), text("A", 40, PIXEL, color="#1B1F3B")])])
    hint = node(R, [
        {"type": "RectTransform", "fields": {}},
        {"type": "Canvas", "fields": {"sortingOrder": 9, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}},
    ], [node("Hint", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 30), (260, 110)), group(1),
                      {"type": "FirstPressHint", "fields": {"keyHint": ref(R + "/Hint/Key"), "pointerHint": ref(R + "/Hint/Mouse"),
                                                            "controllerHint": ref(R + "/Hint/Pad")}}],
             [key, mouse, pad])])
    return [hint]


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..", "content", "prefabs")
    write(os.path.join(root, "GameCanvas.json"), "GameCanvas", game_canvas())
    write(os.path.join(root, "GameMenu.json"), "GameMenu", game_menu())
    write(os.path.join(root, "UI", "FirstPressHint.json"), "FirstPressHint", first_press_hint())


if __name__ == "__main__":
    main()
