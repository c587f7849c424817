#!/usr/bin/env python3
"""Writes the main menu scene and the level icon template (standard library only).

    python3 tools/ui/gen_main_menu.py

content/scenes/mainMenu.json          the level map on the left half, the play / speedrun / quit
                                      column on the right, the unlock notice strip and the cover.
content/prefabs/MainMenuLevelIcon.json  one level icon: dot, ring, line to the next icon, label.

The top-right corner (options, credits) and the bottom-left corner (endless mode) are left free
for the panels that open from there. Screen layouts are authored at 1280 x 720 canvas units.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_prefabs import (INK, NOTO, PANEL, PIXEL, button_tints, fill, image, label, loader,  # noqa: E402
                            node, rect, ref, text, write)

# The corner panels (options, credits, endless mode) come as one template appended to the scene.
OPTIONS_BTN = "MainMenuPanels/OptionsMenu/OptionsBtn"
CREDITS_BTN = "MainMenuPanels/CreditScreen/CreditsBtn"
ENDLESS_BTN = "MainMenuPanels/InfinityModeMenu/EndlessBtn"
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
ICON_PF = "Prefabs/MainMenuLevelIcon"
MAP_X = -5.5   # world x of the map column (camera half height 8)
MAP_Y = -0.5   # world height the selected icon comes to
# Where the selected icon sits on the 1280 x 720 canvas, from the left edge's middle (45 px a unit).
ICON_PX = (640 + MAP_X * 45, MAP_Y * 45)


def sprite(shape, size, color, order=2, thickness=None):
    f = {"shape": shape, "size": [size, size], "color": color, "sortingOrder": order}
    if thickness:
        f["thickness"] = thickness
    return {"type": "SpriteRenderer", "fields": f}


def icon_template():
    r = "MainMenuLevelIcon"
    icon = node(r, [{"type": "MainMenuLevelIcon", "fields": {
        "spriteRender": ref(r + "/Dot", "SpriteRenderer"),
        "circleRender": ref(r + "/Ring", "SpriteRenderer"),
        "centerText": ref(r + "/Label/Canvas/Center", "Text"),
        "levelPanelText": ref(r + "/Label/Canvas/Title", "Text"),
        "lineRender": ref(r + "/Line", "LineRenderer"),
        "diamondLevelColor": "#4CC9F0", "challengeColor": "#FFD166"}},
        # What the menu ball touches.
        {"type": "CircleCollider2D", "fields": {"radius": 0.5, "isTrigger": True}}], [
        node("Line", [{"type": "LineRenderer", "fields": {
            "startWidth": 0.09, "endWidth": 0.09, "startColor": "#F2F4FF59", "endColor": "#F2F4FF59",
            "sortingOrder": 1}}]),
        node("Dot", [sprite("Circle", 0.9, INK, 3)]),
        node("Ring", [sprite("Ring", 1.3, "#4CC9F0", 3, 0.12)], active=False),
        {"name": "Label", "position": [1.1, 0], "scale": 0.02, "components": [], "children": [
            node("Canvas", [{"type": "RectTransform", "fields": {"pivot": [0, 0.5], "sizeDelta": [300, 100]}},
                            {"type": "Canvas", "fields": {"worldSpace": True, "sortingOrder": 4}}], [
                node("Hit", [rect((0, 0.5), (0, 0.5), (0.5, 0.5), (-55, 0), (90, 90)),
                             {"type": "Image", "fields": {"color": "#00000000", "raycastTarget": True}}]),
                node("Title", [rect((0, 0), (1, 1), (0, 0.5), (0, 0), (0, 0)),
                               text("", 34, PIXEL, "Left"), loader("MMENU_LEVEL_ICON")]),
                node("Center", [rect((0, 0.5), (0, 0.5), (0.5, 0.5), (-55, 0), (80, 40)),
                                text("", 18, NOTO, "Center", color="#00000000")]),
            ])]},
    ])
    return [icon]


def main_menu():
    C = "MenuCanvas"
    col = C + "/Column"

    def nav(**dirs):
        return {"selectOn" + d: ref(t, "Selectable") for d, t in dirs.items()}

    def column_button(name, string_id, y, size, navs, label_size=34):
        return node(name, [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -y), size), image("#FFFFFF", 18),
                           button_tints("Button", navs)],
                    [label("Label", string_id, label_size, (24, 8), auto=(18, label_size))])

    arrow = {"maxSpeed": 8, "timeUntilFullSpeed": 1, "normalColor": "#3A4680F0", "highlightedColor": "#4D5CA8",
             "pressedColor": "#283066", "selectedColor": "#3FA7D6"}

    def arrow_button(name, y, glyph, method):
        fields = dict(arrow)
        fields["OnClickEvent"] = [{"ref": "LevelMapHolder/LevelMap", "component": "MainMenuLevelIcons", "method": method}]
        return node(name, [rect((0, 0.5), (0, 0.5), (0.5, 0.5), (ICON_PX[0] - 120, ICON_PX[1] + y), (52, 52)), image("#FFFFFF", 28),
                           {"type": "ContinuedPressedButton", "fields": fields}],
                    [node("Glyph", [fill(), text(glyph, 30, NOTO)])])

    canvas = node(C, [
        {"type": "RectTransform", "fields": {}},
        {"type": "Canvas", "fields": {"sortingOrder": 10, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}},
        {"type": "MainMenuCanvas", "fields": {
            "transitionRect": ref("CoverCanvas/Cover", "RectTransform"),
            "levelIcons": ref("LevelMapHolder/LevelMap", "MainMenuLevelIcons"),
            "playLevelBtn": ref(col + "/PlayBtn", "Button"),
            "playLevelTxt": ref(col + "/PlayBtn/Label", "Text"),
            "speedrunBtn": ref(col + "/SpeedrunBtn", "Button"),
            "speedrunTxt": ref(col + "/SpeedrunBtn/Label", "Text"),
            "exitBtn": ref(col + "/ExitBtn", "Button"),
            "infinityModeProgressionSlider": ref(col + "/Progress", "Slider"),
            "sliderText": ref(col + "/Progress/Caption", "Text")}}], [
        # The strip over the map that takes the keyboard and the controller: up and down move the
        # map, left and right press its arrows (right leaves for the buttons).
        node("LevelSelect", [rect((0, 0), (0, 1), (0, 0.5), (0, 0), (540, -200)),
                             {"type": "MySelectable", "fields": dict(nav(Right=col + "/PlayBtn"), **{
                                 "targetGraphic": ref(C + "/LevelSelect/Frame", "Image"),
                                 "normalColor": "#FFFFFF12", "highlightedColor": "#FFFFFF20",
                                 "pressedColor": "#FFFFFF30", "selectedColor": "#4CC9F055"})},
                             {"type": "ButtonEventsForwarder"},
                             {"type": "LevelSelectArea", "fields": {
                                 "playLevelBtn": ref(col + "/PlayBtn", "Button"),
                                 "nextBtn": ref(C + "/VerticalButtons/Next", "ContinuedPressedButton"),
                                 "prevBtn": ref(C + "/VerticalButtons/Prev", "ContinuedPressedButton"),
                                 "nextBtnImg": ref(C + "/VerticalButtons/Next", "Image"),
                                 "prevBtnImg": ref(C + "/VerticalButtons/Prev", "Image")}}], [
            node("Frame", [rect((0, 0.5), (0, 0.5), (0, 0.5), (ICON_PX[0] - 60, ICON_PX[1] - 8), (320, 120)),
                           image("#FFFFFF", 56, 2, False)])]),
        node("VerticalButtons", [fill()], [arrow_button("Next", 32, "▲", "SelectNext"),
                                           arrow_button("Prev", -32, "▼", "SelectPrev")]),
        node("Column", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (300, 20), (460, 440))], [
            node("Title", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (460, 110)),
                           text("GYRE", 96, PIXEL, "Center")]),
            column_button("PlayBtn", "MMENU_PLAY_LEVEL", 140, (400, 76),
                          nav(Left=C + "/LevelSelect", Down=col + "/SpeedrunBtn"), 40),
            column_button("SpeedrunBtn", "MMENU_SPEEDRUN", 236, (340, 60),
                          nav(Up=col + "/PlayBtn", Down=col + "/ExitBtn", Left=C + "/LevelSelect")),
            column_button("ExitBtn", "MMENU_QUIT", 316, (340, 60),
                          nav(Up=col + "/SpeedrunBtn", Left=C + "/LevelSelect", Down=OPTIONS_BTN,
                              Right=C + "/LevelInfo/Panel/InfoPlayBtn")),
            node("Progress", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -400), (340, 16)),
                              {"type": "Slider", "fields": {"interactable": False, "fillRect": ref(col + "/Progress/Fill", "RectTransform")}},
                              image("#F2F4FF22", 8, 0, False)], [
                node("Fill", [rect((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)), image("#3DDC97", 8, 0, False)]),
                node("Caption", [rect((0.5, 0), (0.5, 0), (0.5, 1), (0, -4), (340, 30)), text("", 22, PIXEL)]),
            ], active=False),
        ]),
        # A touch-friendly track along the map's left edge: dragging it picks the level at that
        # fraction of the campaign.
        node("LevelScroll", [rect((0, 0.5), (0, 0.5), (0.5, 0.5), (44, 0), (18, 420)),
                             image("#F2F4FF1A", 9, 0),
                             button_tints("Scrollbar", dict(nav(Right=C + "/LevelSelect"), **{
                                 "targetGraphic": ref(C + "/LevelScroll/Handle", "Image"), "size": 0.1,
                                 "handleRect": ref(C + "/LevelScroll/Handle", "RectTransform"),
                                 "normalColor": "#F2F4FF80", "highlightedColor": "#F2F4FFC0",
                                 "pressedColor": "#4CC9F0", "selectedColor": "#4CC9F0"})),
                             {"type": "MobileLevelSelectionScroll", "fields": {
                                 "menuIcons": ref("LevelMapHolder/LevelMap", "MainMenuLevelIcons"),
                                 "scroll": ref(C + "/LevelScroll", "Scrollbar")}}], [
            node("Handle", [fill(), image("#FFFFFF", 9, 0, False)])]),
        # The selected level's card in the bottom-right corner: its number, best time and a way in.
        node("LevelInfo", [rect((1, 0), (1, 0), (1, 0), (-24, 16), (300, 132)),
                           {"type": "MainMenuLevelInfoPanel", "fields": {
                               "panelRectT": ref(C + "/LevelInfo/Panel", "RectTransform"),
                               "titleTxt": ref(C + "/LevelInfo/Panel/Title", "Text"),
                               "descriptionTxt": ref(C + "/LevelInfo/Panel/Description", "Text"),
                               "btn": ref(C + "/LevelInfo/Panel/InfoPlayBtn", "Button"),
                               "btnText": ref(C + "/LevelInfo/Panel/InfoPlayBtn/Label", "Text")}}], [
            dict(node("Panel", [fill(), image(PANEL, 18)], [
                node("Accent", [rect((0, 0), (0, 1), (0, 0.5), (0, 0), (8, -24)), image("#3DDC97", 4, 0, False)]),
                node("Title", [rect((0, 1), (1, 1), (0.5, 1), (8, -8), (-48, 38)), text("", 32, PIXEL, "Left")]),
                node("Description", [rect((0, 1), (1, 1), (0.5, 1), (8, -44), (-48, 28)), text("", 22, NOTO, "Left")]),
                node("InfoPlayBtn", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 12), (252, 44)), image("#FFFFFF", 16),
                                     button_tints("Button", nav(Up=col + "/ExitBtn", Left=col + "/ExitBtn"))],
                     [node("Label", [fill(), text("", 26, PIXEL, auto=(18, 26))])]),
            ]), scale=0)]),
        # The notice of endless mechanics unlocked since the last visit slides down from the top,
        # to just under the hint strip there.
        node("UnlockPopup", [rect((0, 0), (1, 1), (0.5, 0.5), (0, -31), (0, -62)), {"type": "PopupCanvasScreenSpace", "fields": {
            "panel": ref(C + "/UnlockPopup/Panel", "RectTransform"),
            "msgTxt": ref(C + "/UnlockPopup/Panel/Text", "Text")}}], [
            node("Panel", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 150), (520, 56)), image(PANEL, 18)], [
                node("Accent", [rect((0, 0), (0, 1), (0, 0.5), (0, 0), (8, -16)), image("#3DDC97", 4, 0, False)]),
                node("Text", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-40, -8)), text("", 30, PIXEL, auto=(18, 30))]),
            ])]),
    ])
    cover = node("CoverCanvas", [
        {"type": "RectTransform", "fields": {}},
        {"type": "Canvas", "fields": {"sortingOrder": 200, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}}], [
        node("Cover", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (1800, 1800)),
                       {"type": "Image", "fields": {"color": "#1B1F3B", "raycastTarget": False}}])])

    icon0 = {"template": ICON_PF, "name": "MainMenuLevelIcon (0)"}
    level_map = {"name": "LevelMapHolder", "position": [MAP_X, MAP_Y], "components": [], "children": [
        {"name": "LevelMap", "components": [{"type": "MainMenuLevelIcons", "fields": {
            "iconPf": ICON_PF, "iconSpacing": 3,
            "levelSelectArea": ref(C + "/LevelSelect", "MySelectable"),
            "verticalButtons": ref(C + "/VerticalButtons"),
            "levelSelectAreaSelectable": ref(C + "/LevelSelect"),
            "mainMenuCanvas": ref(C, "MainMenuCanvas")}}], "children": [icon0]}]}

    # The ball that can be grabbed and carried over the icons; it rests beside the selected one.
    # Its halo is the hint that it can be grabbed and goes at the first icon it touches.
    menu_ball = {"name": "MenuBall", "tag": "MenuPlayer", "position": [MAP_X - 1.7, MAP_Y + 1.6], "components": [
        {"type": "Rigidbody2D", "fields": {"gravityScale": 0, "fixedRotation": True}},
        {"type": "CircleCollider2D", "fields": {"radius": 0.35}},
        sprite("Circle", 0.7, "#FFF6E8", 5),
        {"type": "MenuBall"}], "children": [
        {"name": "Halo", "tag": "MenuPlayerBody", "components": [
            {"type": "CircleCollider2D", "fields": {"radius": 0.6, "isTrigger": True}},
            sprite("Ring", 1.2, "#FFF6E880", 4, 0.08)]},
        {"name": "Grip", "scale": 0.02, "components": [], "children": [
            node("Canvas", [{"type": "RectTransform", "fields": {"sizeDelta": [80, 80]}},
                            {"type": "Canvas", "fields": {"worldSpace": True, "sortingOrder": 6}}], [
                node("Hit", [fill(), {"type": "Image", "fields": {"color": "#00000000", "raycastTarget": True}}])])]}]}

    objects = [
        {"name": "Main Camera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "fields": {"orthographicSize": 8, "backgroundColor": "#1B1F3B"}}]},
        {"name": "LevelBackground", "scale": 30, "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "Textures/backgrounds2/sky02", "sortingLayerName": "Background"}},
            {"type": "MainMenuBackground", "fields": {"normalSprite": "Textures/backgrounds2/sky02",
                                                      "mobileSprite": "Textures/backgrounds2/sky02"}},
            {"type": "MainMenuColorConfig"}]},
        {"template": "Prefabs/NextLevelTransition"},
        {"template": "Prefabs/InputCanvas"},
        {"template": "Prefabs/SoundMan"},
        {"name": "GameManager", "components": [
            {"type": "GameManager", "fields": {
                "levelTimerManagerPf": "Prefabs/LevelTimerManager", "levelBackgroundPf": "Prefabs/LevelBackground",
                "levelTimerDisplayPf": "Prefabs/LevelTimerDisplay", "UImanPf": "Prefabs/UIMan"}},
            {"type": "MainMenuInit"}]},
        canvas,
        level_map,
        menu_ball,
        cover,
    ]
    return objects


def navigation_links():
    """The way back from the template's corner buttons to the column and the map, which the
    template cannot name."""
    def link(source, **dirs):
        fields = {"from": ref(source, "Selectable")} | {d: ref(t, "Selectable") for d, t in dirs.items()}
        return {"type": "NavigationLink", "fields": fields}
    return {"name": "MenuNavigationLinks", "components": [
        link(OPTIONS_BTN, down="MenuCanvas/Column/PlayBtn"),
        link(CREDITS_BTN, down="MenuCanvas/Column/PlayBtn"),
        link(ENDLESS_BTN, right="MenuCanvas/LevelSelect"),
    ]}


def key(obj):
    return obj.get("name") or obj.get("template")


def with_appended(objects, path):
    """Keeps the objects other tools appended to the scene after ours; the scene's event system
    (one of them) starts on the map's strip."""
    if not os.path.exists(path):
        return objects + [navigation_links()]
    with open(path, encoding="utf-8") as f:
        existing = json.load(f)["objects"]
    ours = {key(o) for o in objects} | {"Title Ring", "Title Ball", "TitleCanvas", "LevelMap", "MenuNavigationLinks"}
    extras = [o for o in existing if key(o) not in ours]
    for o in extras:
        for c in o.get("components", []):
            if c["type"] == "EventSystem":
                c.setdefault("fields", {}).update({"firstSelectedGameObject": ref("MenuCanvas/LevelSelect"),
                                                   "repeatDelay": 0.4, "inputActionsPerSecond": 8})
    return objects + extras + [navigation_links()]


def main():
    write(os.path.join(ROOT, "prefabs", "MainMenuLevelIcon.json"), "MainMenuLevelIcon", icon_template())
    scene = os.path.join(ROOT, "scenes", "mainMenu.json")
    write(scene, "mainMenu", with_appended(main_menu(), scene))


if __name__ == "__main__":
    main()
