"""Chapter 2's farmstead on the river: the ground (the yard plateau, the gorge
with the river, the far bank), the buildings, the bridge, the forest edge and
the lights. Nothing here is gameplay; tools/level/farm_gameplay.py adds the
scripts, the player, the opponents and the puzzle props.

World coordinates: x east, z north, y up. The yard's ground is at y 0; the
river runs north-south in a gorge between x 30 and 46 with its water at
y -6; the far bank (x 46 and beyond) is at y 0 again and leads to the town.
The bridge crosses the gorge at z -20; a path goes down to the river bank
(x 30..35, y -5.5) at z 16..20.
"""
import math

from kit import W, group, inst, mat, part
from shell import shed_wall

# ---- the lie of the land -------------------------------------------------------
GORGE_W, GORGE_E = 30.0, 46.0   # the cliffs
BANK_E = 35.0                   # the river bank's water edge (north of z 0)
BANK_Y = -5.5                   # its ground
WATER_Y = -6.0
BRIDGE_Z = -20.0
BRIDGE_HALF = 1.2               # half the deck's width
HOLE_X0, HOLE_X1 = 37.2, 38.8   # the planks missing from the deck
RAMP_Z0, RAMP_Z1 = 16.0, 20.0   # the path down to the bank
RAMP_X0, RAMP_X1 = 18.0, 32.5

FM = {
    "rock": mat("#3b3833", "concrete", (0.15, 0.15)),
    "rockDark": mat("#2a2824", "concrete", (0.2, 0.2)),
    "grassDark": mat("#2b3823", "grass", (0.25, 0.25)),
    "mud": mat("#2c241c", "dirt", (0.3, 0.3)),
    "water": mat("#0b1c24", "noise", (0.05, 0.05), emission="#01060a", specular=0.95),
    "ripples": mat("#4a6e7a40", "noise", (0.4, 0.12), specular=0.9),
    "riverbed": mat("#14120f", "dirt", (0.2, 0.2)),
    "barnRed": mat("#5a2a20", "planks", (0.5, 0.5)),
    "boards": mat("#4a3a2a", "planks", (0.6, 0.6)),
    "roofTin": mat("#33363a", "metal", (0.3, 0.3), specular=0.3),
    "rope": mat("#6b5a3c", "fabric", (4, 4)),
    "windowLit": mat("#c89a50", emission="#7a5020"),
    "lampGreen": mat("#40ff60", emission="#30ff50"),
    "reed": mat("#3a4a2a", "noise", (1, 1)),
    "stone": mat("#55524c", "concrete", (1, 1)),
    "ember": mat("#ff7a20", emission="#ff5a10"),
    "hay": mat("#8a7440", "fabric", (1.5, 1.5)),
}


def M(name):
    return FM[name] if isinstance(name, str) and name in FM else name


def box(name, pos, size, material, collider=True, rot=None):
    return part(name, pos, size, M(material), collider, rot)


def visual(name, pos, size, material, rot=None, mesh="box"):
    return part(name, pos, size, M(material), False, rot, mesh)


def navstatic(o):
    """A mesh the navigation bakes on although it has no collider of its own."""
    for c in o["components"]:
        if c["type"] == "MeshRenderer":
            c["navigationStatic"] = True
    return o


def wall(name, x0, z0, x1, z1, h, material="boards", y0=0.0, t=0.2):
    return shed_wall(name, x0, z0, x1, z1, h, M(material), t, y0)


def walls_with_door(prefix, x0, z0, x1, z1, h, door, material="boards", lintel=2.5, t=0.2):
    """A wall from (x0, z0) to (x1, z1) along x or z with a doorway `door` = (a, b)
    along the wall's own axis; the lintel closes it above `lintel`."""
    a, b = door
    if z0 == z1:
        return [wall(prefix + "_A", x0, z0, a, z1, h, material, t=t), wall(prefix + "_B", b, z0, x1, z1, h, material, t=t),
                wall(prefix + "_Top", a, z0, b, z1, h - lintel, material, y0=lintel, t=t)]
    return [wall(prefix + "_A", x0, z0, x1, a, h, material, t=t), wall(prefix + "_B", x0, b, x1, z1, h, material, t=t),
            wall(prefix + "_Top", x0, a, x1, b, h - lintel, material, y0=lintel, t=t)]


def pitched_roof(name, x0, x1, z0, z1, eaves, ridge, material="roofTin", along="x"):
    """Two roof planes meeting at a ridge running along `along`."""
    if along == "x":
        half = (z1 - z0) / 2
        slope = math.degrees(math.atan2(ridge - eaves, half))
        length = math.hypot(half, ridge - eaves) + 0.4
        cy = (eaves + ridge) / 2
        return [visual(name + "S", W((x0 + x1) / 2, cy, z0 + half / 2), [x1 - x0 + 0.6, 0.12, length], material, [slope, 0, 0]),
                visual(name + "N", W((x0 + x1) / 2, cy, z1 - half / 2), [x1 - x0 + 0.6, 0.12, length], material, [-slope, 0, 0])]
    half = (x1 - x0) / 2
    slope = math.degrees(math.atan2(ridge - eaves, half))
    length = math.hypot(half, ridge - eaves) + 0.4
    cy = (eaves + ridge) / 2
    return [visual(name + "W", W(x0 + half / 2, cy, (z0 + z1) / 2), [length, 0.12, z1 - z0 + 0.6], material, [0, 0, -slope]),
            visual(name + "E", W(x1 - half / 2, cy, (z0 + z1) / 2), [length, 0.12, z1 - z0 + 0.6], material, [0, 0, slope])]


def gable(name, x, z0, z1, eaves, ridge, material="barnRed"):
    """The triangle above a wall along z at x, stacked from thin boards."""
    out = []
    steps = 6
    for k in range(steps):
        y0 = eaves + (ridge - eaves) * k / steps
        y1 = eaves + (ridge - eaves) * (k + 1) / steps
        w = (z1 - z0) * (1 - (k + 0.5) / steps)
        out.append(visual("%s%d" % (name, k), W(x, (y0 + y1) / 2, (z0 + z1) / 2), [0.2, y1 - y0, w], material))
    return out


# ---- ground, gorge and river ----------------------------------------------------------------
def ground():
    g = []
    # the yard: west part thin, the strips by the gorge as deep as the cliffs
    g.append(box("YardWest", W(-14, -0.5, 0), [64, 1, 92], "grass"))
    g.append(box("YardEastS", W(24, -4.5, -15), [12, 9, 62], "grass"))
    g.append(box("YardEastN", W(24, -4.5, 33), [12, 9, 26], "grass"))
    g.append(box("RampFill", W(25, -7.5, 18), [14, 3, 4], "rock"))
    # the path down to the bank: a 21-degree slope, 0.6 m thick, its ends sunk in
    run, drop = RAMP_X1 - RAMP_X0, -BANK_Y
    slope = math.degrees(math.atan2(drop, run))
    up = (math.sin(math.radians(slope)), math.cos(math.radians(slope)))
    cx, cy = (RAMP_X0 + RAMP_X1) / 2, BANK_Y / 2
    g.append(box("RiverPath", W(cx - 0.3 * up[0], cy - 0.3 * up[1], (RAMP_Z0 + RAMP_Z1) / 2),
                 [math.hypot(run, drop) + 0.8, 0.6, RAMP_Z1 - RAMP_Z0], "mud", rot=[0, 0, -slope]))
    # the bank at the water (north half) and the far side
    g.append(box("RiverBank", W((GORGE_W + BANK_E) / 2, BANK_Y - 1.75, 23), [BANK_E - GORGE_W, 3.5, 46], "mud"))
    g.append(box("FarBank", W(63, -4.5, 0), [34, 9, 92], "grassDark"))
    # cliff faces: darker rock skins over the slabs' sides
    for name, x, z, l in [("CliffWS", GORGE_W + 0.05, -15, 62), ("CliffWN", GORGE_W + 0.05, 33, 26),
                          ("CliffE", GORGE_E - 0.05, 0, 92)]:
        g.append(visual(name, W(x, -4.5, z), [0.12, 9, l], "rockDark"))
    # outcrops break up the cliff faces
    for i in range(16):
        east = i % 2 == 1
        z = -42 + i * 5.5
        if not east and RAMP_Z0 - 2 < z < RAMP_Z1 + 2:
            continue
        x = GORGE_E - 0.3 if east else (GORGE_W + 0.3 if z < 0 else BANK_E - 0.2)
        y = -2.0 - (i % 3) * 1.2 if (east or z < 0) else BANK_Y + 0.6
        g.append(visual("Outcrop%d" % i, W(x, y, z), [1.2 + (i % 3) * 0.5, 1.4 + (i % 4) * 0.6, 2.5 + (i % 5) * 0.7],
                        "rock" if i % 3 else "rockDark", [11 * (i % 4), 23 * i, 7 * (i % 3)]))
    # the river: dark water, a lighter layer of ripples, the bed far below
    g.append(visual("WaterS", W((GORGE_W + GORGE_E) / 2, WATER_Y - 0.05, -23), [GORGE_E - GORGE_W, 0.1, 46], "water"))
    g.append(visual("WaterN", W((BANK_E + GORGE_E) / 2, WATER_Y - 0.05, 23), [GORGE_E - BANK_E, 0.1, 46], "water"))
    g.append(visual("RipplesS", W((GORGE_W + GORGE_E) / 2, WATER_Y + 0.02, -23), [GORGE_E - GORGE_W, 0.02, 46], "ripples"))
    g.append(visual("RipplesN", W((BANK_E + GORGE_E) / 2, WATER_Y + 0.02, 23), [GORGE_E - BANK_E, 0.02, 46], "ripples"))
    # the bed has no collider: one who falls in is caught by the fall volumes under the water
    g.append(visual("RiverBed", W((GORGE_W + GORGE_E) / 2, -15, 0), [GORGE_E - GORGE_W, 2, 92], "riverbed"))
    # the edge of the world: invisible walls behind the forest
    for name, x, z, sx, sz in [("EdgeW", -45.8, 0, 0.4, 92), ("EdgeE", 79.8, 0, 0.4, 92),
                               ("EdgeS", 17, -45.8, 126, 0.4), ("EdgeN", 17, 45.8, 126, 0.4)]:
        g.append({"name": name, "position": W(x, 1.5, z), "components": [{"type": "BoxCollider", "size": [sx, 20, sz]}]})
    # reeds and stones along the bank
    for i in range(14):
        z = 2 + i * 3.1 + (i % 3) * 0.6
        x = BANK_E - 0.2 - (i % 4) * 0.25
        g.append(visual("Reed%d" % i, W(x, BANK_Y + 0.45, z), [0.06, 0.9 + (i % 3) * 0.2, 0.06], "reed", [8 * (i % 3 - 1), 0, 6]))
    for i, (x, z, s) in enumerate([(31.2, 4, 0.8), (33.8, 9, 0.5), (31.0, 30, 1.0), (34.2, 38, 0.6), (32.0, 43, 0.9)]):
        g.append(box("BankStone%d" % i, W(x, BANK_Y + s * 0.3, z), [s, s * 0.7, s * 0.9], "stone", rot=[0, 23 * i, 0]))
    # uneven yard: low mounds sunk into the ground, gentle enough to walk over
    for i, (x, z, sx, sz, tx, tz) in enumerate([(-30, 0, 16, 12, 3, 2), (-28, 28, 12, 10, -2, 3), (4, 28, 14, 8, 2, -2),
                                                 (-20, -30, 14, 10, -3, 2), (60, 10, 20, 16, 2, 3), (62, -30, 18, 14, -2, 2)]):
        g.append(box("Mound%d" % i, W(x, -1.15, z), [sx, 2.4, sz], "grassDark" if i % 2 else "grass", rot=[tx, 15 * i, tz]))
    # paths of trodden earth
    for name, x, z, sx, sz in [("PathYard", -10, -20, 40, 2.2), ("PathBarn", -8, -9, 2.2, 22), ("PathBridge", 16, -20, 22, 2.2),
                               ("PathRiver", 10, 18, 16, 2.2), ("PathTown", 62, -20, 28, 2.6)]:
        g.append(visual(name, W(x, 0.005, z), [sx, 0.01, sz], "mud"))
    return g


def bridge():
    """A plank bridge on rope rails from the yard (x 27) to the far bank (x 49); the
    planks between HOLE_X0 and HOLE_X1 are gone (the level's FloorHole fills the gap)."""
    b = []
    top = 0.03
    for name, x0, x1 in [("DeckW", 27.0, HOLE_X0), ("DeckE", HOLE_X1, 49.0)]:
        b.append(box(name, W((x0 + x1) / 2, top - 0.3, BRIDGE_Z), [x1 - x0, 0.6, 2 * BRIDGE_HALF], "boards"))
    for k in range(12):
        x = 27.5 + k * 1.95
        if HOLE_X0 - 0.2 < x < HOLE_X1 + 0.2:
            continue
        b.append(visual("Slat%d" % k, W(x, top + 0.01, BRIDGE_Z), [0.25, 0.02, 2 * BRIDGE_HALF], "woodDark"))
    # rails: solid up to the hand rope, so one can only fall where the planks are missing
    for side, z in [("S", BRIDGE_Z - BRIDGE_HALF - 0.05), ("N", BRIDGE_Z + BRIDGE_HALF + 0.05)]:
        b.append({"name": "Rail" + side, "position": W(38, 0.6, z),
                  "components": [{"type": "BoxCollider", "size": [22, 1.2, 0.1]}]})
        b.append(visual("Rope" + side, W(38, 1.1, z), [22, 0.05, 0.05], "rope"))
        b.append(visual("RopeLow" + side, W(38, 0.55, z), [22, 0.035, 0.035], "rope"))
        for k in range(12):
            b.append(visual("Post%s%d" % (side, k), W(27.2 + k * 1.98, 0.6, z), [0.1, 1.25, 0.1], "woodDark"))
    for k in range(8):  # cross ropes under the deck
        b.append(visual("Under%d" % k, W(29 + k * 2.6, top - 0.7, BRIDGE_Z), [0.04, 0.04, 2.6], "rope", [0, 0, 30]))
    return b


# ---- buildings ----------------------------------------------------------------------------
BARN = (-6.0, 8.0, -6.0, 6.0, 5.0)          # x0, x1, z0, z1, wall height
BARN_DOOR = (-1.2, 1.2)                      # along z, in the west wall
LOFT_X0, LOFT_Y = 3.2, 3.0
WORKSHOP = (12.0, 20.0, -32.0, -24.0, 3.0)
WORKSHOP_DOOR = (15.2, 16.8)                 # along x, in the north wall
BOATHOUSE = (16.0, 24.0, 26.0, 34.0, 3.0)
BOATHOUSE_DOOR = (19.2, 20.8)                # along x, in the south wall
SMOKEHOUSE = (-40.0, -34.0, 32.0, 38.0, 2.8)
SMOKEHOUSE_DOOR = (34.2, 35.8)               # along z, in the east wall
FARMHOUSE = (-24.0, -8.0, 25.0, 35.0, 6.0)
HEDGE_W, HEDGE_E, HEDGE_Z, HEDGE_N = -45.6, 8.95, 17.0, 45.6  # the farmhouse yard's hedge
HEDGE_GAP = (33.0, 35.0)  # the way in, along z in its east side


def barn():
    x0, x1, z0, z1, h = BARN
    o = []
    o += walls_with_door("BarnW", x0, z0, x0, z1, h, BARN_DOOR, "barnRed", lintel=2.6)
    o += [wall("BarnE", x1, z0, x1, z1, h, "barnRed"), wall("BarnS", x0, z0, x1, z0, h, "barnRed"),
          wall("BarnN", x0, z1, x1, z1, h, "barnRed")]
    o += gable("BarnGableW", x0, z0, z1, h, h + 2.5) + gable("BarnGableE", x1, z0, z1, h, h + 2.5)
    o += pitched_roof("BarnRoof", x0, x1, z0, z1, h, h + 2.5)
    o.append(visual("BarnFloor", W((x0 + x1) / 2, 0.01, (z0 + z1) / 2), [x1 - x0, 0.02, z1 - z0], "floorDark"))
    # the hay loft over the east part, reached by the ladder at z -3
    o.append(box("Loft", W((LOFT_X0 + x1) / 2, LOFT_Y - 0.15, 0), [x1 - LOFT_X0, 0.3, z1 - z0], "boards"))
    for z in (-5.6, 5.6):
        o.append(box("LoftPost%d" % (0 if z < 0 else 1), W(LOFT_X0 + 0.1, (LOFT_Y - 0.3) / 2, z), [0.2, LOFT_Y - 0.3, 0.2], "woodDark"))
    o.append(box("LoftRailS", W(LOFT_X0 + 0.05, LOFT_Y + 0.5, -4.8), [0.08, 1.0, 2.4], "woodDark"))
    o.append(box("LoftRailN", W(LOFT_X0 + 0.05, LOFT_Y + 0.5, 1.8), [0.08, 1.0, 8.4], "woodDark"))
    for i, (x, z) in enumerate([(6.8, 4.8), (6.8, 3.6), (5.6, 4.8), (7.0, -4.6)]):
        o.append(inst("House/Haystack", "LoftHay%d" % i, W(x, LOFT_Y, z), [0, 90 * (i % 2), 0]))
    for i, (x, z) in enumerate([(6.5, -4.5), (6.5, 4.2)]):
        o.append(inst("House/Haystack", "BarnHay%d" % i, W(x, 0, z), [0, 10 + 80 * i, 0]))
    o.append(inst("House/Workbench", "BarnBench", W(0.5, 0, 5.45), [0, 180, 0]))
    o.append(inst("House/Barrel", "BarnBarrel", W(-5.2, 0, 5.2)))
    o.append(inst("House/Crate", "BarnCrate", W(-5.1, 0, -5.1)))
    return group("Barn", [0, 0, 0], o)


def shed(prefix, box_, door, door_wall, material="boards"):
    """A one-room shed with a doorway 1.6 m wide and 2.45 m high in the wall named."""
    x0, x1, z0, z1, h = box_
    o = []
    sides = {"S": (x0, z0, x1, z0), "N": (x0, z1, x1, z1), "W": (x0, z0, x0, z1), "E": (x1, z0, x1, z1)}
    for name, (a0, b0, a1, b1) in sides.items():
        if name == door_wall:
            o += walls_with_door(prefix + name, a0, b0, a1, b1, h, door, material, lintel=2.45)
        else:
            o.append(wall(prefix + name, a0, b0, a1, b1, h, material))
    o.append(visual(prefix + "Floor", W((x0 + x1) / 2, 0.01, (z0 + z1) / 2), [x1 - x0, 0.02, z1 - z0], "floorDark"))
    o.append(visual(prefix + "Roof", W((x0 + x1) / 2, h + 0.2, (z0 + z1) / 2), [x1 - x0 + 0.8, 0.14, z1 - z0 + 0.8],
                    "roofTin", [4, 0, 0]))
    return o


def farmhouse():
    """Grandpa's house: shut, lit windows, a porch on the south side with its steps."""
    x0, x1, z0, z1, h = FARMHOUSE
    o = [wall("HouseS", x0, z0, x1, z0, h, "siding", t=0.3), wall("HouseN", x0, z1, x1, z1, h, "siding", t=0.3),
         wall("HouseW", x0, z0, x0, z1, h, "siding", t=0.3), wall("HouseE", x1, z0, x1, z1, h, "siding", t=0.3)]
    o += pitched_roof("HouseRoof", x0, x1, z0, z1, h, h + 3.0, "roof")
    o += gable("HouseGableW", x0, z0, z1, h, h + 3.0, "siding") + gable("HouseGableE", x1, z0, z1, h, h + 3.0, "siding")
    for i, (x, y) in enumerate([(-21, 1.6), (-10.5, 1.6), (-21, 4.4), (-16, 4.4), (-10.5, 4.4)]):
        o.append(visual("HouseWindow%d" % i, W(x, y, z0 - 0.17), [1.2, 1.3, 0.04], "windowLit" if i != 3 else "glass"))
    o.append(visual("HouseDoor", W(-15, 1.1, z0 - 0.17), [1.2, 2.2, 0.05], "woodDark"))
    # porch, 0.25 m over the yard (a step anyone walks onto)
    o.append(box("Porch", W(-15, -0.05, 23.25), [8, 0.6, 3.5], "floorDark"))
    for i, x in enumerate([-18.9, -11.1]):
        o.append(box("PorchPost%d" % i, W(x, 1.45, 21.6), [0.16, 2.9, 0.16], "trim"))
    o.append(visual("PorchRoof", W(-15, 3.0, 23.2), [8.6, 0.12, 4.0], "roof", [-8, 0, 0]))
    o.append(inst("House/RockingChair", "GrandpaChair", W(-13.2, 0.25, 23.8), [0, 160, 0]))
    o.append(inst("House/SideTable", "PorchTable", W(-12.2, 0.25, 24.3)))
    return group("Farmhouse", [0, 0, 0], o)


def smokehouse():
    o = shed("Smoke", SMOKEHOUSE, SMOKEHOUSE_DOOR, "E", "woodDark")
    o.append(inst("House/Table", "SmokeTable", W(-37.5, 0, 36.0)))
    for i in range(3):
        o.append(visual("Ham%d" % i, W(-38.5 + i * 0.8, 2.1, 33.2), [0.25, 0.45, 0.2], mat("#5a2a22", "noise"), mesh="sphere"))
    return group("Smokehouse", [0, 0, 0], o)


def workshop():
    o = shed("Workshop", WORKSHOP, WORKSHOP_DOOR, "N")
    o.append(inst("House/Workbench", "WorkshopBench", W(12.55, 0, -28.0), [0, 90, 0]))
    o.append(inst("House/Shelf", "WorkshopShelf", W(16.0, 0, -31.7)))
    o.append(inst("House/Barrel", "WorkshopBarrel", W(19.3, 0, -31.2)))
    return group("Workshop", [0, 0, 0], o)


def boathouse():
    o = shed("Boathouse", BOATHOUSE, BOATHOUSE_DOOR, "S")
    o.append(inst("House/Crate", "PaddleRack", W(22.8, 0, 32.6)))
    # an old boat turned over on trestles
    o.append(visual("OldBoat", W(18.5, 0.8, 31.5), [1.1, 0.5, 3.6], "woodPale", [0, 8, 180], "sphere"))
    for i, z in enumerate([30.4, 32.6]):
        o.append(box("Trestle%d" % i, W(18.5, 0.3, z), [1.2, 0.6, 0.15], "woodDark"))
    return group("Boathouse", [0, 0, 0], o)


def yard_things():
    o = []
    # the campfire where Ridora warms her hands
    o.append(group("campfireStones", W(-24, 0, -8), [
        visual("Stone%d" % i, [1.0 * math.cos(i * 0.785), 0.12, 1.0 * math.sin(i * 0.785)], [0.35, 0.25, 0.3], "stone")
        for i in range(8)] + [visual("Embers", [0, 0.06, 0], [0.9, 0.1, 0.9], "ember"),
                              {"name": "FireGlow", "position": [0, 0.6, 0],
                               "components": [{"type": "Light", "lightType": "point", "color": "#ff8030", "intensity": 1.4,
                                               "range": 7}]}]))
    for i, (dx, dz, rot) in enumerate([(-2.2, 0.4, 80), (1.8, 1.6, 20)]):
        o.append(box("FireLog%d" % i, W(-24 + dx, 0.2, -8 + dz), [1.8, 0.35, 0.35], "bark", rot=[0, rot, 0]))
    # stumps
    for name, x, z in [("treeStump1", -32, 10), ("treeStump2", 6, -28)]:
        o.append(box(name, W(x, 0.25, z), [0.8, 0.5, 0.8], "bark"))
    # a well, a woodpile, an old tractor short of a wheel
    o.append(box("Well", W(-12, 0.4, -20), [1.4, 0.8, 1.4], "stone"))
    o.append(visual("WellRoof", W(-12, 2.1, -20), [1.8, 0.1, 1.6], "roof", [0, 0, 12]))
    for i, x in enumerate([-12.65, -11.35]):
        o.append(visual("WellPost%d" % i, W(x, 1.4, -20), [0.1, 1.5, 0.1], "woodDark"))
    for i in range(3):
        o.append(box("Woodpile%d" % i, W(-19.5, 0.25 + 0.4 * i, -12 + 0.1 * i), [2.4 - 0.4 * i, 0.4, 0.9], "bark"))
    o.append(box("TractorBody", W(10, 0.9, 18), [1.6, 1.0, 3.0], mat("#5a1f18", "metal", specular=0.4)))
    o.append(visual("TractorCab", W(10, 1.9, 18.8), [1.3, 1.2, 1.1], mat("#2a2a2a", "metal")))
    for i, (x, z, r) in enumerate([(9.05, 17.0, 0.5), (10.95, 19.2, 0.7), (9.05, 19.2, 0.7)]):
        o.append(visual("TractorWheel%d" % i, W(x, r, z), [0.3, 2 * r, 2 * r], "metalDark", [0, 0, 90], "cylinder"))
    o.append(inst("House/Crate", "YardCrate", W(-6.5, 0, 14.5), [0, 20, 0]))
    o.append(box("BridgeBench", W(25, 0.22, -24), [1.6, 0.44, 0.45], "woodDark"))
    o.append(inst("House/Barrel", "WorkshopRainBarrel", W(20.8, 0, -23.2)))
    o.append(inst("House/Crate", "BoathouseCrate", W(15.2, 0, 25.2), [0, 12, 0]))
    o.append(inst("House/Haystack", "YardHay0", W(-28, 0, -18), [0, 25, 0]))
    o.append(inst("House/Haystack", "YardHay1", W(4, 0, 12), [0, 70, 0]))
    # the power line from the pole by the barn door to the barn
    o.append(box("PowerPole", W(-9, 2.6, 5), [0.22, 5.2, 0.22], "woodDark"))
    o.append(visual("PowerArm", W(-9, 5.0, 5), [0.1, 0.1, 1.4], "woodDark"))
    dx, dy, dz = 3.0, -1.5, -3.6
    length = math.sqrt(dx * dx + dy * dy + dz * dz)
    yaw = math.degrees(math.atan2(-dz, dx))
    pitch = math.degrees(math.asin(dy / length))
    o.append(visual("PowerWire", W(-9 + dx / 2, 5.0 + dy / 2, 5 + dz / 2), [length, 0.03, 0.03], "metalDark", [0, yaw, pitch]))
    o.append(visual("PowerWireDown", W(-8.85, 2.8, 5), [0.03, 4.4, 0.03], "metalDark"))
    o.append(visual("PowerBox", W(-8.85, 0.9, 5), [0.2, 0.35, 0.3], "metal"))
    return o


def fences():
    o = []
    # along the cliff top, with gaps at the bridge and the river path
    n = 0
    for z0, z1 in [(-44, BRIDGE_Z - 3.5), (BRIDGE_Z + 2, RAMP_Z0 - 0.5), (RAMP_Z1 + 0.5, 44)]:
        k = int((z1 - z0) // 3)
        for i in range(k):
            o.append(inst("House/Fence", "FenceCliff%02d" % n, W(29.0, 0, z0 + 1.5 + 3 * i), [0, 90, 0]))
            n += 1
    # short rails from the fence to the bridge's rails, so the way onto the bridge is the deck
    for name, z0, z1 in [("BridgeWingS", BRIDGE_Z - 3.5, BRIDGE_Z - BRIDGE_HALF - 0.05),
                         ("BridgeWingN", BRIDGE_Z + BRIDGE_HALF + 0.05, BRIDGE_Z + 2)]:
        o.append(box(name, W(29.0, 0.55, (z0 + z1) / 2), [0.12, 1.1, z1 - z0], "woodDark"))
    # a tall hedge round the farmhouse yard, from the world's west edge along z 17 and up along
    # x 8.5 to the north edge: from the porch one sees nothing of the yard, where the escapes
    # begin, and a player running from Ridora cannot blunder into the dog lying there. The one
    # way in is a gap in the east side (z 33..35) behind a second stretch of hedge (x 11,
    # z 31..37), so no line of sight runs through it. 2.8 m: over a player on a crate too
    h = 2.8
    o.append(box("HedgeS", W((HEDGE_W + HEDGE_E) / 2, h / 2, HEDGE_Z), [HEDGE_E - HEDGE_W, h, 0.9], "leaves"))
    x = HEDGE_E - 0.45
    for name, z0, z1 in [("HedgeE", HEDGE_Z - 0.45, HEDGE_GAP[0]), ("HedgeNE", HEDGE_GAP[1], HEDGE_N)]:
        o.append(box(name, W(x, h / 2, (z0 + z1) / 2), [0.9, h, z1 - z0], "leaves"))
    o.append(box("HedgeScreen", W(x + 2.5, h / 2, (HEDGE_GAP[0] + HEDGE_GAP[1]) / 2), [0.9, h, 6.0], "leaves"))
    # bushes round the corner of the yard where the chapter starts: the way out is to the south-east
    for name, cx, cz, sx, sz in [("BushesN", -38.0, -29.5, 15.6, 1.4), ("BushesE", -30.9, -34.6, 1.4, 9.6)]:
        o.append(box(name, W(cx, 1.0, cz), [sx, 2.0, sz], "leaves"))
    # the paddock behind the barn
    for i in range(6):
        o.append(inst("House/Fence", "FencePaddockS%d" % i, W(-26 + 3 * i, 0, -36)))
    for i in range(4):
        o.append(inst("House/Fence", "FencePaddockW%d" % i, W(-27.5, 0, -34.5 + 3 * i), [0, 90, 0]))
    return o


def forest():
    """The forest edge round the yard and on the far bank."""
    o = []
    spots = []
    for i in range(14):
        spots.append((-44 + (i % 2) * 1.8, -40 + i * 6.2))
    for i in range(11):
        spots.append((-38 + i * 6.4, 44 - (i % 2) * 1.6))
    for i in range(10):
        spots.append((-38 + i * 6.0, -44 + (i % 2) * 1.5))
    for i in range(10):
        spots.append((52 + (i % 3) * 5.5, -42 + i * 9.5))
    for i, (x, z) in enumerate(spots):
        kind = "DeadTree" if i % 4 == 1 else "Tree"
        o.append(inst("House/" + kind, "%s%d" % (kind, i), W(x, 0, z), [0, 41 * i, 0],
                      scale=[1.0 + 0.1 * (i % 3)] * 3))
    for i, (x, z) in enumerate([(-34, -20), (-2, 38), (12, 40), (-40, 18), (26, 42)]):
        o.append(inst("House/Tree", "YardTree%d" % i, W(x, 0, z), [0, 70 * i, 0]))
    return o


def lamp_post(name, pos, intensity=1.0, rng=7.0):
    x, y, z = pos
    return group(name, W(x, y, z), [
        visual("Post", [0, 1.4, 0], [0.12, 2.8, 0.12], "woodDark"),
        visual("Arm", [0.25, 2.75, 0], [0.5, 0.08, 0.08], "woodDark"),
        visual("Glass", [0.45, 2.55, 0], [0.18, 0.26, 0.18], "bulb", mesh="sphere"),
        {"name": "Light", "position": [0.45, 2.4, 0],
         "components": [{"type": "Light", "lightType": "point", "color": "#ffb060", "intensity": intensity, "range": rng}]}])


def lights():
    L = [{"name": "Moonlight", "position": W(0, 40, 0), "rotation": [36, 60, 0],
          "components": [{"type": "Light", "lightType": "directional", "color": "#7f95c4", "intensity": 0.45}]}]
    L.append(lamp_post("LampBridge", (26.5, 0, -17.8), 1.2, 8))
    L.append(lamp_post("LampRiver", (31.0, BANK_Y, 23.0), 1.0, 8))
    L.append(lamp_post("LampTown", (56.0, 0, -17.5), 1.0, 8))
    L.append(lamp_post("LampYard", (-14.0, 0, -14.0), 0.9, 8))
    L.append(inst("House/WallLamp", "BarnDoorLamp", W(-6.13, 3.1, 1.7), [0, -90, 0]))
    L.append(inst("House/WallLamp", "WorkshopLamp", W(14.4, 2.6, -23.87), [0, 0, 0]))
    L.append(inst("House/WallLamp", "BoathouseLamp", W(21.6, 2.6, 25.87), [0, 180, 0]))
    L.append(inst("House/WallLamp", "SmokehouseLamp", W(-33.87, 2.4, 36.6), [0, 90, 0]))
    L.append(inst("House/WallLamp", "PorchLamp", W(-16.8, 2.5, 24.82), [0, 180, 0]))
    L.append(inst("House/CeilingLamp", "BarnLamp", W(0, 4.8, 0),
                  overrides={"Light": {"components": [{"type": "Light", "intensity": 1.0, "range": 9}]}}))
    L.append(inst("House/CeilingLamp", "WorkshopCeilingLamp", W(16, 2.9, -28)))
    L.append(inst("House/CeilingLamp", "BoathouseCeilingLamp", W(20, 2.9, 30)))
    return L


def build():
    objects = [{"name": "Ground", "children": ground()},
               {"name": "Bridge", "children": bridge()},
               barn(), farmhouse(), smokehouse(),
               workshop(), boathouse(),
               {"name": "Yard", "children": yard_things() + fences()},
               {"name": "Forest", "children": forest()},
               {"name": "Lights", "children": lights()}]
    return objects
