#!/usr/bin/env python3
"""Writes the main menu's secondary panels into content/prefabs/UI/ (standard library only).

    python3 tools/ui/gen_menu_prefabs.py

MainMenuPanels.json    the main menu's corner panels, one canvas:
                         - the first-visit hint;
                         - the endless-mode panel sliding in from the right, and its bottom-left button;
                         - the credits window and its top-right button (switched by the remote "heart");
                         - the options overlay (volumes, zen mode, fewer flashes, language, delete all
                           progress behind a confirmation) and the top-right button that opens it.
InfinityModeMenuInGame.json  the endless level's settings panel, dropped in with the pause menu.

Layouts are authored at 1280 x 720 canvas units, with the helpers of gen_ui_prefabs.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from gen_ui_prefabs import (ACCENT, GOLD, INK, NOTO, PANEL, PIXEL, button_tints, fill, group, image, label,  # noqa: E402
                            loader, node, rect, ref, text, top, write)


def canvas(order):
    return [{"type": "RectTransform", "fields": {}},
            {"type": "Canvas", "fields": {"sortingOrder": order, "referenceResolution": [1280, 720],
                                          "matchWidthOrHeight": 0.5}}]


def nav_fields(nav):
    return {"selectOn" + d: (ref(t, "Selectable") if t else None) for d, t in (nav or {}).items()}


def button(path, string_id, y, w=400, h=50, nav=None, x=0, calls=None, size=28):
    fields = nav_fields(nav)
    if calls:
        fields["onClick"] = [ref(p, c) | {"method": m} for p, c, m in calls]
    return node(path.split("/")[-1], [top(y, w, h, x), image("#FFFFFF", 14), button_tints("Button", fields)],
                [label("Label", string_id, size, (16, 6), auto=(18, size))])


def slider(path, y, nav, w=400):
    return node(path.split("/")[-1], [top(y, w, 22), image("#1B1F3BF0", 11),
                                      {"type": "Slider", "fields": {
                                          "fillRect": ref(path + "/Fill", "RectTransform"),
                                          "handleRect": ref(path + "/Handle", "RectTransform"),
                                          "normalColor": "#FFFFFF", "highlightedColor": "#DDE6FF",
                                          "pressedColor": "#A9B4E0", "selectedColor": GOLD,
                                          "targetGraphic": ref(path + "/Handle", "Image"),
                                          **nav_fields(nav)}}],
                [node("Fill", [rect((0, 0), (0.5, 1), (0, 0.5), (0, 0), (0, 0)), image("#4CC9F099", 11, 0, False)]),
                 node("Handle", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (30, 30)),
                                 image("#FFFFFF", 15, 2, False)])])


def caption(name, string_id, y, w=400, align="Left", size=22):
    return node(name, [top(y, w, 30), text("", size, PIXEL, align, auto=(18, size)), loader(string_id)])


def check_box(path, string_id, y, w=400, x=0, nav=None, extra=(), h=44):
    """A CheckBox: the whole row is its button; the tick sits in the box on the left."""
    fields = {"normalColor": "#3A4680F0", "highlightedColor": "#4D5CA8", "pressedColor": "#283066",
              "selectedColor": "#3FA7D6", "disabledColor": "#5A5F78B0", **nav_fields(nav)}
    return node(path.split("/")[-1], [
        top(y, w, h, x), image("#FFFFFF", 12), {"type": "Button", "fields": fields}, group(1),
        {"type": "CheckBox", "fields": {"outterBoxImg": ref(path + "/Box", "Image"),
                                        "internBoxImg": ref(path + "/Box/Tick", "Image"),
                                        "checkedTransform": ref(path + "/Box/Tick"),
                                        "checkboxBtn": ref(path, "Button"),
                                        "titleTxt": ref(path + "/Title", "Text")}}, *extra], [
        node("Box", [rect((0, 0.5), (0, 0.5), (0, 0.5), (10, 0), (28, 28)), image("#1B1F3BF0", 8, 2, False)],
             [node("Tick", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (16, 16)), image("#3DDC97", 4, 0, False)],
                   active=False)]),
        node("Title", [rect((0, 0), (1, 1), (0.5, 0.5), (22, 0), (-64, -6)),
                       text("", 22, PIXEL, "Left", auto=(18, 22)), loader(string_id)]),
    ])


# ------------------------------------------------------------------------------ options

# The corner buttons lead to each other with the keyboard and the controller.
_OPT, _CRED, _END = ("MainMenuPanels/OptionsMenu/OptionsBtn", "MainMenuPanels/CreditScreen/CreditsBtn",
                     "MainMenuPanels/InfinityModeMenu/EndlessBtn")
CORNER_NAV = {
    "OptionsBtn": {"Left": _CRED, "Down": _END},
    "CreditsBtn": {"Right": _OPT, "Down": _END},
    "EndlessBtn": {"Up": _OPT, "Right": _OPT},
}

def options_menu():
    R = "MainMenuPanels/OptionsMenu"
    O = R + "/Overlay"
    P = O + "/Panel"
    Q = O + "/Popup"
    order = ["Volume", "LoopVolume", "ZenMode", "ReduceFlashes", "Language", "Delete", "Return"]

    def nav(name):
        i = order.index(name)
        return {"Up": P + "/" + order[i - 1], "Down": P + "/" + order[(i + 1) % len(order)],
                "Left": None, "Right": None}

    items = [
        node("Title", [top(16, 400, 52), text("", 40, PIXEL, auto=(24, 40)), loader("OPTIONS_TITLE")]),
        caption("VolumeLabel", "OPTIONS_SOUND_VOLUME", 78),
        slider(P + "/Volume", 110, nav("Volume")),
        caption("LoopVolumeLabel", "OPTIONS_LOOP_SOUND_VOLUME", 142),
        slider(P + "/LoopVolume", 174, nav("LoopVolume")),
        check_box(P + "/ZenMode", "OPTIONS_GAME_MODES_ZEN_MODE", 214, nav=nav("ZenMode")),
        check_box(P + "/ReduceFlashes", "OPTIONS_ACCESSIBILITY_REDUCE_FLASHES", 266, nav=nav("ReduceFlashes")),
        node("LanguageLabel", [top(324, 400, 40), text("", 22, PIXEL, "Left", auto=(18, 22)), loader("OPTIONS_LANGUAGE")]),
        node("Language", [top(322, 220, 44, 90), image("#FFFFFF", 14),
                          button_tints("Button", nav_fields(nav("Language"))),
                          {"type": "ChangeLangButton", "fields": {"btn": ref(P + "/Language", "Button"),
                                                                  "buttonImg": ref(P + "/Language", "Image")}}],
             [node("Label", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-44, -6)), text("", 24, PIXEL, auto=(18, 24)),
                             loader("MMENU_CURRENT_LANG")]),
              node("Prev", [rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (20, 30)), text("<", 24)]),
              node("Next", [rect((1, 0.5), (1, 0.5), (1, 0.5), (-6, 0), (20, 30)), text(">", 24)])]),
        button(P + "/Delete", "OPTIONS_DATA_DELETE_ALL_PROGRESS", 388, nav=nav("Delete")),
        button(P + "/Return", "OPTIONS_RETURN", 452, nav=nav("Return")),
    ]
    popup = node("Popup", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (480, 230)), image("#1B1F3BF8", 22, 3), group(0)], [
        node("Title", [top(22, 440, 60), text("", 28, NOTO, auto=(18, 28)), loader("OPTIONS_DATA_DELETE_POPUP_TITLE")]),
        button(Q + "/Yes", "OPTIONS_DATA_DELETE_POPUP_YES", 96, 420, nav={"Up": Q + "/Cancel", "Down": Q + "/Cancel"}, size=24),
        button(Q + "/Cancel", "OPTIONS_DATA_DELETE_POPUP_CANCEL", 160, 420, nav={"Up": Q + "/Yes", "Down": Q + "/Yes"},
               size=24),
    ])
    overlay = node("Overlay", [fill(), group(0)], [
        node("Dim", [fill(), {"type": "Image", "fields": {"color": "#0B0D1EB3", "raycastTarget": True}}]),
        node("Panel", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (480, 520)), image(PANEL, 28)], items),
        popup,
    ])
    opener = node("OptionsBtn", [rect((1, 1), (1, 1), (1, 1), (-24, -20), (190, 52)), image("#2E3A6ECC", 16),
                                 button_tints("Button", {"onClick": [ref(R, "OptionsMenuMainMenu") | {"method": "ShowMenu"}],
                                                         **nav_fields(CORNER_NAV["OptionsBtn"])})],
                  [label("Label", "MMENU_OPTIONS", 26, (16, 6), auto=(18, 26))])
    menu = node("OptionsMenu", [fill(), {"type": "OptionsMenuMainMenu", "fields": {
        "volumeSlider": ref(P + "/Volume", "Slider"),
        "loopVolumeSlider": ref(P + "/LoopVolume", "Slider"),
        "zenModeCheckbox": ref(P + "/ZenMode", "CheckBox"),
        "reduceFlashesCheckbox": ref(P + "/ReduceFlashes", "CheckBox"),
        "returnBtn": ref(P + "/Return", "Button"),
        "canvasGroup": ref(O, "CanvasGroup"),
        "deleteAllProgress_firstBtn": ref(P + "/Delete", "Button"),
        "confirmProgressDeletionPopupRect": ref(Q, "RectTransform"),
        "confirmProgressDeletionPopupCG": ref(Q, "CanvasGroup"),
        "deleteAllProgress_confirmBtn": ref(Q + "/Yes", "Button"),
        "deleteAllProgress_cancelBtn": ref(Q + "/Cancel", "Button"),
        "firstSelectedOnOpen": ref(P + "/Volume"),
        "firstSelectedOnClose": ref(R + "/OptionsBtn")}}], [opener, overlay])
    return [menu]


# ------------------------------------------------------------------------------ credits

def credit_screen():
    R = "MainMenuPanels/CreditScreen"
    S = R + "/Slide"
    W = S + "/Window"
    pages = ["Site", "Store", "Social", "Close"]

    def nav(name):
        i = pages.index(name)
        return {"Up": W + "/" + pages[i - 1], "Down": W + "/" + pages[(i + 1) % len(pages)]}

    window = node("Window", [rect((0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (520, 560)), image(PANEL, 28)], [
        node("Title", [top(18, 460, 56), text("", 40, PIXEL, auto=(24, 40)), loader("MMENU_CREDITS")]),
        node("Heart", [top(82, 40, 40), image("#FF5D73", 20, 0, False)]),
        node("Body", [top(132, 460, 110), text("", 24, NOTO, auto=(18, 24)), loader("CREDITS_BODY")]),
        button(W + "/Site", "CREDITS_SITE", 260, 400, nav=nav("Site")),
        button(W + "/Store", "CREDITS_STORE", 322, 400, nav=nav("Store")),
        button(W + "/Social", "CREDITS_SOCIAL", 384, 400, nav=nav("Social")),
        button(W + "/Close", "OPTIONS_RETURN", 470, 400, nav=nav("Close")),
    ])
    # The window's slide: anchored (0, 0) shows it, (-1000, 0) puts it off the left edge.
    slide = node("Slide", [rect((0, 0), (1, 1), (0.5, 0.5), (-1000, 0), (0, 0))], [window])
    left = node("LeftWindow", [rect((0, 0.5), (0, 0.5), (0, 0.5), (6000, 0), (40, 40)), image(ACCENT, 20, 0, False)])
    # Hiding the button (the remote switch off) hides its whole face, so the face is a child.
    B = R + "/CreditsBtn"
    opener = node("CreditsBtn", [rect((1, 1), (1, 1), (1, 1), (-226, -20), (190, 52)),
                                 button_tints("Button", {"targetGraphic": ref(B + "/Face", "Image"),
                                                         **nav_fields(CORNER_NAV["CreditsBtn"])}),
                                 {"type": "CreditScreenBtn", "fields": {
                                     "heartImg": ref(B + "/Face/Mark", "Image"),
                                     "childEl": ref(B + "/Face"),
                                     "btn": ref(B, "Button"),
                                     "selectedColor": "#FF5D73"}}],
                  [node("Face", [fill(), image("#2E3A6ECC", 16)], [
                      node("Mark", [rect((0, 0.5), (0, 0.5), (0, 0.5), (14, 0), (18, 18)), image(INK, 9, 0, False)]),
                      node("Label", [rect((0, 0), (1, 1), (0.5, 0.5), (14, 0), (-56, -6)), text("", 26, PIXEL, auto=(18, 26)),
                                     loader("MMENU_CREDITS")])])])
    screen = node("CreditScreen", [fill(), {"type": "CreditScreen", "fields": {
        "elementSelectedOnOpenWindow": ref(W + "/Site"),
        "elementSelectedOnCloseWindow": ref(R + "/CreditsBtn"),
        "openBtn": ref(R + "/CreditsBtn", "Button"),
        "closeBtn": ref(W + "/Close", "Button"),
        "siteBtn": ref(W + "/Site", "Button"),
        "steamBtn": ref(W + "/Store", "Button"),
        "twitterBtn": ref(W + "/Social", "Button"),
        "window": ref(S, "RectTransform"),
        "leftWindow": ref(R + "/LeftWindow", "RectTransform")}}], [opener, slide, left])
    return [screen]


# ------------------------------------------------------------------------------ endless

MECHANICS = [("LOOPS", "LEVEL_GEN_MECHANIC_LOOP"), ("MOVING_LOOPS", "LEVEL_GEN_MECHANIC_MOVING_LOOPS"),
             ("PLATFORMS", "LEVEL_GEN_MECHANIC_PLATFORMS"), ("CANNONS", "LEVEL_GEN_MECHANIC_CANNONS"),
             ("SWING", "LEVEL_GEN_MECHANIC_SWING"), ("TELEPORT", "LEVEL_GEN_MECHANIC_TELEPORT")]


def endless_settings(P, first_y, nav_top, nav_bottom, columns=2, width=460):
    """Map size caption and slider, then the mechanics' boxes in two columns (rows of 60)."""
    boxes = [P + "/" + m for m, _ in MECHANICS]
    items = [
        node("MapSizeLabel", [top(first_y, width, 32), text("", 24, PIXEL, auto=(18, 24)),
                              loader("MENU_ENDL_MODE_MAP_SIZE", autoupdate=False)]),
        slider(P + "/MapSize", first_y + 36, {"Up": nav_top, "Down": boxes[0], "Left": None, "Right": None}, width),
    ]
    box_w = (width - 8 * (columns - 1)) // columns
    row_h = 60 if columns == 2 else 50
    for i, (mec, sid) in enumerate(MECHANICS):
        row, col = divmod(i, columns)
        nav = {"Up": boxes[i - columns] if row > 0 else P + "/MapSize",
               "Down": boxes[i + columns] if i + columns < len(boxes) else nav_bottom,
               "Left": boxes[i - 1] if col == 1 else None, "Right": boxes[i + 1] if columns == 2 and col == 0 else None}
        x = (-width // 2 + box_w // 2) + (box_w + 8) * col
        items.append(check_box(P + "/" + mec, sid, first_y + 76 + row_h * row, box_w, x, nav,
                               ({"type": "UpdateInifinityModeMecTypeStateByCheckbox", "fields": {"mecType": mec}},),
                               h=row_h - 4))
    return items


def infinity_menu():
    R = "MainMenuPanels/InfinityModeMenu"
    S = R + "/Slide"
    P = S + "/Panel"
    items = [node("Title", [top(16, 400, 48), text("", 34, PIXEL, auto=(20, 34)), loader("MENU_ENDL_MODE_TITLE")])]
    items += endless_settings(P, 70, P + "/Return", P + "/Seed")
    items += [
        node("Seed", [top(340, 250, 44, -115), image("#1B1F3BF0", 12),
                      {"type": "InputField", "fields": {"characterLimit": 11, "textComponent": ref(P + "/Seed/Text", "Text"),
                                                        "selectOnUp": ref(P + "/SWING", "Selectable"),
                                                        "selectOnDown": ref(P + "/Generate", "Selectable"),
                                                        "selectOnRight": ref(P + "/NewSeed", "Selectable"),
                                                        "normalColor": "#FFFFFF", "highlightedColor": "#DDE6FF",
                                                        "pressedColor": "#A9B4E0", "selectedColor": GOLD}},
                      {"type": "SeedInputUI", "fields": {"inputField": ref(P + "/Seed", "InputField"),
                                                         "regenSeedBtn": ref(P + "/NewSeed", "Button")}}],
             [node("Text", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-20, -6)), text("0", 24, PIXEL, "Left")])]),
        button(P + "/NewSeed", "MENU_ENDL_MODE_RANDOM_SEED", 340, 220, 44, x=130, size=22,
               nav={"Up": P + "/TELEPORT", "Down": P + "/Generate", "Left": P + "/Seed"}),
        button(P + "/Generate", "MENU_ENDL_MODE_GENERATE_LEVEL", 404, 460, nav={"Up": P + "/Seed", "Down": P + "/Return"}),
        button(P + "/Return", "OPTIONS_RETURN", 466, 460, nav={"Up": P + "/Generate", "Down": P + "/MapSize"},
               calls=[(R, "InfinityModeMenuMain", "OnOpenMenuClick")]),
    ]
    panel = node("Panel", [rect((1, 0.5), (1, 0.5), (1, 0.5), (-24, 0), (520, 540)), image(PANEL, 28)], items)
    # The panel's slide: anchored (0, 0) shows it, (screen width, 0) puts it off the right edge.
    slide = node("Slide", [rect((0, 0), (1, 1), (0.5, 0.5), (1280, 0), (0, 0))], [panel])
    opener = node("EndlessBtn", [rect((0, 0), (0, 0), (0, 0), (24, 20), (240, 52)), image("#2E3A6ECC", 16),
                                 button_tints("Button", nav_fields(CORNER_NAV["EndlessBtn"]))],
                  [label("Label", "MMENU_ENDLESS_MODE", 26, (16, 6), auto=(18, 26))])
    menu = node("InfinityModeMenu", [fill(), {"type": "InfinityModeMenuMain", "fields": {
        "openMenuBtn": ref(R + "/EndlessBtn", "Button"),
        "generateLevelButton": ref(P + "/Generate", "Button"),
        "menuRectT": ref(S, "RectTransform"),
        "mapSizeLabel": ref(P + "/MapSizeLabel", "Text"),
        "mapSizeSlider": ref(P + "/MapSize", "Slider"),
        "firstSelectedOnOpen": ref(P + "/MapSize"),
        "firstSelectedOnClose": ref(R + "/EndlessBtn")}}], [opener, slide])
    return [menu]


def infinity_menu_in_game():
    R = "InfinityModeMenuInGame"
    P = R + "/Panel/Background/Column"
    items = [node("Title", [top(16, 300, 48), text("", 34, PIXEL, auto=(20, 34)), loader("G_MENU_ENDLESS_TITLE")])]
    items += endless_settings(P, 70, P + "/Generate", P + "/Generate", columns=1, width=300)
    items += [
        node("SeedLabel", [top(450, 300, 34), text("", 24, PIXEL), {"type": "SeedDisplay"}]),
        button(P + "/Generate", "G_MENU_GEN_LEVEL", 492, 300, nav={"Up": P + "/TELEPORT", "Down": P + "/MapSize"}),
    ]
    # Beside the pause menu's column (which moves right in endless mode), on the left.
    panel = node("Panel", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 1440), (0, 0))], [
        node("Background", [rect((0, 0.5), (0, 0.5), (0, 0.5), (40, 0), (340, 560)), image(PANEL, 28)],
             [node("Column", [fill()], items)])])
    menu = node(R, canvas(101) + [{"type": "InfinityModeMenuInGame", "fields": {
        "rect": ref(R + "/Panel", "RectTransform"),
        "backgroundInside": ref(R + "/Panel/Background"),
        "mapSizeLabel": ref(P + "/MapSizeLabel", "Text"),
        "mapSizeSlider": ref(P + "/MapSize", "Slider"),
        "generateMapBtn": ref(P + "/Generate", "Button")}}], [panel])
    return [menu]


def how_to_use():
    R = "MainMenuPanels/HowToUse"
    hint = node("Panel", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -20), (620, 48)), image("#2E3A6ECC", 16)],
                [node("Text", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-24, -6)), text("", 22, NOTO, auto=(18, 22)),
                               loader("MMENU_HOW_TO_USE")])])
    return [node("HowToUse", [fill(), {"type": "HowToUseMenu1", "fields": {"panel": ref(R + "/Panel")}}], [hint])]


def main_menu_panels():
    """The main menu's corner panels in one template, so that their buttons can lead to each
    other; later children draw above earlier ones (the options overlay on top)."""
    children = how_to_use() + infinity_menu() + credit_screen() + options_menu()
    return [node("MainMenuPanels", canvas(60), children)]


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..", "content", "prefabs", "UI")
    for old in ("OptionsMenu.json", "CreditScreen.json", "InfinityModeMenu.json", "HowToUse.json"):
        if os.path.exists(os.path.join(root, old)):
            os.remove(os.path.join(root, old))
    write(os.path.join(root, "MainMenuPanels.json"), "MainMenuPanels", main_menu_panels())
    write(os.path.join(root, "InfinityModeMenuInGame.json"), "InfinityModeMenuInGame", infinity_menu_in_game())


if __name__ == "__main__":
    main()
