"""The house shell: the four storeys (floors, walls, stairs, roof), the yard
around the house (fence, porch, garage, shed, trees), the furniture and the
lights. Nothing here is gameplay: a level generator adds its own objects
(tools/level/gameplay.py for chapter 1) after build().
"""
import math

from kit import H, W, group, inst, mat, part
from prefabs import EXT_T, INT_T, WALL_H


def slab(name, x0, x1, z0, z1, top, material, thick=0.2, collider=True):
    return part(name, H((x0 + x1) / 2, top - thick / 2, (z0 + z1) / 2), [x1 - x0, thick, z1 - z0], material, collider)


def slab_with_holes(prefix, x0, x1, z0, z1, top, material, holes, thick=0.5):
    """Rectangle minus axis-aligned holes, cut into strips along x."""
    xs = sorted({x0, x1} | {h[0] for h in holes} | {h[1] for h in holes})
    out = []
    for i in range(len(xs) - 1):
        a, b = xs[i], xs[i + 1]
        if b - a < 1e-6:
            continue
        inside = [h for h in holes if h[0] <= a + 1e-6 and h[1] >= b - 1e-6]
        zs = [z0]
        for h in sorted(inside, key=lambda h: h[2]):
            zs += [h[2], h[3]]
        zs.append(z1)
        for k in range(0, len(zs), 2):
            if zs[k + 1] - zs[k] > 1e-6:
                # neighbouring pieces overlap a little: the navigation bake leaves a seam
                # between boxes that only touch
                e = 0.05
                out.append(slab("%s_%d_%d" % (prefix, i, k // 2), a - (e if i > 0 else 0), b + (e if i < len(xs) - 2 else 0),
                                zs[k], zs[k + 1], top, material, thick))
    return out


# Wall runs. A run is a list of tokens along one line; "W" = plain of length n,
# "D" doorway module, "N" window module (outside walls), "V" duct module.
def ext_run(prefix, y, start, axis, tokens):
    """Outside wall along axis "x" (south/north, start=(lx, lz)) or "z" (west/east)."""
    out = []
    lx, lz = start
    # Orientation: outside towards -z on the south wall, +z north, -x west, +x east.
    rot = {"S": [0, 0, 0], "N": [0, 180, 0], "W": [0, 90, 0], "E": [0, -90, 0]}[axis]
    along = (1, 0) if axis in "SN" else (0, 1)
    pos = 0.0
    for i, tok in enumerate(tokens):
        kind, length = tok[0], float(tok[1:]) if len(tok) > 1 else 3.0
        c = pos + length / 2
        p = H(lx + along[0] * c, y, lz + along[1] * c)
        name = "%s_%02d" % (prefix, i)
        if kind == "W":
            out.append(inst("House/ExtWall", name, p, rot, [length, WALL_H, EXT_T]))
        elif kind == "D":
            out.append(inst("House/ExtWallDoor", name, p, rot))
        elif kind == "N":
            out.append(inst("House/ExtWallWindow", name, p, rot))
        pos += length
    return out


def int_run(prefix, y, start, axis, tokens, green=False, basement=False):
    out = []
    lx, lz = start
    rot = [0, 0, 0] if axis == "x" else [0, 90, 0]
    along = (1, 0) if axis == "x" else (0, -1)
    if axis == "z":
        along = (0, 1)
        rot = [0, 90, 0]
    pos = 0.0
    plainp = "House/BasementWall" if basement else ("House/IntWallGreen" if green else "House/IntWall")
    doorp = "House/BasementWallDoor" if basement else "House/IntWallDoor"
    thick = 0.3 if basement else INT_T
    for i, tok in enumerate(tokens):
        kind = tok[0]
        length = float(tok[1:]) if len(tok) > 1 else 2.0
        c = pos + length / 2
        p = H(lx + along[0] * c, y, lz + along[1] * c)
        name = "%s_%02d" % (prefix, i)
        if kind == "W":
            out.append(inst(plainp, name, p, rot, [length, WALL_H, thick]))
        elif kind == "D":
            out.append(inst(doorp, name, p, rot))
        elif kind == "V":
            out.append(inst("House/IntWallVent", name, p, rot))
        elif kind == "O":
            pass  # open gap
        pos += length
    return out


def corner_posts(prefix, y):
    return [part("%s%d" % (prefix, i), H(cx, y + WALL_H / 2 + 0.1, cz), [0.32, WALL_H + 0.2, 0.32], "trim")
            for i, (cx, cz) in enumerate([(0, 0), (15, 0), (0, 10), (15, 10)])]


def storey(name, children, comment):
    return {"name": name, "comment": comment, "children": children}


def build_storeys():
    """GroundFloor, FirstFloor, Attic and Basement, in that order."""
    storeys = []
    # Ground floor ------------------------------------------------------------
    gf = []
    # the cellar stairwell reaches from the corridor wall to 0.3 m beyond the stairs' south
    # side and 0.4 m past their foot: one walking down beside an edge keeps head room under
    # the floor (a strip by the corridor door stays floor)
    gf += slab_with_holes("Floor", -0.12, 15.12, -0.12, 10.12, 0.0, "floor",
                          [(6.3, 6.7, 2.2, 3.65), (6.7, 9.95, 2.2, 4.14)])
    gf += ext_run("WallS", 0, (0, 0), "S", ["W1", "N", "W1.5", "W2", "W2.5", "N", "W2"])
    gf += ext_run("WallN", 0, (0, 10), "N", ["W1", "N", "W3", "D", "W1", "N", "W1"])
    gf += ext_run("WallW", 0, (0, 0), "W", ["W1", "N", "W2", "N", "W1"])
    # the back door leads into the kitchen, off the corridor's line: in the corridor's end wall
    # it let one standing in it see the whole 15 m corridor down to the bedroom door
    gf += ext_run("WallE", 0, (15, 0), "E", ["W6.6", "D", "W0.4"])
    # corridor walls (lz 4.2 south side, 5.8 north side)
    gf += int_run("CorrS", 0, (0.06, 4.2), "x", ["W1.44", "D", "W1.5", "D", "W3.0", "W2.5", "V", "W0.44"], green=True)
    # the living room's doorway stands at its east end, across from the stair hall's and not
    # from the bedroom's: no line of sight runs from the living room through both doorways into
    # the room where the player starts
    gf += int_run("CorrN", 0, (0.06, 5.8), "x", ["W4.94", "D", "O3", "W1.5", "D", "W1.44"])
    gf += int_run("Part5", 0, (4.4, 0.12), "z", ["W4.02"], green=True)
    gf += int_run("Part10", 0, (10.0, 0.12), "z", ["W4.02"])
    # a doorway from the entrance hall into the living room: one coming in at the front door
    # reaches the living room without crossing the corridor, and the corridor, living room and
    # hall make a loop to run round
    gf += int_run("Part7N", 0, (7.0, 5.86), "z", ["W1.6", "D", "W0.42"])
    gf += int_run("Part10N", 0, (10.0, 5.86), "z", ["W4.02"])
    # stairs up and down in the stair hall
    # 3.8 m of stairs from lx 5.2 leave room at the foot (the bedroom wall stands at lx 4.4)
    # and a landing 0.9 m wide at the top, before the wall at lx 10
    gf.append(inst("House/Stairs15", "StairsUp", H(5.2, 0, 0.78)))
    gf.append(inst("House/Stairs12", "StairsCellar", H(9.54, -3.0, 3.08), [0, 180, 0]))
    gf.append(part("CellarRailS", H(8.3, 0.75, 2.17), [3.3, 0.5, 0.06], "trim"))  # rails 0.5..1 m up
    gf.append(part("CellarRailN", H(8.3, 0.75, 4.08), [3.2, 0.5, 0.06], "trim"))
    gf += corner_posts("Corner", 0)
    storeys.append(storey("GroundFloor", gf, "Bedroom (south-west), stair hall, pantry behind the duct (south-east); living room, "
                          "entrance hall, kitchen (north); corridor between them from the west wall to the duct; the back door is the kitchen's."))

    # First floor -----------------------------------------------------------
    ff = []
    # the stairwell reaches back to the storeroom wall (lx 5): one walking down the stairs
    # keeps head room under its edge
    ff += slab_with_holes("Floor", -0.12, 15.12, -0.12, 10.12, 3.0, "floorDark",
                          [(4.95, 9.0, -0.12, 1.45), (10.3, 11.7, 4.26, 5.74)])
    ff += ext_run("WallS", 3, (0, 0), "S", ["W1", "N", "W1", "W3", "W2", "W1", "N", "W1"])
    ff += ext_run("WallN", 3, (0, 10), "N", ["W1", "N", "W2", "N", "W2", "N", "W1"])
    ff += ext_run("WallW", 3, (0, 0), "W", ["W1", "N", "W2", "N", "W1"])
    ff += ext_run("WallE", 3, (15, 0), "E", ["W3.5", "N", "W3.5"])
    ff += int_run("CorrS", 3, (0.06, 4.2), "x", ["W1.44", "D", "W1.5", "W1.5", "W1.5", "D", "W1.5", "D", "W1.44"], green=True)
    ff += int_run("CorrN", 3, (0.06, 5.8), "x", ["W1.44", "D", "W1.5", "W1", "D", "W2", "W2", "D", "W0.94"])
    ff += int_run("Part5", 3, (5.0, 0.12), "z", ["W4.02"])
    ff += int_run("Part10", 3, (10.0, 0.12), "z", ["W4.02"])
    ff += int_run("Part5N", 3, (5.0, 5.86), "z", ["W4.02"], green=True)
    ff += int_run("Part10N", 3, (10.0, 5.86), "z", ["W4.02"])
    # the rail stops short of the landing, which stays wide enough to walk off northwards
    ff.append(part("StairRail", H(6.6, 3.5, 1.5), [3.2, 1.0, 0.06], "trim"))
    ff.append(part("StairRailW", H(5.17, 3.5, 0.7), [0.06, 1.0, 1.6], "trim"))
    ff.append(inst("House/Stairs12", "StairsAttic", H(14.1, 3.0, 0.42), [0, -90, 0]))
    ff += corner_posts("Corner", 3)
    storeys.append(storey("FirstFloor", ff, "Storeroom and bedroom (west), upper hall over the stairs, the study behind the code "
                          "door (north-east) and the attic stair room behind the breakable wall (south-east); a hole in the corridor floor."))

    # Attic ----------------------------------------------------------------
    at = []
    at += slab_with_holes("Floor", -0.12, 15.12, -0.12, 10.12, 6.0, "floorDark",
                          [(13.45, 14.75, 0.4, 3.66), (2.9, 4.3, 4.3, 5.7)])  # attic stairs; the loft hatch, wide enough to drop through
    # gables as stacked boards (the roof hides the steps)
    for gname, gx in [("GableW", -0.0), ("GableE", 15.0)]:
        for k in range(8):
            w = 10.24 * (1 - (k + 0.5) / 8.0)
            y0 = 6.0 + 0.5 * k
            if gname == "GableW" and k in (1, 2):
                # the loft window (y 6.5..7.5) around lz 5
                seg = (w - 1.2) / 2
                at.append(part("%s_%d_S" % (gname, k), H(gx, y0 + 0.25, 5.0 - 0.6 - seg / 2), [EXT_T, 0.5, seg], "siding"))
                at.append(part("%s_%d_N" % (gname, k), H(gx, y0 + 0.25, 5.0 + 0.6 + seg / 2), [EXT_T, 0.5, seg], "siding"))
                continue
            at.append(part("%s_%d" % (gname, k), H(gx, y0 + 0.25, 5.0), [EXT_T, 0.5, w], "siding"))
    at.append(part("LoftWindowGlass", H(0.0, 7.0, 5.0), [0.03, 1.0, 1.2], "glass", False))
    at.append(part("LoftWindowBar", H(0.02, 7.0, 5.0), [0.04, 1.0, 0.05], "trim", False))
    # knee walls keep people under the high part of the roof
    at.append(part("KneeS_W", H(3.75, 7.0, 2.5), [7.5, 2.0, 0.1], "woodDark"))
    at.append(part("KneeS_E", H(10.4, 7.0, 2.5), [5.8, 2.0, 0.1], "woodDark"))
    at.append(part("KneeS_E2", H(14.88, 7.0, 2.5), [0.24, 2.0, 0.1], "woodDark"))
    at.append(part("KneeN", H(7.5, 7.0, 7.5), [15.0, 2.0, 0.1], "woodDark"))
    at.append(part("StairGuard", H(13.4, 6.5, 2.0), [0.06, 1.0, 3.6], "trim"))
    # a board screen between the ladder's end and the hatch, open at its south end: one waiting
    # by the ladder is out of sight of the corridor below (through the hatch she saw him there,
    # and stood under the hatch for as long as he waited)
    at.append(part("LoftScreen", H(2.6, 7.0, 5.85), [0.1, 2.0, 3.3], "woodDark"))
    for k, (w, y0, h) in enumerate([(5.0, 6.0, 1.0), (5.0, 7.0, 1.0), (2.6, 8.0, 1.0), (0.9, 9.0, 0.8)]):
        at.append(part("Partition_%d" % k, H(7.5, y0 + h / 2, 5.0), [0.15, h, w], "woodDark"))
    # roof
    slope = math.degrees(math.atan2(4.0, 5.0))
    for rname, sgn in [("RoofS", -1), ("RoofN", 1)]:
        lz0, y0 = 5.0 + sgn * 5.7, 6.0 - 0.7 * 0.8
        cz, cy = (lz0 + 5.0) / 2, (y0 + 10.0) / 2
        length = math.hypot(5.7, 10.0 - y0)
        # solid: the low corners under it (beside the attic stairs) are no way out of the house
        roof = part(rname, H(7.5, cy + 0.1, cz), [16.0, 0.15, length], "roof", True, rot=[sgn * slope, 0, 0])
        roof["components"].append({"type": "NavMeshIgnore"})
        at.append(roof)
    at.append(part("Ridge", H(7.5, 10.15, 5.0), [16.0, 0.12, 0.3], "trim", False))
    at.append(part("Chimney", H(11.0, 9.5, 6.5), [0.7, 2.2, 0.7], mat("#4a3a34", "brick", (1, 1)), False))
    storeys.append(storey("Attic", at, "West loft (reached by the ladder, the safe zone) and east attic (attic stairs), "
                          "parted by a board wall; knee walls where the roof gets low."))

    # Basement --------------------------------------------------------------
    bs = []
    bs.append(slab("Floor", -0.3, 15.3, -0.3, 10.3, -3.0, "concrete", 0.6))
    bs += int_run("WallS", -3, (-0.15, -0.15), "x", ["W15.3"], basement=True)
    bs += int_run("WallN", -3, (-0.15, 10.15), "x", ["W15.3"], basement=True)
    bs += int_run("WallW", -3, (-0.15, -0.15), "z", ["W10.3"], basement=True)
    bs += int_run("WallE", -3, (15.15, -0.15), "z", ["W10.3"], basement=True)
    bs += int_run("Part11", -3, (11.0, 0.0), "z", ["W5", "D", "W3"], basement=True)
    bs += int_run("Part65", -3, (0.0, 6.5), "x", ["W3", "D", "W6"], basement=True)
    storeys.append(storey("Basement", bs, "Cellar under the house: the main room at the foot of the stairs, the storeroom behind "
                          "the red door (east) and the fuel cellar behind the grate (north-west)."))
    return storeys


# ---- the yard ---------------------------------------------------------------------
def shed_wall(name, x0, z0, x1, z1, h, material="siding", t=0.16, y0=0.0):
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    size = [max(abs(x1 - x0), t), h, max(abs(z1 - z0), t)]
    return part(name, W(cx, y0 + h / 2, cz), size, material)


def build_outside():
    out = []
    # ground around the house footprint (the cellar stays open below it)
    X0, X1, Z0, Z1 = -101.0, -56.0, -104.0, -65.0
    hx0, hx1, hz0, hz1 = -88.92, -73.68, -95.42, -85.18
    for name, a, b, c, d in [("GroundWest", X0 - 10, hx0, Z0 - 10, Z1 + 10), ("GroundEast", hx1, X1 + 10, Z0 - 10, Z1 + 10),
                             ("GroundSouth", hx0, hx1, Z0 - 10, hz0), ("GroundNorth", hx0, hx1, hz1, Z1 + 10)]:
        out.append(part(name, W((a + b) / 2, -0.5, (c + d) / 2), [b - a, 1.0, d - c], "grass"))
    out.append(part("PumpkinPatch", W(-66.0, 0.005, -75.0), [8.0, 0.02, 7.0], "dirt", False))
    out.append(part("Path", W(-80.3, 0.004, -78.0), [1.4, 0.02, 14.0], "dirt", False))
    # fence
    n = 0
    for i in range(15):
        out.append(inst("House/Fence", "FenceS_%02d" % i, W(X0 + 1.5 + 3 * i, 0, Z0)))
        out.append(inst("House/Fence", "FenceN_%02d" % i, W(X0 + 1.5 + 3 * i, 0, Z1), [0, 180, 0]))
    for i in range(13):
        out.append(inst("House/Fence", "FenceW_%02d" % i, W(X0, 0, Z0 + 1.5 + 3 * i), [0, 90, 0]))
        out.append(inst("House/Fence", "FenceE_%02d" % i, W(X1, 0, Z0 + 1.5 + 3 * i), [0, -90, 0]))
    # porch in front of the door (north side)
    px0, px1 = 5.0, 12.5
    # 2 cm over the ground: one stepping in under the 2.3 m doorway keeps head room
    out.append(slab("PorchDeck", px0, px1, 10.12, 12.6, 0.02, "floorDark", 0.6))
    for k, lx in enumerate([px0 + 0.1, px1 - 0.1]):
        out.append(part("PorchPost%d" % k, H(lx, 1.3, 12.45), [0.14, 2.6, 0.14], "trim"))
    out.append(part("PorchRoof", H((px0 + px1) / 2, 2.75, 11.4), [px1 - px0 + 0.4, 0.1, 2.7], "roof", False, rot=[-8, 0, 0]))
    out.append(part("PorchRailW", H(px0 + 0.05, 0.55, 11.4), [0.06, 0.9, 2.4], "trim"))
    out.append(part("PorchRailE", H(px1 - 0.05, 0.55, 11.4), [0.06, 0.9, 2.4], "trim"))
    out.append(inst("House/RockingChair", "GrandpaChair", H(4.2, 0.02, -5.4), [0, 20, 0]))  # grandpa's, in the back yard
    out.append(inst("House/WallLamp", "PorchLamp", H(10.0, 2.2, 10.13), [0, 0, 0]))
    # the ladder's wall: a lantern at the far end of the west wall keeps it findable
    out.append(inst("House/WallLamp", "WestLamp", H(-0.13, 2.4, 8.8), [0, -90, 0],
                    overrides={"Light": {"components": [{"type": "Light", "intensity": 0.6, "range": 4}]}}))
    # and one beside the ladder halfway up: the climb looked at a black wall
    out.append(inst("House/WallLamp", "LadderLamp", H(-0.13, 4.2, 6.3), [0, -90, 0],
                    overrides={"Light": {"components": [{"type": "Light", "intensity": 0.7, "range": 5}]}}))
    # garage (east of the house)
    gx0, gx1, gz0, gz1, gh = -70.0, -62.0, -94.0, -86.0, 3.2
    out += [shed_wall("GarageS", gx0, gz0, gx1, gz0, gh), shed_wall("GarageE", gx1, gz0, gx1, gz1, gh),
            shed_wall("GarageW", gx0, gz0, gx0, gz1, gh),
            shed_wall("GarageN_W", gx0, gz1, -67.8, gz1, gh), shed_wall("GarageN_E", -64.2, gz1, gx1, gz1, gh),
            shed_wall("GarageN_Top", -67.8, gz1, -64.2, gz1, 0.7, y0=2.5)]
    out.append(part("GarageFloor", W(-66.0, -0.22, -90.0), [8.0, 0.56, 8.0], "concrete"))
    out.append(part("GarageRoof", W(-66.0, gh + 0.1, -90.0), [8.6, 0.15, 8.6], "roof", False, rot=[4, 0, 0]))
    out.append(shed_wall("GarageStoreW", -65.0, gz0, -65.0, -90.0, gh - 0.01, "woodDark", 0.1))
    out.append(shed_wall("GarageStoreN_W", -65.0, -90.0, -64.3, -90.0, gh - 0.01, "woodDark", 0.1))
    out.append(shed_wall("GarageStoreN_E", -63.0, -90.0, gx1, -90.0, gh - 0.01, "woodDark", 0.1))
    out.append(shed_wall("GarageStoreN_Top", -64.3, -90.0, -63.0, -90.0, 0.8, "woodDark", 0.1, y0=2.4))
    out.append(inst("House/CeilingLamp", "GarageLamp", W(-67.0, gh, -89.0),
                    overrides={"Light": {"components": [{"type": "Light", "intensity": 1.2, "range": 8}]}}))
    # a dim bulb in the store behind the green door: the wheel there is not looked for in the dark
    out.append(inst("House/CeilingLamp", "GarageStoreLamp", W(-63.5, gh, -92.0),
                    overrides={"Light": {"components": [{"type": "Light", "intensity": 0.5, "range": 4}]}}))
    # a lantern over the garage door, so the way to the car is found across the yard
    out.append(inst("House/WallLamp", "GarageDoorLamp", W(-66.0, 2.75, -85.9), [0, 0, 0],
                    overrides={"Light": {"components": [{"type": "Light", "intensity": 0.7, "range": 6}]}}))
    out.append(inst("House/Workbench", "GarageBench", W(-69.4, 0, -92.0), [0, 90, 0]))
    out.append(inst("House/Shelf", "GarageShelf", W(-62.3, 0, -87.5), [0, -90, 0]))
    out.append(inst("House/Barrel", "GarageBarrel", W(-69.3, 0, -87.0)))
    # shed (north-west of the yard), two rooms behind screwed panels; doorways 1.4 x 2.45 m
    # (one stepping through lifts by the step offset: a lower lintel stops him)
    sx0, sx1, sz0, sz1, sh = -87.0, -82.0, -80.0, -74.0, 2.7
    out += [shed_wall("ShedN", sx0, sz1, sx1, sz1, sh), shed_wall("ShedW", sx0, sz0, sx0, sz1, sh),
            shed_wall("ShedE", sx1, sz0, sx1, sz1, sh),
            shed_wall("ShedS_W", sx0, sz0, -85.3, sz0, sh), shed_wall("ShedS_E", -83.7, sz0, sx1, sz0, sh),
            shed_wall("ShedS_Top", -85.3, sz0, -83.7, sz0, 0.25, y0=2.45),
            shed_wall("ShedMid_W", sx0, -77.0, -85.3, -77.0, sh, "woodDark", 0.1),
            shed_wall("ShedMid_E", -83.7, -77.0, sx1, -77.0, sh, "woodDark", 0.1),
            shed_wall("ShedMid_Top", -85.3, -77.0, -83.7, -77.0, 0.25, "woodDark", 0.1, y0=2.45)]
    out.append(part("ShedFloor", W(-84.5, -0.22, -77.0), [5.0, 0.56, 6.0], "floorDark"))
    out.append(part("ShedRoof", W(-84.5, sh + 0.1, -77.0), [5.6, 0.12, 6.6], "roof", False, rot=[-6, 0, 0]))
    out.append(inst("House/Candle", "ShedCandle", W(-86.5, 0.95, -78.0),
                    overrides={"Light": {"components": [{"type": "Light", "range": 5}]}}))
    out.append(inst("House/CeilingLamp", "ShedLamp", W(-84.5, sh - 0.05, -78.6),
                    overrides={"Light": {"components": [{"type": "Light", "intensity": 0.6, "range": 5}]}}))
    out.append(inst("House/CeilingLamp", "ShedLampBack", W(-84.5, sh - 0.05, -75.5),
                    overrides={"Light": {"components": [{"type": "Light", "intensity": 0.45, "range": 4}]}}))
    # lanterns by the shed's door and the back door light the yard between them
    out.append(inst("House/WallLamp", "ShedDoorLamp", W(-85.9, 2.3, -80.06), [0, 180, 0],
                    overrides={"Light": {"components": [{"type": "Light", "intensity": 0.6, "range": 6}]}}))
    out.append(inst("House/WallLamp", "ShedWestLamp", W(-87.06, 2.3, -79.2), [0, -90, 0],
                    overrides={"Light": {"components": [{"type": "Light", "intensity": 0.7, "range": 8}]}}))
    out.append(inst("House/WallLamp", "BackDoorLamp", H(15.13, 2.45, 9.3), [0, 90, 0],
                    overrides={"Light": {"components": [{"type": "Light", "intensity": 0.6, "range": 6}]}}))
    out.append(inst("House/Crate", "ShedCrate", W(-82.6, 0, -75.0)))
    out.append(inst("House/Haystack", "ShedHay", W(-86.2, 0, -74.8)))
    # yard: trees, hay, the camera pole
    for i, (x, z, kind) in enumerate([(-97, -99, "Tree"), (-96, -70, "DeadTree"), (-60, -100, "Tree"), (-59, -69, "DeadTree"),
                                      (-92, -84, "DeadTree"), (-76, -68, "Tree"), (-106, -88, "Tree"), (-50, -84, "Tree"),
                                      (-80, -110, "Tree"), (-66, -60, "Tree")]):
        out.append(inst("House/" + kind, "%s%d" % (kind, i), W(x, 0, z), [0, 37 * i, 0]))
    out.append(inst("House/Haystack", "YardHay", W(-93.0, 0, -80.0), [0, 20, 0]))
    out.append(part("CameraPole", W(-75.5, 1.8, -80.5), [0.12, 3.6, 0.12], "metalDark"))
    out.append(part("YardCamera", W(-75.5, 3.55, -80.35), [0.18, 0.16, 0.36], "metal", False, rot=[15, 160, 0]))
    out.append(part("YardCameraLed", W(-75.48, 3.6, -80.54), [0.04, 0.04, 0.04], mat("#ff2020", emission="#ff1010"), False))
    # pumpkins
    k = 0
    for i in range(4):
        for j in range(3):
            name = "pumpkin371" if k == 5 else "Pumpkin%d" % k
            out.append(inst("House/Pumpkin", name, W(-69.0 + 2.0 * i + 0.4 * (j % 2), 0.01, -77.5 + 2.2 * j), [0, 41 * k, 0]))
            k += 1
    return out


# ---- furniture and light -----------------------------------------------------------
def furnish():
    f = []
    A = f.append
    # ground floor ------------------------------------------------------------
    A(inst("House/Bed", "BedGF", H(0.75, 0, 1.18)))
    A(inst("House/SideTable", "SideTableGF", H(1.65, 0, 0.45)))
    A(inst("House/Wardrobe", "WardrobeGF", H(3.95, 0, 1.2), [0, -90, 0]))
    A(inst("House/Rug", "RugGF", H(2.6, 0.0, 2.4)))
    A(inst("House/Picture", "PictureBedroom", H(0.15, 1.6, 3.3), [0, 90, 0]))
    A(inst("House/Shelf", "ShelfPantry1", H(11.2, 0, 0.32)))
    A(inst("House/Shelf", "ShelfPantry2", H(12.3, 0, 0.32)))
    A(inst("House/Crate", "CratePantry1", H(14.4, 0, 0.6)))
    A(inst("House/Crate", "CratePantry2", H(14.4, 0.7, 0.6), [0, 20, 0]))
    A(inst("House/Barrel", "BarrelPantry", H(10.5, 0, 3.6)))
    A(inst("House/Sofa", "Sofa", H(2.0, 0, 9.4), [0, 180, 0]))
    A(inst("House/TV", "TV", H(0.4, 0, 7.5), [0, 90, 0]))
    # the table stands free along the room, a chair at its west end only, with room to walk
    # round both between them and the sofa: with a chair at either end, table and chairs stood
    # nearly wall to wall, and one beside the table walked metres round them to its far side
    # (Ridora stops treading within 2 m of the table, and walked that way unheard)
    A(inst("House/Table", "table45", H(5.0, 0, 7.6)))
    A(inst("House/Chair", "ChairMainRoom", H(3.95, 0, 7.6), [0, 90, 0]))
    A(inst("House/Chair", "ChairMainRoom2", H(1.2, 0, 6.4), [0, 60, 0]))
    A(inst("House/Shelf", "ShelfLiving", H(0.32, 0, 9.2), [0, 90, 0]))
    A(inst("House/Rug", "RugLiving", H(2.0, 0.0, 7.8), [0, 90, 0]))
    A(inst("House/PictureWide", "PictureLiving", H(2.8, 1.7, 9.87), [0, 180, 0]))
    A(inst("House/Wardrobe", "WardrobeHall", H(9.55, 0, 8.5), [0, -90, 0]))
    A(inst("House/Picture", "PictureHall", H(7.08, 1.6, 6.3), [0, 90, 0]))
    A(inst("House/SideTable", "SideTableHall", H(7.33, 0, 6.5), [0, 90, 0]))
    # "kitchenFridge" is where one stands to open the fridge in the corner, out in the kitchen:
    # more than 2 m from every place on the far side of a wall (the yard, the hall). Ridora stops
    # treading within 2 m of the place she walks to; at the fridge itself she was that near
    # already outside the house, and walked the last 12-14 m round it unheard
    A(group("kitchenFridge", H(13.3, 0, 8.25), [inst("House/Fridge", "Fridge", [1.15, 0, 1.1], [0, -90, 0])]))
    A(inst("House/Stove", "Stove", H(13.3, 0, 9.55), [0, 180, 0]))
    A(inst("House/Cupboard", "Counter", H(11.6, 0, 9.55), [0, 180, 0]))
    A(inst("House/Table", "KitchenTable", H(11.2, 0, 8.3), [0, 90, 0]))
    A(inst("House/Chair", "KitchenChair1", H(11.2, 0, 7.3), [0, 180, 0]))
    A(inst("House/Chair", "KitchenChair2", H(11.9, 0, 8.9), [0, -90, 0]))
    A(inst("House/Picture", "PictureCorridor", H(3.8, 1.6, 4.28)))
    # first floor -------------------------------------------------------------
    A(inst("House/Crate", "CrateStore1", H(0.6, 3, 0.6)))
    A(inst("House/Crate", "CrateStore2", H(1.4, 3, 0.6), [0, 15, 0]))
    A(inst("House/Crate", "CrateStore3", H(0.7, 3.7, 0.7), [0, 40, 0]))
    A(inst("House/Shelf", "ShelfStore", H(4.6, 3, 2.6), [0, -90, 0]))
    A(inst("House/Bed", "BedFF", H(0.75, 3, 8.7), [0, 180, 0]))
    # one of Ridora's patrol points: the first-floor bedroom's bedside table, so her walks take
    # her upstairs once the barrels in the stair hall are gone (until then she walks to the
    # nearest place below it, in the living room); never the room the player starts in
    A(inst("House/SideTable", "sideTable_4", H(1.7, 3, 9.55)))
    A(inst("House/Picture", "PictureFF", H(0.15, 4.6, 7.2), [0, 90, 0]))
    A(inst("House/Bathtub", "Bathtub", H(9.4, 3, 8.9)))
    A(inst("House/Cupboard", "BathSink", H(6.2, 3, 9.55), [0, 180, 0]))
    A(inst("House/Shelf", "ShelfHall", H(5.32, 3, 3.0), [0, 90, 0]))
    # the desk against the north wall: one walking round the open safe door passed its corner
    # close enough to be lifted onto its edge and held there
    A(inst("House/Table", "StudyDesk", H(11.2, 3, 9.42)))
    A(inst("House/Chair", "StudyChair", H(11.2, 3, 8.62), [0, 180, 0]))
    A(inst("House/Shelf", "ShelfStudy", H(10.32, 3, 7.9), [0, 90, 0]))
    A(inst("House/PictureWide", "PictureStudy", H(12.5, 4.7, 9.87), [0, 180, 0]))
    A(inst("House/Crate", "CrateAtticRoom", H(10.6, 3, 0.6)))
    A(inst("House/Picture", "PictureCorridorFF", H(7.0, 4.6, 5.72), [0, 180, 0]))
    # attic ------------------------------------------------------------------
    A(inst("House/Crate", "CrateLoft1", H(1.2, 6, 3.2)))
    A(inst("House/Candle", "LoftCandleHatch", H(1.2, 6.7, 3.2)))  # by the hatch and the ladder's end
    A(inst("House/Crate", "CrateLoft2", H(6.6, 6, 6.6), [0, 30, 0]))
    A(inst("House/Candle", "LoftCandle", H(6.6, 6.7, 6.6)))
    A(inst("House/Rug", "LoftBlanket", H(5.0, 6.0, 3.4)))
    A(inst("House/Crate", "CrateAttic1", H(9.0, 6, 3.2)))
    A(inst("House/Candle", "AtticCandle", H(9.0, 6.7, 3.2)))  # the east attic is found by its candle
    A(inst("House/Crate", "CrateAttic2", H(12.0, 6, 6.8), [0, 25, 0]))
    A(inst("House/Barrel", "BarrelAttic", H(8.3, 6, 6.8)))
    # basement ----------------------------------------------------------------
    A(inst("House/Shelf", "ShelfCellar1", H(1.0, -3, 0.22)))
    A(inst("House/Shelf", "ShelfCellar2", H(2.2, -3, 0.22)))
    A(inst("House/Crate", "CrateCellar1", H(0.6, -3, 5.6)))
    A(inst("House/Barrel", "BarrelCellar1", H(6.0, -3, 0.6)))
    A(inst("House/Barrel", "BarrelCellar2", H(6.7, -3, 0.6)))
    A(inst("House/Shelf", "ShelfCellarStore", H(14.8, -3, 3.0), [0, -90, 0]))
    A(inst("House/Crate", "CrateCellarFuel", H(0.6, -3, 9.4)))
    return f


def lights():
    L = []
    L.append({"name": "Moonlight", "position": W(-80, 30, -90), "rotation": [38, 35, 0],
              "components": [{"type": "Light", "lightType": "directional", "color": "#8aa0d2", "intensity": 0.8,
                                             "shadows": "soft"}]})
    for name, pos, inten, rng in [("LampCorridorGF", H(8.5, 2.8, 5.0), 0.9, 6), ("LampKitchen", H(12.5, 2.8, 7.8), 1.1, 6),
                                  ("LampLiving", H(3.5, 2.8, 7.8), 0.7, 6), ("LampCorridorFF", H(2.5, 5.8, 5.0), 0.7, 5),
                                  ("LampStudy", H(12.5, 5.8, 7.8), 1.0, 6), ("LampCellar", H(7.0, -0.2, 3.0), 0.9, 7),
                                  ("LampCellarStore", H(13.0, -0.2, 5.0), 0.5, 5),
                                  # dim bulbs where a room had none: the stair hall beside the stairs
                                  # (not over them), the upper hall, the first-floor rooms
                                  ("LampStairHall", H(7.6, 2.8, 3.3), 0.6, 6), ("LampUpperHall", H(7.2, 5.8, 2.9), 0.55, 5),
                                  ("LampStoreFF", H(2.4, 5.8, 2.1), 0.5, 5), ("LampBedroomFF", H(2.4, 5.8, 7.8), 0.5, 5),
                                  # the long corridors get a bulb at each end, the cellar one in its west half
                                  ("LampCorridorGFWest", H(2.6, 2.8, 5.0), 0.45, 5), ("LampCorridorGFEast", H(13.4, 2.8, 5.0), 0.45, 5),
                                  ("LampCorridorFFEast", H(10.5, 5.8, 5.0), 0.5, 5), ("LampCellarWest", H(2.8, -0.2, 7.0), 0.5, 6)]:
        L.append(inst("House/CeilingLamp", name, pos,
                      overrides={"Light": {"components": [{"type": "Light", "intensity": inten, "range": rng}]}}))
    # over the stairs, on the south wall: the flight up is not climbed in the dark
    L.append(inst("House/WallLamp", "LampStairs", H(7.1, 2.9, 0.13), [0, 0, 0],
                  overrides={"Light": {"components": [{"type": "Light", "intensity": 0.6, "range": 5}]}}))
    # at the foot of the cellar stairs, on the cellar's south wall: the way down is not black
    L.append(inst("House/WallLamp", "LampCellarStairs", H(6.0, -1.0, 0.13), [0, 0, 0],
                  overrides={"Light": {"components": [{"type": "Light", "intensity": 0.6, "range": 6}]}}))
    L.append({"name": "TVGlow", "position": H(1.0, 1.0, 7.5),
              "components": [{"type": "Light", "lightType": "point", "color": "#4a6aa8", "intensity": 0.8, "range": 4}]})
    L.append({"name": "BedsideGlow", "position": H(1.65, 1.0, 0.6),
              "components": [{"type": "Light", "lightType": "point", "color": "#c07a3a", "intensity": 0.8, "range": 4.5}]})
    return L



def build():
    """The shell's top-level objects: the storeys, then Outside, Furniture and Lights."""
    objects = build_storeys()
    objects.append({"name": "Outside",
                    "comment": "Yard inside the picket fence: porch, garage, shed, pumpkin patch, trees.",
                    "children": build_outside()})
    objects.append({"name": "Furniture", "children": furnish()})
    objects.append({"name": "Lights", "children": lights()})
    return objects
