#!/usr/bin/env python3
"""Writes the front end's scenes and interface prefabs under content/.

    python3 tools/frontend/make_frontend.py

Layouts use the 1920x1080 reference canvas. Run it after editing and commit
what it writes; the content check verifies the result.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui import rect, stretch, image, text, obj, call, button, canvas  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

DIM = "#000000b8"
PANEL = "#141018ff"


def write(path, doc):
    full = os.path.join(CONTENT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def policy_dialog():
    """The device's policy dialog: the packaged policy page in pages."""
    panel = obj("Panel", [rect(size=(1600, 940)), image(PANEL, "rounded")], [
        obj("Title", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(1500, 70)),
                      text("Privacy policy", 52, best_fit=True)]),
        obj("Body", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -120), size=(1460, 660))]),
        obj("PageText", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 50), size=(300, 60)),
                         text("1 / 1", 34, color="#bbbbbb")]),
        button("Previous", rect((0, 0), pivot=(0, 0), pos=(50, 36), size=(260, 96)), "\u25c0",
               [call("PolicyDialog", "PolicyDialog", "PreviousPage")], key="Left", pad="LeftShoulder"),
        button("Next", rect((1, 0), pivot=(1, 0), pos=(-380, 36), size=(260, 96)), "\u25b6",
               [call("PolicyDialog", "PolicyDialog", "NextPage")], key="Right", pad="RightShoulder"),
        button("Close", rect((1, 0), pivot=(1, 0), pos=(-50, 36), size=(300, 96)), "OK",
               [call("PolicyDialog", "PolicyDialog", "ClosePolicy")], key="Escape", pad="B"),
    ])
    # Its own group: it takes the keys from the screen it opens over (the consent dialog's).
    dialog = canvas("PolicyDialog", 40, [{"type": "PolicyDialog"}, {"type": "NavigationGroup", "firstSelected": "Close"}],
                    [obj("Dim", [stretch(), image(DIM)]), panel])
    write("resources/UI/PolicyDialog.json", {"object": dialog})


RED = "#5a0a0ae6"
DARK = "#1c1418e6"
GOLD = "#d8b25a"


def phrase(key):
    return {"type": "PhraseLabel", "Key": key}


def label(name, placement, s, size=40, color="#ffffff", align="MiddleCenter", key=None, wrap=False):
    comps = [placement, text(s, size, align, color, wrap=wrap, best_fit=not wrap)]
    if key:
        comps.append(phrase(key))
    return obj(name, comps)


def keyed_button(name, placement, phrase_key, calls, **kw):
    """A button whose caption is one of our phrases."""
    b = button(name, placement, phrase_key, calls, **kw)
    b["children"][0]["components"].append(phrase(phrase_key))
    return b


def global_text(field):
    """The caption comes from the message tables (VariblesGlobalText)."""
    return {"type": "GlobalTextLabel", "Field": field}


def common_objects(with_save=True):
    objs = [{"prefab": "text", "name": "text"}]
    if with_save:
        objs.append(obj("SaveLoadG", [{"type": "SaveLoadG"}]))
    return objs


def backdrop():
    return obj("Backdrop", [stretch(), image("#0b0709")], [
        obj("Vignette", [stretch(), image("#00000060", "ring", raycast=False)])])


def column_button(name, y, calls, label_text, label_name=None, key=None, color=DARK, keyed=False, width=620,
                  x=0, pad=None, kb=None):
    place = rect(pos=(x, y), size=(width, 104))
    if keyed:
        return keyed_button(name, place, key, calls, color=color, pad=pad, key=kb)
    return button(name, place, label_text, calls, label_name=label_name, color=color, pad=pad, key=kb)


def modal(name, size, children, components=None):
    """A panel over the whole screen: a dim that takes every press, and the panel itself."""
    return obj(name, [stretch(), image(DIM), {"type": "NavigationGroup"}] + (components or []), [
        obj(name + "Box", [rect(size=size), image(PANEL, "rounded")], children)])


def main_menu():
    ui = "MainUi"
    pictures = [
        # placed a quarter screen right (portraits) and half a screen up (the dog) of where they
        # end up: the menu moves them into place as it starts
        obj("ImageBG_granny", [rect(pos=(-620 + 480, -40), size=(620, 820)), image("#6a1c1c70", "bust", False)]),
        obj("ImageBG_grandpa", [rect(pos=(640 + 480, -40), size=(660, 840)), image("#2c3c5070", "bustCap", False)]),
        obj("GermanDog", [rect(pos=(0, -330 + 540), size=(760, 420)), image("#3a2a1e90", "hound", False)]),
    ]
    calls = lambda m: [call(ui, "StartUiMain", m)]  # noqa: E731
    buttons = [
        button("ButtonStart", rect(pos=(0, 150), size=(620, 120)), "START",
               [call(ui, "StartUiMain", "StartGame"), call(ui, "StartUiMain", "loadscnes1")],
               label_name="TextStart", color=RED, font=56, key="Enter", pad="Start"),
        button("ButtonSetting", rect(pos=(0, 20), size=(620, 104)), "SETTINGS",
               [call("ButtonSetting", "IcoSetup", "ShowSetup")], label_name="TextSetting", color=DARK,
               extra=[{"type": "IcoSetup"}]),
        column_button("ButtonAchievements", -100, calls("ShowAchivments"), None, key="menu.achievements", keyed=True),
        column_button("ButtonLanguage", -220, calls("ShowLanguagePanel"), None, key="menu.language", keyed=True),
        column_button("ButtonCharacters", -340, calls("infoCharacters"), None, key="menu.characters", keyed=True),
        keyed_button("ButtonPrivacy", rect((0, 0), pivot=(0, 0), pos=(40, 40), size=(420, 90)), "menu.privacy",
                     calls("ShowPolicy"), color=DARK, font=36),
        keyed_button("ButtonRate", rect((0, 0), pivot=(0, 0), pos=(480, 40), size=(300, 90)), "menu.rate",
                     calls("RateGame"), color=DARK, font=36),
        keyed_button("ButtonExit", rect((1, 1), pivot=(1, 1), pos=(-40, -40), size=(300, 96)), "menu.quit",
                     calls("ExitApp"), color=DARK, font=40),
    ]
    panel2 = obj("Panel2", [rect(pos=(0, 300), size=(900, 60)), image("#00000000", raycast=False)], [
        label("Panel2Text", stretch(), "Welcome back. The house is waiting.", 34, "#a89a90",
              key="menu.welcomeBack")])
    rows = []
    for n, y in zip(range(1, 5), (150, 50, -50, -150)):
        rows += [obj("Abox%d" % n, [rect((0.5, 0.5), pos=(-420, y), size=(70, 70)), image("#ffffff80", "box", False)]),
                 obj("Acheck%d" % n, [rect((0.5, 0.5), pos=(-420, y), size=(70, 70)), image(GOLD, "check", False)]),
                 label("TextAchive%d" % n, rect(pos=(60, y), size=(760, 80)), "", 40, align="MiddleLeft")]
    achievements = modal("PanelAchievements", (1100, 640), [
        label("AchievementsTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(900, 80)), "ACHIEVEMENTS", 52,
              key="menu.achievements")] + rows + [
        keyed_button("AchievementsClose", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(360, 96)), "menu.back",
                     [call(ui, "StartUiMain", "HideAchivements")], key="Escape", pad="B")],
        [{"type": "PanelAchievements"}])
    languages = [("English", "aEnglish"), ("Русский", "aRussian"), ("Deutsch", "aGerman"),
                 ("Türkçe", "aTurkish"), ("Español", "aSpanish"), ("日本語", "aJapanese")]
    lang_buttons = []
    for i, (name, op) in enumerate(languages):
        x = -250 if i % 2 == 0 else 250
        y = 170 - (i // 2) * 130
        lang_buttons.append(button("Lang" + op[1:], rect(pos=(x, y), size=(440, 104)), name,
                                   [call("PanelLanguage", "ChangeLanguage", op)], color=DARK))
    language = modal("PanelLanguage", (1100, 700), [
        label("LanguageTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(900, 80)), "LANGUAGE", 52,
              key="menu.language")] + lang_buttons + [
        keyed_button("LanguageBack", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(360, 96)), "menu.back",
                     [call("PanelLanguage", "ChangeLanguage", "BackButon")], key="Escape", pad="B")],
        [{"type": "ChangeLanguage"}])
    root = obj(ui, [stretch(), {"type": "StartUiMain"}, {"type": "NavigationGroup", "firstSelected": "ButtonStart"}],
               [label("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(1200, 180)), "RIDORA", 150,
                      "#b3161a"), panel2] + buttons +
               [label("TextVersion", rect((1, 0), pivot=(1, 0), pos=(-40, 30), size=(500, 50)), "ver.", 30,
                      "#8a8a8a", align="LowerRight")])
    scene_canvas = canvas("Canvas", 0, children=[backdrop()] + pictures + [root, achievements, language])
    write("scenes/main.json", {"objects": common_objects() + [scene_canvas]})


def pregame_scene():
    ui = "Pregame"
    modes = [("Ghost", "SelectGhost", "Ghost", -690), ("Classic", "SelectClassic", "Classic", -230),
             ("Hard", "SelectHard", "Heavy", 230), ("Easy", "SelectEasy", "Easy", 690)]
    cards = []
    for name, op, caption, x in modes:
        cards.append(obj(name + "Card", [rect(pos=(x, 120), size=(420, 300)), image(DARK, "rounded"),
                                         {"type": "Button", "onClick": [call(ui, "pregame", op)]}], [
            obj(name, [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -36), size=(130, 130)),
                       image("#ffffff", "check" if name == "Classic" else "box", False)]),
            label("Text" + name, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(380, 90)), caption, 50)]))
    root = obj(ui, [stretch(), {"type": "pregame"}, {"type": "NavigationGroup", "firstSelected": "ClassicCard"},
                    {"type": "SceneBack", "Scene": "main"}], [
        label("TextTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -60), size=(1200, 120)), "Game mode.", 80),
        ] + cards + [
        label("TextDesc", rect(pos=(0, -150), size=(1500, 150)), "Classic game mode.", 44, "#d0c8c0", wrap=True),
        button("ButtonStart", rect(pos=(0, -340), size=(620, 120)), "START", [call(ui, "pregame", "StartGame")],
               label_name="TextStart", color=RED, font=56, pad="Start"),
        keyed_button("ButtonBack", rect((0, 1), pivot=(0, 1), pos=(40, -40), size=(300, 96)), "menu.back",
                     [call(ui, "SceneBack", "GoBack")], key="Escape", pad="B"),
    ])
    write("scenes/pregame.json", {"objects": common_objects(False) + [canvas("Canvas", 0, children=[backdrop(), root])]})


def chapters_scene():
    ui = "Chapters"
    cards = []
    for n, x in ((1, -560), (2, 0), (3, 560)):
        cards.append(obj("Chapter%d" % n, [rect(pos=(x, 20), size=(480, 460)), image(RED if n < 3 else DARK, "rounded"),
                                          {"type": "Button", "onClick": [call(ui, "selectchapter", "Chapter%d" % n)]}], [
            label("Chapter%dText" % n, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -60), size=(420, 110)),
                  "CHAPTER %d" % n, 60, key="menu.chapter%d" % n),
            label("Chapter%dName" % n, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(420, 90)), "", 44, "#d8c8b8",
                  key="menu.chapter%d.name" % n)]))
    root = obj(ui, [stretch(), {"type": "selectchapter"}, {"type": "NavigationGroup", "firstSelected": "Chapter1"},
                    {"type": "SceneBack", "Scene": "pregame"}], [
        label("ChaptersTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -60), size=(1200, 120)), "Choose a chapter", 72,
              key="menu.chapters")] + cards + [
        keyed_button("ButtonBack", rect((0, 1), pivot=(0, 1), pos=(40, -40), size=(300, 96)), "menu.back",
                     [call(ui, "SceneBack", "GoBack")], key="Escape", pad="B")])
    write("scenes/chapters.json", {"objects": common_objects(False) + [canvas("Canvas", 0, children=[backdrop(), root])]})


def game3_scene():
    """Chapter 3 is not written yet: a night road out of the village and the way back."""
    world = [
        obj("SceneSettings", [{"type": "RenderSettings", "ambientColor": "#141a28", "fogColor": "#070a12",
                               "fogDensity": 0.06, "brightness": 1.1}]),
        {"name": "Moonlight", "position": [0, 30, 0], "rotation": [30, 20, 0],
         "components": [{"type": "Light", "lightType": "directional", "color": "#7f95c4", "intensity": 0.35}]},
        {"name": "Road", "position": [0, -0.5, 30], "scale": [6, 1, 90],
         "components": [{"type": "MeshRenderer", "material": {"color": "#3e3024", "texture": "dirt",
                                                               "textureScale": [0.4, 0.4]}}]},
        {"name": "Field", "position": [0, -0.52, 30], "scale": [120, 1, 120],
         "components": [{"type": "MeshRenderer", "material": {"color": "#2c3a24", "texture": "grass",
                                                               "textureScale": [0.3, 0.3]}}]},
        {"name": "Lamp", "position": [4, 3.2, 14],
         "components": [{"type": "Light", "lightType": "point", "color": "#ffb060", "intensity": 1.4, "range": 9},
                        {"type": "LightChange"}]},
        {"name": "Main Camera", "position": [0, 1.6, -4], "rotation": [4, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 60, "depth": 0}]},
    ]
    for i, (x, z) in enumerate(((-6, 8), (7, 12), (-8, 20), (9, 27), (-5, 34), (6, 42), (-9, 50))):
        world.append({"prefab": "House/DeadTree", "name": "Tree%d" % i, "position": [x, 0.0, z],
                      "rotation": [0, (i * 47) % 360, 0]})
    ui = obj("ComingSoon", [stretch(), {"type": "NavigationGroup"}, {"type": "SceneBack", "Scene": "main"}], [
        label("ComingSoonTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -90), size=(1500, 120)),
              "Chapter 3 is coming soon.", 72, key="menu.comingSoon"),
        label("ComingSoonText", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -230), size=(1300, 120)),
              "", 40, "#c8c0b8", key="menu.comingSoon.more", wrap=True),
        button("ButtonBackToMenu", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 80), size=(560, 120)), "MAIN MENU",
               [call("ComingSoon", "SceneBack", "GoBack")], label_name="TextMainMenu", color=RED, key="Escape",
               pad="B"),
    ])
    ui["children"][-1]["children"][0]["components"].append(global_text("Text31"))
    write("scenes/game3.json", {"objects": common_objects() + world + [canvas("Canvas", 0, children=[ui])]})


def loading_screen():
    bar = obj("BarFrame", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 120), size=(1124, 44)), image("#ffffff30", raycast=False)], [
        obj("LoadingBar", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0.5],
                            "offsetMin": [12, 6], "offsetMax": [-1100, -6]},
                           image("#b3161a", raycast=False)])])
    screen = canvas("LoadingScreen", 10, [{"type": "LoadingScreen", "loadingBar": "LoadingBar"}], [
        obj("Background", [stretch(), image("#050304")]),
        # Above the medium rectangle the ads put in the middle of the screen.
        label("LoadingTitle", rect(pos=(0, 330), size=(1200, 180)), "RIDORA", 150, "#3a0a0c"),
        label("LoadingText", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 190), size=(800, 70)), "Loading", 44, "#bbbbbb",
              key="menu.loading"),
        bar])
    write("resources/UI/LoadingScreen.json", {"object": screen})


def welcome_scene():
    w = "Welcome"
    dialog = obj("PrivacyDialog", [stretch(), image(DIM), {"type": "NavigationGroup",
                                                            "firstSelected": "privacy_agree_btn"}], [
        obj("bg", [rect(size=(1300, 720)), image(PANEL, "rounded")], [
            obj("Content", [stretch()], [
                label("ConsentTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(1100, 90)), "Your privacy", 56,
                      key="menu.consent.title"),
                label("ConsentText", rect(pos=(0, 40), size=(1120, 300)), "", 38, "#d8d0c8", key="menu.consent.text",
                      wrap=True),
                keyed_button("privacy_btn", rect((0.5, 0), pivot=(0.5, 0), pos=(-300, 50), size=(520, 110)),
                             "menu.consent.read", [], color=DARK),
                keyed_button("privacy_agree_btn", rect((0.5, 0), pivot=(0.5, 0), pos=(300, 50), size=(520, 110)),
                             "menu.consent.agree", [], color=RED),
            ])])], active=True)
    root = obj(w, [stretch(), {"type": "WelcomeScene", "privacyDialog": "PrivacyDialog"},
                   {"type": "NavigationGroup", "firstSelected": "Continue"}], [
        label("WelcomeTitle", rect(pos=(0, 120), size=(1400, 220)), "RIDORA", 180, "#b3161a"),
        label("Loading", rect(pos=(0, -160), size=(800, 80)), "Loading", 48, "#bbbbbb", key="menu.loading"),
        keyed_button("Continue", rect(pos=(0, -200), size=(620, 124)), "menu.continue",
                     [], color=RED, font=56, key="Enter", pad="A"),
        dialog])
    # The one ad manager of the run: it stays for every later scene.
    ads = obj("AdsManager", [{"type": "AdsManager", "ApplovinKey": ""}])
    objects = common_objects() + [ads, {"prefab": "UI/LoadingScreen", "name": "LoadingScreen"},
                                  canvas("Canvas", 0, children=[backdrop(), root])]
    write("scenes/welcome.json", {"objects": objects})


# Rows of the settings panel after the sensitivity, in two columns. A new
# player setting (game/state/PlayerSettings.cpp) gets its row by adding its
# name here.
SETTING_ROWS = [["brightness", "volume", "music", "effects", "language", "touch", "shadows", "resolution"],
                ["fov", "invert", "fullscreen", "window", "vsync", "ads", "antialiasing", "quality"]]


def stepper_row(name, placement, label_child, value_child, minus_calls, plus_calls, components=None):
    return obj(name, [placement] + (components or []), [
        label_child,
        button(name + "Minus", rect((1, 0.5), pivot=(1, 0.5), pos=(-330, 0), size=(76, 64)), "−", minus_calls,
               color=DARK, font=44),
        value_child,
        button(name + "Plus", rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(76, 64)), "+", plus_calls,
               color=DARK, font=44),
    ])


def setting_row(setting, x, y):
    row = "Row_" + setting
    return stepper_row(row, rect(pos=(x, y), size=(780, 72)),
                       label("RowLabel", rect((0, 0.5), pivot=(0, 0.5), size=(360, 64)), setting, 34,
                             align="MiddleLeft"),
                       label("Value", rect((1, 0.5), pivot=(1, 0.5), pos=(-86, 0), size=(234, 64)), "", 34, GOLD),
                       [call(row, "SettingRow", "Decrease")], [call(row, "SettingRow", "Increase")],
                       [{"type": "SettingRow", "Setting": setting}])


def settings_panel():
    p = "PanelSetup"
    sens = stepper_row("RowSensitivity", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -140), size=(1000, 80)),
                       label("TextTitleSens", rect((0, 0.5), pivot=(0, 0.5), size=(520, 70)), "Sensibility", 40,
                             align="MiddleLeft"),
                       label("TextSensitivity", rect((1, 0.5), pivot=(1, 0.5), pos=(-86, 0), size=(234, 70)), "0.4",
                             40, GOLD),
                       [call(p, "PanelSetup", "SensMinus")], [call(p, "PanelSetup", "SensPlus")])
    rows = []
    for column, names in enumerate(SETTING_ROWS):
        for i, name in enumerate(names):
            rows.append(setting_row(name, -410 + column * 820, 160 - i * 68))
    box = obj("PanelSetupBox", [rect(size=(1720, 1000)), image(PANEL, "rounded")], [
        label("SetupTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(900, 90)), "SETTINGS", 56),
        sens] + rows + [
        button("ButtonMainMenu", rect((0.5, 0), pivot=(0.5, 0), pos=(-250, 36), size=(440, 104)), "MAIN MENU",
               [call(p, "PanelSetup", "ButtonMainMenu")], label_name="MainMenuText", color=RED),
        button("ButtonClose", rect((0.5, 0), pivot=(0.5, 0), pos=(250, 36), size=(440, 104)), "Close",
               [call(p, "PanelSetup", "CloseSetup")], label_name="CloseText", color=DARK, key="Escape", pad="B"),
    ])
    box["children"][0]["components"].append(global_text("Text26"))
    box["children"][-1]["children"][0]["components"].append(global_text("Text32"))
    panel = obj(p, [stretch(), image("#00000090"), {"type": "PanelSetup"},
                    {"type": "NavigationGroup", "firstSelected": "RowSensitivityPlus"}], [box])
    write("resources/UI/PanelSetup.json", {"object": panel})


def policy_scene():
    ui = "Policy"
    op = lambda m: [call(ui, "UI_policy", m)]  # noqa: E731
    box = lambda name, children: obj(name, [rect(size=(1500, 860)), image(PANEL, "rounded"),  # noqa: E731
                                            {"type": "NavigationGroup"}], children)
    title = label("PolicyTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(1300, 90)), "Your privacy", 56,
                  key="menu.consent.title")
    panel1 = box("Panel1", [title,
        label("Panel1Text", rect(pos=(0, 90), size=(1300, 360)), "", 38, "#d8d0c8", key="menu.policy.text", wrap=True),
        keyed_button("ButtonYes", rect((0.5, 0), pivot=(0.5, 0), pos=(-340, 170), size=(440, 110)), "menu.policy.yes",
                     op("btnYes"), color=RED),
        keyed_button("ButtonNo", rect((0.5, 0), pivot=(0.5, 0), pos=(340, 170), size=(440, 110)), "menu.policy.no",
                     op("btnNo"), color=DARK),
        keyed_button("ButtonPartners", rect((0.5, 0), pivot=(0.5, 0), pos=(-340, 40), size=(440, 96)),
                     "menu.policy.partners", op("btnShowParntners"), color=DARK, font=36),
        keyed_button("ButtonWeb", rect((0.5, 0), pivot=(0.5, 0), pos=(340, 40), size=(440, 96)), "menu.policy.web",
                     op("btnPolicyWeb"), color=DARK, font=36)])
    panel2 = box("Panel2", [
        label("PartnersTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(1300, 90)), "AD PARTNERS", 56,
              key="menu.policy.partners"),
        label("PartnersList", rect(pos=(0, 60), size=(1200, 400)), "", 44, "#d8d0c8", key="menu.policy.list", wrap=True),
        keyed_button("ButtonPanel2Back", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 50), size=(440, 104)), "menu.back",
                     op("btnPanel2Back"), color=DARK, key="Escape", pad="B")])
    panel3 = box("Panel3", [title,
        label("Panel3Text", rect(pos=(0, 90), size=(1300, 360)), "", 38, "#d8d0c8", key="menu.policy.after", wrap=True),
        keyed_button("ButtonPanel3Agree", rect((0.5, 0), pivot=(0.5, 0), pos=(-340, 60), size=(440, 110)),
                     "menu.policy.ok", op("btnPanel3Agree"), color=RED),
        keyed_button("ButtonPanel3Back", rect((0.5, 0), pivot=(0.5, 0), pos=(340, 60), size=(440, 110)), "menu.back",
                     op("btnPanel3Back"), color=DARK, key="Escape", pad="B")])
    root = obj(ui, [stretch(), {"type": "UI_policy", "Panel1": "Panel1", "Panel2": "Panel2", "Panel3": "Panel3"}],
               [panel1, panel2, panel3])
    write("scenes/Policy.json", {"objects": common_objects(False) + [canvas("Canvas", 0, children=[backdrop(), root])]})


def pause_menu():
    """The level's pause menu: an always-active holder with the menu panel under it."""
    m = "Pause"
    op = lambda name: [call(m, "PauseMenu", name)]  # noqa: E731
    panel = obj("PausePanel", [stretch(), image("#000000c0"), {"type": "NavigationGroup",
                                                                "firstSelected": "ButtonResume"}], [
        obj("PauseBox", [rect(size=(760, 780)), image(PANEL, "rounded")], [
            label("PauseTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(680, 100)), "PAUSED", 64,
                  key="menu.paused"),
            keyed_button("ButtonResume", rect(pos=(0, 150), size=(560, 110)), "menu.resume", op("Resume"), color=RED,
                         key="Escape", pad="B"),
            button("ButtonSettings", rect(pos=(0, 20), size=(560, 110)), "SETTINGS", op("Settings"),
                   label_name="PauseSettingsText", color=DARK),
            button("ButtonPauseMainMenu", rect(pos=(0, -110), size=(560, 110)), "MAIN MENU", op("MainMenu"),
                   label_name="PauseMainMenuText", color=DARK),
            keyed_button("ButtonQuit", rect(pos=(0, -240), size=(560, 110)), "menu.quit", op("Quit"), color=DARK),
        ])], active=False)
    box = panel["children"][0]["children"]
    box[2]["children"][0]["components"].append(global_text("Text26"))
    box[3]["children"][0]["components"].append(global_text("Text31"))
    return obj(m, [stretch(), {"type": "PauseMenu", "Panel": "PausePanel"}], [panel])


def objective_line():
    return obj("Objective", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 230), size=(1200, 90)),
                             text("", 54, color="#f0e6d0", best_fit=True), {"type": "ObjectiveLine"}])


def patch_hud():
    """The level HUD (UI/HUD) gets the pause menu, the objective line and the
    touch-only joystick; the cog keeps P (the gamepad's Start pauses)."""
    path = os.path.join(CONTENT, "resources/UI/HUD.json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    children = [c for c in doc["object"]["children"] if c.get("name") not in ("Pause", "Objective")]
    for c in children:
        comps = c.setdefault("components", [])
        if c.get("name") == "Fixed Joystick" and not any(k.get("type") == "TouchOnly" for k in comps):
            comps.append({"type": "TouchOnly"})
        if c.get("name") == "IcoSetup":
            if not any(k.get("type") == "IcoSetup" for k in comps):
                comps.append({"type": "IcoSetup"})
            for k in comps:
                if k.get("type") == "KeyBinding":
                    k.pop("gamepadButton", None)
    children.insert(len(children), objective_line())
    children.append(pause_menu())
    doc["object"]["children"] = children
    write("resources/UI/HUD.json", doc)


def main():
    patch_hud()
    policy_scene()
    settings_panel()
    policy_dialog()
    loading_screen()
    main_menu()
    pregame_scene()
    chapters_scene()
    game3_scene()
    welcome_scene()


if __name__ == "__main__":
    main()
