"""Chapter 2's gameplay placement on the farmstead (tools/level/farm.py): the
level scripts, the player and the opening flight, Grandpa, his dog and
Ridora, doors and locks, the puzzle props and tools, the places the level
start scatters items over, hiding places and trigger zones. The route
through them is docs/chapter2-route.md.
"""
from farm import (BARN, BARN_DOOR, BOATHOUSE, BOATHOUSE_DOOR, BRIDGE_Z, BANK_Y, FM, GORGE_E, GORGE_W, BANK_E, HEDGE_E, HOLE_X0,
                  HOLE_X1, LOFT_X0, LOFT_Y, SMOKEHOUSE_DOOR, WORKSHOP_DOOR, WATER_Y, box, visual)
from gameplay import swing_angle
from kit import W, inst, mat
from zones import wardrobe, zone, WARDROBE_D

SPAWN = W(-35.2, 1.0, -33.6)  # on the 1.6 m lattice the reachability walk strides on in the open
POST = W(-15.0, 0.25, 23.0)          # Grandpa's post on the porch
DOG_START = W(-13.0, 0.0, 20.0)
LADDER_Z = -3.0
# the dog's guard points: in the farmhouse yard, behind the hedge (west of the porch and by
# the smokehouse) from the start; behind the boathouse and the bridgehead once the dark-key door
# is open (or while the player carries the paddle or the board). Its rounds used to cross the
# open yard between the barn and the spawn point: there it saw every way from where a caught
# player is put back to the boathouse, and caught him again on each. Behind the boathouse, not
# at the top of the river path: with the paddle in hand it goes to that point and no other, and
# from the path's top it saw every way down to the canoe
DOG_POS = [W(-22.0, 0.0, 21.0), W(-38.0, 0.0, 26.0), W(20.0, 0.0, 39.0), W(23.0, 0.0, -16.0)]
MEAT_HOME = W(-37.5, 0.8, 36.0)     # in the smokehouse, far from every way the dog goes


def door(prefab, name, hinge, rot, into, width, script="Door", **fields):
    comp = {"type": script, "Angle": swing_angle(rot, into)}
    comp.update(fields)
    return inst(prefab, name, hinge, [0, rot, 0], [width, 1.12, 1.0], components=[comp])


def build():
    g = []
    A = g.append
    # level scripts and scene settings
    A({"name": "GameLoad", "components": [{"type": "GameLoad"}]})
    A({"name": "SaveLoadG", "components": [{"type": "SaveLoadG"}]})
    A({"prefab": "text", "name": "text"})
    A({"name": "SceneSettings", "components": [
        # a moonlit night outdoors: the exposure lifts the lit picture (the tone curve keeps the
        # lamps from burning out); the mist swallows the far side of the yard
        {"type": "RenderSettings", "exposure": 3.0, "ambientColor": "#2a3246", "fogColor": "#0f1524", "fogDensity": 0.03,
         "gamma": 1.0, "brightness": 1.15},
        {"type": "NavigationSettings", "cellSize": 0.2, "agentRadius": 0.45}]})
    A({"name": "Ambience", "components": [
        {"type": "AudioSource", "clip": "houseAmbience", "loop": True, "playOnAwake": True, "spatial": False,
         "volume": 0.35}]})
    A({"prefab": "Sound/SightingStinger", "name": "SightingStinger"})  # spotted: stinger and pulse
    # the HUD; "PanelBlock" lies over it until the opening flight ends
    A({"prefab": "UI/HUD", "name": "Canvas", "children": [
        {"name": "PanelBlock", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
             "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
            {"type": "Image", "color": "#00000000", "raycastTarget": True}],
         "children": [
            {"name": "LetterboxTop", "components": [
                {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                 "anchoredPosition": [0, 0], "sizeDelta": [0, 120]},
                {"type": "Image", "color": "#000000ff", "raycastTarget": False}]},
            {"name": "LetterboxBottom", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                 "anchoredPosition": [0, 0], "sizeDelta": [0, 120]},
                {"type": "Image", "color": "#000000ff", "raycastTarget": False}]}]}]})
    # the player, and the opening flight over the yard towards the barn
    A({"name": "SpawnPoint", "position": SPAWN})
    A({"prefab": "Player/FPSController", "name": "FPSController", "position": SPAWN, "rotation": [0, 40, 0]})
    A({"name": "PromoGame2", "position": W(-42.0, 4.0, -25.0), "components": [
        {"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.1, "depth": 20},
        {"type": "AudioSource", "clip": "houseAmbience", "loop": True, "playOnAwake": True, "spatial": False,
         "volume": 0.6},
        {"type": "PromoGame2"}]})
    A({"name": "PromoSphere", "position": W(27.0, 1.0, -19.0)})  # the bridgehead
    # opponents
    A({"prefab": "Opponents/Ridora", "name": "GrandMA", "position": W(-4.0, 0.0, 10.0), "rotation": [0, 200, 0]})
    A({"name": "PosGrandPA", "position": POST})
    A({"prefab": "Opponents/Grandpa", "name": "GrandPA", "position": POST, "rotation": [0, 180, 0]})
    A({"prefab": "Opponents/Dog", "name": "DogGrandPa", "position": DOG_START, "rotation": [0, 180, 0]})
    for i, p in enumerate(DOG_POS):
        A({"name": "DogPos%d" % i, "position": p})
    # Ridora's fourth point: the porch steps (the others are the campfire and the stumps)
    A(box("Stairs758", W(-15.0, 0.06, 21.2), [2.6, 0.12, 0.7], "woodDark"))
    # doors: the barn's power-locked door, the workshop (red key), the boathouse (dark key),
    # the smokehouse (green key); each opens into its building
    bx0 = BARN[0]
    A(door("Props/DoorGame2", "DoorGame2", W(bx0, 0.0, BARN_DOOR[1]), 90, "+x", BARN_DOOR[1] - BARN_DOOR[0], "DoorGame2",
           Lock=True, typeGO="door"))
    A(door("Props/DoorLocked", "DoorRed", W(WORKSHOP_DOOR[0], 0.0, -24.0), 0, "-z", 1.6, Lock=True, LockNameKey="KeyRed"))
    A(door("Props/DoorLocked", "doorKeyDark", W(BOATHOUSE_DOOR[0], 0.0, 26.0), 0, "+z", 1.6, Lock=True,
           LockNameKey="KeyDark"))
    A(door("Props/DoorLocked", "DoorGreen", W(-34.0, 0.0, SMOKEHOUSE_DOOR[1]), 90, "-x", 1.6, Lock=True,
           LockNameKey="KeyGreen"))
    # the power: the red cable at the foot of the pole; the green lamp by the barn door lights once it is cut
    A(inst("Props/RedCabel", "RedCabel", W(-8.7, 0.0, 5.25)))
    A({"name": "CodeDoorGreen", "position": W(-6.2, 2.85, -1.5), "components": [
        {"type": "MeshRenderer", "mesh": "sphere", "material": FM["lampGreen"]},
        {"type": "Light", "lightType": "point", "color": "#40ff60", "intensity": 0.8, "range": 3}],
        "scale": [0.14, 0.14, 0.14]})
    A(visual("PowerLampRed", W(-6.2, 2.85, -1.8), [0.12, 0.12, 0.12], mat("#ff3020", emission="#a01008"), mesh="sphere"))
    # the hay loft ladder: broken until mended with the hammer and the nails
    A(inst("Farm/LoftLadder", "LadderRepair", W(LOFT_X0, 0.0, LADDER_Z)))
    # tools and props at fixed places
    A(inst("Props/gm_Saw", "gm_Saw", W(0.0, 0.93, 5.4)))
    A(inst("Props/gm_molotok", "gm_molotok", W(1.1, 0.95, 5.35)))
    A(inst("Props/Gvozi", "Gvozi", W(12.6, 0.95, -28.6)))
    A(inst("Props/gm_KeyDark", "gm_KeyDark", W(6.2, LOFT_Y + 0.02, 1.0)))
    A(inst("Props/gm_canoe_paddle", "gm_canoe_paddle", W(22.5, 0.72, 32.6), [0, 90, 0]))
    A(inst("Props/gm_meat", "gm_meat", MEAT_HOME))
    A(inst("Props/gm_tabcode", "gm_tabcode", W(15.6, 1.42, -31.62)))
    A(inst("Props/BankaEnergy", "BankaEnergy1", W(15.66, 0.97, -31.62)))
    A(inst("Props/BankaEnergy", "BankaEnergy2", W(7.2, LOFT_Y + 0.02, -2.0)))
    A(inst("Props/BankaEnergy", "BankaEnergy3", W(-37.0, 0.8, 35.6)))
    # the nailed board on the cliff-top fence by the bridge, and where it falls once sawn off
    A(inst("Props/Plank", "Plank", W(28.6, 0.95, -14.0), [0, 90, 0]))
    A(inst("Props/gm_wood", "gm_wood", W(27.6, 0.05, -14.0), [0, 90, 0]))
    # the missing planks of the bridge: the board covers them
    A(inst("Props/FloorHole", "BridgeHole", W((HOLE_X0 + HOLE_X1) / 2, 0.02, BRIDGE_Z), [0, 0, 0],
           [(HOLE_X1 - HOLE_X0) / 1.6, 1.0, 2.4 / 0.9]))
    # the canoe on the bank
    A(inst("Farm/Canoe", "canoe", W(34.0, BANK_Y, 28.0), [0, 8, 0]))
    # hint volumes, hiding places and zones
    A(inst("Props/HelpDiraPol", "HelpDiraPol", W(26.0, 1.0, BRIDGE_Z), scale=[2.0, 2.0, 2.4]))
    A(wardrobe("ShkaffWorkshop", W(19.9 - WARDROBE_D / 2 - 0.01, 0, -27.0), -90))
    A(inst("Props/HelpShkaff", "HelpShkaff", W(18.2, 1.0, -27.0), scale=[1.5, 2.0, 2.0]))
    A(wardrobe("ShkaffBoathouse", W(16.1 + WARDROBE_D / 2 + 0.01, 0, 28.2), 90, call_ridora=False))
    # in the barn against its south wall, where the escapes keep coming back to (one way in and
    # out, so a place to wait out the one at the door), and an old one put out by the bushes in
    # the corner where the chapter starts, for one who has just been put back there
    A(wardrobe("ShkaffBarn", W(-3.5, 0, BARN[2] + 0.1 + WARDROBE_D / 2 + 0.01), 0, call_ridora=False))
    A(wardrobe("ShkaffYard", W(-40.0, 0, -30.2 - WARDROBE_D / 2 - 0.01), 180, call_ridora=False))
    A(zone("HelpSafeZona", "HelpSafeZona", W(5.4, LOFT_Y + 1.0, -2.5), [3.0, 2.0, 2.5]))
    # the bridge: falling through the gap or into the river puts the player back at the start
    A(zone("BridgeFall", "game2MostDeathTtrigger", W((GORGE_W + GORGE_E) / 2, -3.5, BRIDGE_Z), [GORGE_E - GORGE_W + 2, 4, 8]))
    A(zone("RiverFallS", "game2MostDeathTtrigger", W((GORGE_W + GORGE_E) / 2, WATER_Y - 3.5, -23), [GORGE_E - GORGE_W, 6, 46]))
    A(zone("RiverFallN", "game2MostDeathTtrigger", W((BANK_E + GORGE_E) / 2, WATER_Y - 3.5, 23), [GORGE_E - BANK_E, 6, 46]))
    A(zone("DogMost", "DogMost", W(27.5, 1.0, BRIDGE_Z), [2.0, 2.0, 3.0]))
    A(zone("FinishMost", "Game2FinishMost", W(53.0, 1.5, BRIDGE_Z), [3.0, 3.0, 6.0]))
    # Grandpa is called when the player comes up to the foot of his porch steps, or by the
    # boathouse camera. Not at the barn door, which both escapes go through: called there, he
    # and the dog trailing him came into the barn, which has no other way out.
    A(zone("game2PaTrigger2", "game2PaTrigger2", W(-15.0, 1.5, 18.5), [8.0, 3.0, 3.0]))
    # The strip that sends the dog out on its rounds lies across the way from the farmhouse
    # yard to the boathouse, west of its door: Grandpa, and the dog trailing him, cross it when
    # the camera calls him. Ridora's rounds never come this way (her points are all south and
    # west, and her way to the porch turns into the farmhouse yard before it), so the dog stays
    # at the porch until then, or until she chases the player there
    A(zone("game2PaTrigger", "game2PaTrigger", W(BOATHOUSE[0] - 1.5, 1.0, 26.0), [3.0, 2.0, 8.0]))
    # the boathouse camera watches its door and the ground in front of it (x 17.5..22.5, z 20.5..24.5):
    # one coming along the wall from the west, by the crate, stays out of its view
    A(zone("Zone2", "Zone2", W(20.0, 1.5, 22.5), [5.0, 3.0, 4.0]))
    A(box("BoathouseCamera", W(23.6, 2.7, 25.8), [0.18, 0.16, 0.34], "metal", rot=[15, 200, 0]))
    A(visual("BoathouseCameraLed", W(23.55, 2.75, 25.62), [0.04, 0.04, 0.04], mat("#ff2020", emission="#ff1010")))
    # items scattered by the level start: three places for each
    spawns = {
        "Kusachki": [W(-6.5, 0.72, 14.5), W(-19.5, 1.27, -11.8), W(25.0, 0.46, -24.0)],  # yard crate, woodpile, bridge bench
        "RedKey": [W(-22.2, 0.4, -7.6), W(-32.0, 0.52, 10.0), W(-5.1, 0.72, -5.1)],      # fire log, stump, barn crate
        "GreenKey": [W(15.2, 0.72, 25.2), W(-12.0, 0.82, -20.0), W(4.0, 1.02, 12.0)],     # boathouse crate, well, hay
        "SpawnScrewdriver": [W(-28.0, 1.02, -18.0), W(20.8, 0.92, -23.2), W(-5.2, 0.92, 5.2)],
        "SpawnWheel": [W(10.9, 0.4, 17.0), W(0.0, 0.4, -4.6), W(-16.0, 0.4, 37.0)],
    }
    for tag, points in spawns.items():
        for i, p in enumerate(points):
            A({"name": "%s_spawn%d" % (tag, i + 1), "tag": tag, "position": p})
    A(inst("Props/gm_kusachki", "gm_kusachki", spawns["Kusachki"][0]))
    A(inst("Props/gm_KeyRed", "gm_KeyRed", spawns["RedKey"][0]))
    A(inst("Props/gm_KeyGreen", "gm_KeyGreen", spawns["GreenKey"][0]))
    A(inst("Props/gm_screwdriver", "gm_screwdriver", spawns["SpawnScrewdriver"][0]))
    A(inst("Props/gm_wheel1", "gm_wheel1", spawns["SpawnWheel"][0]))
    return g
