"""Chapter 1's gameplay placement in the house: the level scripts, the player
and the opponents, doors and locks, puzzle props and tools, the places the
level start scatters items over, and the wall texts. Hiding places and
trigger zones are in tools/level/zones.py; the route through them is
docs/chapter1-route.md.
"""
import math

from kit import H, W, inst, part

# the night mist, and the sky as the mist shows on screen (the output brightness of 1.15 applied)
FOG = "#111726"
SKY = "#141a2c"

# Wall texts: where each Pictures label sits (about 1 cm off its wall), the way the wall
# faces (degrees about y: the reader looks the opposite way), the line height in metres,
# the letters' colour and what they are written on. Lines of 11-12 cm read from 2 m away.
BLOOD, INK, PAINT = "#d0361f", "#21160f", "#ddd2b8"
WALL_TEXTS = [
    (H(4.33, 1.9, 2.95), -90, 0.11, BLOOD, None),     # 1 quotation, bedroom, right of the wardrobe
    (H(7.08, 2.25, 6.9), 90, 0.11, BLOOD, None),      # 2 quotation, entrance hall, over the photo's height
    (W(-86.93, 1.75, -78.5), 90, 0.12, PAINT, "board"),  # 3 "Workbench", over the bench in the shed
    (H(4.93, 4.5, 3.7), -90, 0.11, INK, "paper"),     # 4 "Went fishing", storeroom, beside the shelf
    (H(14.88, 1.8, 7.0), -90, 0.14, PAINT, "board"),  # 5 the village sign, kitchen
    (H(7.4, 7.2, 4.2), -90, 0.11, BLOOD, None),       # 6 scrawl in the loft
    (H(0.15, -1.5, 3.0), 90, 0.085, PAINT, None),    # 7 caption under the cellar photo
]
BACKINGS = {"board": ("#3a2618", "wood"), "paper": ("#cdc2a4", "paper")}


def wall_text(n, pos, rot, size, colour, backing):
    """A Pictures label facing into the room; a sign or a note carries its board or paper
    (sized to the text) between the letters and the wall."""
    label = {"name": "Pictures%d" % n, "position": pos, "rotation": [0, rot + 180, 0], "components": [
        {"type": "TextMesh", "text": "", "size": size, "color": colour}, {"type": "Pictures", "Number": n}]}
    if backing:
        # the letters stand 2.5 cm off the wall, the board or paper behind them
        f = (math.sin(math.radians(rot + 180)), math.cos(math.radians(rot + 180)))
        label["position"] = [round(pos[0] - f[0] * 0.025, 3), pos[1], round(pos[2] - f[1] * 0.025, 3)]
        colour_back, texture = BACKINGS[backing]
        width, height = (1.25, 0.3) if n == 3 else (0.62, 0.36) if n == 4 else (1.5, 0.46)
        m = {"color": colour_back}
        if texture == "wood":
            m.update({"texture": "wood", "textureScale": [1, 1]})
        label["children"] = [{"name": "Backing", "position": [0, 0, 0.016], "scale": [width, height, 0.012],
                              "components": [{"type": "MeshRenderer", "material": m}]}]
    return label


def swing_angle(rot, into):
    """Opening angle that turns a leaf lying along local +x (object turned `rot` about y)
    to point `into` ("-z", "+z", "-x" or "+x"). Turning by a about y takes +x to
    (cos a, 0, -sin a)."""
    for angle in (90, -90):
        a = math.radians(rot + angle)
        d = (round(math.cos(a)), round(-math.sin(a)))
        if {"+x": (1, 0), "-x": (-1, 0), "+z": (0, 1), "-z": (0, -1)}[into] == d:
            return angle
    raise ValueError("a door turned %d cannot open towards %s" % (rot, into))


def build():
    """The game's own objects: player, opponents, level scripts, puzzle props."""
    g = []
    A = g.append
    # level scripts and scene settings
    A({"name": "GameLoad", "components": [{"type": "GameLoad"}]})
    A({"name": "SaveLoadG", "components": [{"type": "SaveLoadG"}]})
    A({"prefab": "text", "name": "text"})
    A({"name": "SceneSettings", "components": [
        # a night house: a cold ambient in which walls and furniture keep their shapes, and a
        # night mist that swallows the far side of the yard rather than painting it black; the
        # exposure lifts the lit picture, whose walls now stop the moon and the lamps
        {"type": "RenderSettings", "exposure": 3.5, "ambientColor": "#363e52", "fogColor": FOG, "fogDensity": 0.038,
         "gamma": 1.0, "brightness": 1.15},
        # fine cells: the 1.1 m stairs keep a walkable strip between the wall and their open side
        {"type": "NavigationSettings", "cellSize": 0.1, "agentRadius": 0.35}]})
    A({"prefab": "UI/HUD", "name": "Canvas"})
    # the player and where the level starts
    spawn = H(2.6, 1.0, 2.4)
    A({"name": "SpawnPoint", "position": spawn})
    # the night sky behind everything is the mist's own colour (as the fog leaves it on screen),
    # so the yard fades into it instead of ending in black
    sky = {"components": [{"type": "Camera", "backgroundColor": SKY}]}
    A({"prefab": "Player/FPSController", "name": "FPSController", "position": spawn, "rotation": [0, -135, 0],
       "overrides": {"FirstPersonCharacter": sky, "FirstPersonCharacter/CameraFPS": sky}})
    # The opening lasts as long as this unseen walker takes from the bedroom's south-east
    # corner to the bench: about 14 s, so the curtain slides for a while and the chapter
    # title (shown 10 s in at the latest) stays a few seconds before both go.
    A({"name": "PromoStart", "position": H(4.0, 0.0, 0.6), "components": [
        {"type": "NavMeshAgent", "speed": 0.14, "acceleration": 2.0, "radius": 0.3, "height": 1.6,
         "stoppingDistance": 0.3, "obstacleAvoidance": False},
        {"type": "PromoStart"}]})
    A(inst("House/Crate", "benchCushion782q1", H(0.45, 0, 3.4), [0, 90, 0], scale=[1.2, 0.6, 0.6]))
    # opponents
    # Ridora starts, and is put back after every catch, at the far end of the yard beyond the
    # pumpkins: some 30 m of walking from the bedroom, a head start for one who has just been
    # put back there
    A({"prefab": "Opponents/Ridora", "name": "GrandMA", "position": W(-64.0, 0.0, -70.0), "rotation": [0, 220, 0]})
    # Grandpa keeps his post in the back yard, his chair facing the fence: the walls and their
    # windows hide the house from him, and the front yard is the yard camera's to watch (it
    # calls him round the house). On the porch he saw the whole front yard and the front door
    # at once, and nobody could go out and work there.
    A({"name": "PosGrandPA", "position": H(4.8, 0.02, -5.7), "rotation": [0, 180, 0]})
    A({"prefab": "Opponents/Grandpa", "name": "GrandPA", "position": H(4.8, 0.02, -5.7), "rotation": [0, 180, 0]})
    # doors: hinge at the left jamb, leaf stretched to the 1.3 m doorway. A door turns by
    # +Angle about y when it opens (+90 swings a leaf lying along +x towards -z); `into`
    # names the side it opens towards (-z / +z / -x / +x), always the room, never the
    # corridor, so an open leaf does not stand across the way.
    def door(prefab, name, lx, y, lz, rot, into, lock=None):
        hinge = {0: (-0.65, 0), 180: (0.65, 0), 90: (0, 0.65), -90: (0, -0.65)}[rot]
        angle = swing_angle(rot, into)
        comp = {"type": "Door", "Angle": angle} if prefab != "Props/DoorCode" else {"type": "DoorCode", "Angle": angle}
        if lock:
            comp.update({"Lock": True, "LockNameKey": lock})
        return inst(prefab, name, H(lx + hinge[0], y, lz + hinge[1]), [0, rot, 0], [1.3, 1.09, 1.0],
                    components=[comp])
    # hinged on the east jamb: open, its leaf lies clear of the wardrobe west of the doorway
    A(door("Props/Door", "DoorBedroom", 2.5, 0, 4.2, 180, "-z"))
    A(door("Props/Door", "DoorFront", 8.5, 0, 10.0, 0, "-z"))
    A(door("Props/Door", "DoorBack", 15.0, 0, 8.1, -90, "+x"))  # the kitchen's, opening out to the yard
    # hinged on the east jamb: open, its leaf stands clear of the way to the wardrobe west of the doorway
    A(door("Props/Door", "DoorKitchen", 12.5, 0, 5.8, 180, "+z"))
    A(door("Props/Door", "DoorStoreFF", 2.5, 3, 4.2, 0, "-z"))
    A(door("Props/Door", "DoorBedroomFF", 2.5, 3, 5.8, 0, "+z"))
    A(door("Props/DoorLocked", "DoorRed", 11.0, -3, 6.0, 90, "+x", lock="KeyRed"))
    A(inst("Props/DoorLocked", "DoorGreen", W(-64.3, 0.0, -90.0), [0, 0, 0], [1.3, 1.09, 1.0],
           components=[{"type": "Door", "Lock": True, "LockNameKey": "KeyGreen"}]))
    A(inst("Props/DoorReshetka", "Grate", H(4.0, -1.95, 6.5), [0, 0, 0], [1.3, 2.2, 1.0]))
    A(door("Props/DoorCode", "CodeDoor", 13.0, 3, 5.8, 180, "+z"))
    # the keys are pressed in along world +x: the keypad faces -x, on the west side of a post
    # against the corridor wall beside the code door
    A(part("KeypadPost", H(12.15, 3.9, 5.54), [0.3, 1.8, 0.4], "trim"))
    A(inst("Props/Keypad", "Keypad", H(11.99, 4.3, 5.54), [0, 180, 0]))
    A(inst("Props/WallBreak", "WallToAttic", H(12.0, 3, 4.2), [0, 90, 0], [1.0, 1.07, 0.7]))
    A(inst("Props/FloorHole", "FloorHole", H(11.0, 2.99, 5.0), [0, 90, 0], [0.9, 1.0, 1.6]))
    # the vent cover in front of the duct to the pantry and the shed's two screwed panels
    A(inst("Props/ScrewCover", "VentCover", H(13.5, 0.7, 4.29), [0, 0, 0], [1.25, 1.42, 1.0]))  # screws towards the corridor
    A(inst("Props/ScrewDoor", "ShedPanel", W(-84.5, 1.225, -80.06), [0, 180, 0], [1.65, 2.45, 1.0]))
    A(inst("Props/ScrewDoor2", "ShedPanel2", W(-84.5, 1.225, -77.06), [0, 180, 0], [1.65, 2.45, 1.0]))
    # ladder up the west gable to the loft; the climbing camera starts at (-89.54, 2.2, -90.31)
    ladder = inst("Props/Ladder", "ladder", H(-0.3, 0, 4.99), [0, 90, 0], [1.0, 1.65, 1.0])
    # where a climb ends: the ladder's own top point, moved into the loft (1.5 m east of its foot, 7 m up)
    ladder["overrides"] = {"tp_ladder": {"position": [-0.01, round(7.0 / 1.65, 4), 1.5]}}
    A(ladder)
    # props and tools at fixed places
    A(inst("Props/gm_wrench01", "gm_wrench01", H(11.3, 0.9, 9.55)))
    A(inst("Props/gm_axe", "gm_axe", H(12.5, 0.02, 2.2)))
    A(inst("Props/Barrel", "BarrelStairs1", H(6.0, 0.0, 2.75)))
    A(inst("Props/Barrel", "BarrelStairs2", H(6.0, 0.0, 3.42)))
    A(inst("Props/Box", "BoxHammer", H(3.9, 3.0, 9.2)))
    A(inst("Props/gm_molotok", "gm_molotok", H(3.9, 3.2, 9.2)))
    A(inst("Props/gm_Saw", "gm_Saw", W(-84.5, 0.9, -74.6)))
    A(inst("Props/Workbench", "Workbench", W(-86.4, 0, -78.5), [0, 90, 0]))
    A(inst("Props/PartPistol", "PartPistol1", W(-82.6, 0.05, -79.3)))
    A(inst("Props/PartPistol", "PartPistol2", H(12.8, 6.02, 5.2)))
    A(inst("Props/gm_Pistol", "gm_Pistol", W(-86.4, 0.98, -78.5)))
    A(inst("Props/Battery", "Battery1", W(-82.5, 0.72, -75.0)))
    A(inst("Props/Battery", "Battery2", H(9.2, -3 + 0.85, 0.3)))
    A(inst("Props/Battery", "Battery3", H(10.6, 3.78, 0.6)))
    A(inst("Props/BankaEnergy", "BankaEnergy1", H(11.1, 0.8, 8.7)))
    A(inst("Props/BankaEnergy", "BankaEnergy2", H(5.32, 3.97, 3.33)))  # beside the books, not in them
    A(inst("Props/BankaEnergy", "BankaEnergy3", W(-62.4, 0.97, -87.5)))
    A(inst("Props/gm_map", "gm_map", H(9.0, 6.72, 3.2)))
    A(inst("Props/gm_tabcode", "gm_tabcode", H(4.9, 6.02, 3.4)))
    A(inst("Props/Radio", "Radio", H(2.4, 3.0, 9.6), [0, 180, 0]))  # on the floor: a key may lie on the bedside table
    # the safe's door slides 1.34 m along world +x as it swings open: the safe faces +z, its
    # back to the corridor wall, with the room to its east clear (the code door opens east of it)
    A(inst("Props/Safe", "Safe", H(11.0, 3.0, 6.3)))
    A(inst("Props/gm_keycar", "gm_keycar", H(11.0, 3.25, 6.3)))
    A(inst("Props/gm_crowbar", "gm_crowbar", H(14.0, -2.95, 8.5)))
    A(inst("Props/gm_jerrycan", "gm_jerrycan", H(1.5, -3.0, 8.5)))
    A(inst("Props/gm_wheel2", "gm_wheel2", W(-63.5, 0.4, -92.5)))
    A(inst("Props/Plank", "Plank", W(-69.9, 1.4, -89.0), [0, 90, 0]))
    A(inst("Props/gm_wood", "gm_wood", W(-69.6, 0.1, -89.0), [0, 90, 0]))
    A(inst("Props/Car", "NormalCar1", W(-66.8, 0.06, -90.5), [0, 0, 0]))
    A(inst("Props/RedCabel", "RedCabel", W(-75.35, 0.3, -80.5)))
    # hint volumes: by the car, the floor hole and a hiding wardrobe
    A(inst("Props/HelpCar", "HelpCar", W(-66.8, 1.0, -87.0), scale=[4.0, 2.0, 2.0]))
    A(inst("Props/HelpDiraPol", "HelpDiraPol", H(9.3, 4.0, 5.0), scale=[1.2, 2.0, 1.6]))
    A(inst("Props/HelpShkaff", "HelpShkaff", H(1.3, 1.0, 2.9), scale=[1.5, 2.0, 2.0]))  # in front of ShkaffBedroom
    # items scattered by the level start: three places for each
    spawns = {
        "GreenKey": [H(11.3, 0.82, 8.0), H(1.7, 3.62, 9.55), H(12.0, 3.02, 1.6)],  # kitchen, bedroom, attic-stair room floor
        "RedKey": [H(0.35, 0.52, 8.9), H(1.4, 3.72, 0.6), W(-86.4, 0.99, -78.0)],
        "SpawnScrewdriver": [H(1.65, 0.62, 0.45), H(6.2, 3.92, 9.5), W(-62.4, 0.53, -87.2)],  # the third on the garage shelf
        "Kusachki": [H(9.3, 0.05, 7.2), H(2.5, -2.9, 0.3), H(5.32, 3.52, 2.68)],  # shelves: beside the books
        "SpawnWheel": [W(-92.0, 0.4, -80.5), H(12.0, 0.45, 11.6), H(3.5, -2.6, 3.0)],
    }
    for tag, points in spawns.items():
        for i, p in enumerate(points):
            A({"name": "%s_spawn%d" % (tag, i + 1), "tag": tag, "position": p})
    A(inst("Props/gm_KeyGreen", "gm_KeyGreen", spawns["GreenKey"][0]))
    A(inst("Props/gm_KeyRed", "gm_KeyRed", spawns["RedKey"][0]))
    A(inst("Props/gm_screwdriver", "gm_screwdriver", spawns["SpawnScrewdriver"][0]))
    A(inst("Props/gm_kusachki", "gm_kusachki", spawns["Kusachki"][0]))
    A(inst("Props/gm_wheel1", "gm_wheel1", spawns["SpawnWheel"][0]))
    # wall texts: two quotations written on the walls in red, a sign over the workbench, a
    # note pinned up, a village sign and a scrawl in the loft, a caption under a photo
    for n, (pos, rot, size, colour, backing) in enumerate(WALL_TEXTS, start=1):
        A(wall_text(n, pos, rot, size, colour, backing))
    A(inst("House/Picture", "PictureCellar", H(0.15, -1.0, 3.0), [0, 90, 0]))  # the photo of label 7
    return g
