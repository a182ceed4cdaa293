"""The chapter-2 ending scene "final2": a road to town along x with a police
car waiting, and the river beside it (south, a navigable water surface).
After the bridge the hero walks down the road while the camera swings over
to the police car (game2WalkFinish); after the canoe route the canoe drifts
downriver under a camera that looks back and then ahead (Game2Canoe). Each
removes itself when it is not its route; the finish panels, the music fade
and the buttons are Game2FinishPromo's.
"""
from farm import FM, visual, box, navstatic
from kit import W, inst, mat

ROAD_Z = 0.0
WATER_TOP = -0.5
RIVER_Z = -20.0


def canvas():
    full = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}

    def rect(y, w, h):
        return {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                "anchoredPosition": [0, y], "sizeDelta": [w, h]}

    def label(name, text, size, color="#ffffff"):
        return {"name": name, "components": [dict(full), {"type": "Text", "text": text, "fontSize": size,
                                                          "alignment": "MiddleCenter", "color": color,
                                                          "raycastTarget": False}]}

    def button(name, y, method, text_name, text):
        return {"name": name, "components": [rect(y, 520, 120), {"type": "Image", "sprite": "rounded", "color": "#000000b0"},
                                             {"type": "Button", "onClick": [{"target": "Canvas", "component": "Game2FinishPromo",
                                                                             "method": method}]}],
                "children": [label(text_name, text, 56)]}

    panel1 = {"name": "Panel1", "components": [dict(full)], "children": [
        {"name": "FinishText", "components": [rect(300, 1200, 200), {"type": "Text", "text": "WIN!", "fontSize": 140,
                                                                      "alignment": "MiddleCenter", "color": "#e8c060",
                                                                      "raycastTarget": False}]},
        {"name": "ImageText", "components": [rect(160, 900, 12), {"type": "Image", "sprite": "rounded", "color": "#e8c06080",
                                                                  "raycastTarget": False}]}]}
    panel2 = {"name": "Panel2", "components": [dict(full)], "children": [
        button("ButtonRate", -40, "RateGame", "TextRate", "RATE IT!"),
        button("ButtonMain", -200, "ButtonMainMenu", "TextMain", "MAIN MENU")]}
    return {"name": "Canvas", "components": [
        {"type": "Canvas", "sortingOrder": 0, "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
        dict(full), {"type": "Game2FinishPromo", "Panel1": "Panel1", "Panel2": "Panel2"}],
        "children": [panel1, panel2]}


def scenery():
    s = [box("Fields", W(50, -0.5, 20), [200, 1, 56], "grass"),
         box("Road", W(50, -0.49, ROAD_Z), [200, 1, 6], mat("#2a2a2c", "concrete", (0.3, 0.3))),
         box("BankNorth", W(50, -0.5, -10.5), [200, 1, 9], "grassDark"),
         visual("RoadLine", W(50, 0.02, ROAD_Z), [200, 0.01, 0.12], mat("#9a9a80", emission="#101008")),
         navstatic(box("Water", W(50, WATER_TOP - 0.5, RIVER_Z), [200, 1, 18], "water")),
         visual("Ripples", W(50, WATER_TOP + 0.02, RIVER_Z), [200, 0.02, 18], "ripples"),
         box("BankSouth", W(50, -0.5, -33), [200, 1, 8], "grassDark")]
    for i in range(14):
        x = -20 + i * 11
        s.append(inst("House/Tree" if i % 3 else "House/DeadTree", "TreeN%d" % i, W(x, 0, 9 + (i % 2) * 2), [0, 37 * i, 0]))
        s.append(inst("House/Tree", "TreeS%d" % i, W(x + 4, 0, -35 - (i % 2) * 2), [0, 53 * i, 0]))
    for i in range(12):
        s.append(inst("House/Fence", "Fence%d" % i, W(-10 + 3 * i, 0, 4.2)))
    # the town ahead: lit windows far down the road
    for i in range(6):
        s.append(visual("TownHouse%d" % i, W(110 + 9 * i, 3, 12 + (i % 2) * 8), [7, 6, 6], mat("#1c1a1c", "plaster")))
        s.append(visual("TownWindow%d" % i, W(106.4 + 9 * i, 3.2, 12 + (i % 2) * 8), [0.05, 1.2, 1.4], FM["windowLit"]))
    s.append({"name": "Moonlight", "position": W(0, 30, 0), "rotation": [38, 35, 0],
              "components": [{"type": "Light", "lightType": "directional", "color": "#8fa5d4", "intensity": 0.6}]})
    for i, x in enumerate([10, 40, 70, 100]):
        s.append({"name": "RoadLamp%d" % i, "position": W(x, 4, 3.6), "components": [
            {"type": "Light", "lightType": "point", "color": "#ffb060", "intensity": 1.0, "range": 10}]})
        s.append(visual("RoadLampPost%d" % i, W(x, 2, 3.8), [0.12, 4, 0.12], "metalDark"))
    for i, x in enumerate([6, 30, 54, 78]):  # lanterns on the river bank, their light on the water
        s.append({"name": "BankLamp%d" % i, "position": W(x, 2.2, -12.5), "components": [
            {"type": "Light", "lightType": "point", "color": "#ffb060", "intensity": 1.1, "range": 11}]})
        s.append(visual("BankLampGlass%d" % i, W(x, 2.2, -12.5), [0.18, 0.26, 0.18], "bulb", mesh="sphere"))
        s.append(visual("BankLampPost%d" % i, W(x, 1.1, -12.5), [0.1, 2.2, 0.1], "woodDark"))
    return s


def endings():
    e = []
    # the walk-away: the hero walks down the road; the camera looks far ahead, then swings to the police car
    e.append({"name": "HeroWalk", "position": W(0, 0, ROAD_Z - 0.8), "rotation": [0, 90, 0], "components": [
        {"type": "NavMeshAgent", "speed": 1.3, "acceleration": 4, "angularSpeed": 180, "radius": 0.3, "height": 1.8,
         "stoppingDistance": 0.5},
        {"type": "game2WalkFinish"}, {"type": "RotateCharacter"}],
        "children": [{"prefab": "Farm/Hero", "name": "HeroModel"}]})
    e.append({"name": "SphereWalk", "position": W(40, 0, ROAD_Z - 0.8)})
    e.append(inst("Farm/CopCar", "CopCar", W(46, 0, 3.2), [0, -90, 0]))
    e.append({"name": "CameraLookWalk", "position": W(106, -1, 3.2)})
    e.append({"name": "CameraWalk", "position": W(-7, 1.7, 5.5), "components": [
        {"type": "Camera", "fieldOfView": 55, "depth": 1}]})
    # the canoe: it drifts downriver, the camera rides behind the hero looking back at the farm, then ahead
    e.append({"name": "CanoeEnd", "position": W(0, WATER_TOP, RIVER_Z), "rotation": [0, 90, 0], "components": [
        {"type": "NavMeshAgent", "speed": 2.0, "acceleration": 2, "angularSpeed": 60, "radius": 0.5, "height": 1.0,
         "stoppingDistance": 1.0},
        {"type": "Game2Canoe"}],
        "children": [{"prefab": "Farm/CanoeHull", "name": "CanoeHull"},
                     {"prefab": "Farm/Hero", "name": "HeroSeated", "position": [0, -0.45, -0.4], "scale": [1, 0.85, 1]},
                     {"name": "CameraCanoe", "position": [0.9, 1.5, -4.2], "components": [
                         {"type": "Camera", "fieldOfView": 58, "depth": 2}]}]})
    e.append({"name": "SphereCanoe", "position": W(90, WATER_TOP, RIVER_Z)})
    e.append({"name": "CameraLookCanoe", "position": W(100, -1, RIVER_Z)})
    # a taxi drives past on the road
    e.append({"name": "Taxi", "position": W(-70, 0, 1.4), "rotation": [0, 90, 0],
              "components": [{"type": "game2FinishTaxi", "Speed": 9.0}],
              "children": [visual("TaxiBody", [0, 0.65, 0], [1.8, 0.7, 4.3], mat("#b08a20", "metal", specular=0.5)),
                           visual("TaxiCabin", [0, 1.2, -0.2], [1.6, 0.5, 2.0], mat("#0a0f16", specular=0.9)),
                           {"name": "TaxiLights", "position": [0, 0.7, 2.3],
                            "components": [{"type": "Light", "lightType": "spot", "color": "#fff0d0", "intensity": 1.4,
                                            "range": 18, "spotAngle": 60}]}]})
    # the music: both tracks fade while the first panel shows
    e.append({"name": "Finish1", "components": [
        {"type": "AudioSource", "clip": "endingMusic", "loop": True, "music": True, "playOnAwake": True, "volume": 0.7}]})
    e.append({"name": "Finish2", "components": [
        {"type": "AudioSource", "clip": "houseAmbience", "loop": True, "playOnAwake": True, "spatial": False,
         "volume": 0.4}]})
    return e


def build():
    objects = [{"prefab": "text", "name": "text"},
               {"name": "SceneSettings", "components": [
                   {"type": "RenderSettings", "exposure": 3.0, "ambientColor": "#26304a", "fogColor": "#0e1320", "fogDensity": 0.02,
                    "brightness": 1.3}]}]
    objects += scenery() + endings() + [canvas()]
    return objects
