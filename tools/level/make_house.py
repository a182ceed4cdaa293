#!/usr/bin/env python3
"""Writes the house pieces (content/resources/House/*.json) and the chapter-1
scene's geometry. Run from the repository root:  python3 tools/level/make_house.py

The house is laid out in its own frame: lx east (0..15), lz north (0..10),
y up; ground floor at y 0, first floor at 3, attic floor at 6, basement at -3.
H(lx, y, lz) turns that into world coordinates (the west wall stands at
x = -88.8, so the ladder on it matches the climbing camera at (-89.54, 2.2, -90.31)).
"""
import json
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
HOUSE_DIR = os.path.join(ROOT, "content", "resources", "House")

OX, OZ = -88.8, -95.3


def H(lx, y, lz):
    return [round(OX + lx, 3), round(y, 3), round(OZ + lz, 3)]


def r3(v):
    return [round(float(a), 3) for a in v]


# ---- materials --------------------------------------------------------------
def mat(color, texture="", scale=(1, 1), emission=None, specular=0.0):
    m = {"color": color}
    if texture:
        m["texture"] = texture
        m["textureScale"] = list(scale)
    if emission:
        m["emission"] = emission
    if specular:
        m["specular"] = specular
    return m


M = {
    "siding": mat("#5b5249", "planks", (0.7, 0.7)),
    "wallpaper": mat("#7d6d55", "wallpaper", (0.8, 0.8)),
    "wallpaperGreen": mat("#5d6a52", "wallpaper", (0.8, 0.8)),
    "plaster": mat("#8a8478", "plaster", (0.5, 0.5)),
    "concrete": mat("#5e5d58", "concrete", (0.4, 0.4)),
    "floor": mat("#6a4a30", "planks", (0.6, 0.6)),
    "floorDark": mat("#4a3626", "planks", (0.6, 0.6)),
    "tiles": mat("#7e7c72", "tiles", (0.8, 0.8)),
    "roof": mat("#3a302c", "planks", (0.5, 0.5)),
    "trim": mat("#3b2a1d", "wood", (1, 1)),
    "wood": mat("#6e4c2e", "wood", (1, 1)),
    "woodDark": mat("#4a3220", "wood", (1, 1)),
    "woodPale": mat("#8a6a48", "wood", (1, 1)),
    "fabricRed": mat("#5a1f1c", "fabric", (2, 2)),
    "fabricBlue": mat("#2c3546", "fabric", (2, 2)),
    "fabricPale": mat("#8f8a7c", "fabric", (2, 2)),
    "metal": mat("#707478", "metal", (1, 1), specular=0.5),
    "metalDark": mat("#3a3c3e", "metal", (1, 1), specular=0.4),
    "white": mat("#b8b4a8", "noise", (1, 1), specular=0.3),
    "glass": mat("#1a2633b0", emission="#04070c", specular=0.9),
    "grass": mat("#34422a", "grass", (0.3, 0.3)),
    "dirt": mat("#3e3024", "dirt", (0.4, 0.4)),
    "pumpkin": mat("#b0581a", "noise", (1, 1), specular=0.2),
    "leaves": mat("#1d261a", "noise", (1, 1)),
    "bark": mat("#2e241c", "wood", (1, 1)),
    "bulb": mat("#ffd9a0", emission="#ffb060"),
    "screen": mat("#0a1018", emission="#1a2a44"),
    "picture1": mat("#3d2f28", "noise", (1, 1), emission="#020101"),
    "picture2": mat("#2b3a33", "noise", (1, 1)),
    "book1": mat("#5a2020", "fabric", (2, 2)),
    "book2": mat("#203a5a", "fabric", (2, 2)),
    "book3": mat("#4a4a20", "fabric", (2, 2)),
    "blood": mat("#3a0606", "noise", (1, 1), specular=0.6),
}


def mr(material, mesh="box"):
    c = {"type": "MeshRenderer", "material": M[material] if isinstance(material, str) else material}
    if mesh != "box":
        c["mesh"] = mesh
    return c


COLL = {"type": "BoxCollider"}


def part(name, pos, size, material, collider=True, rot=None, mesh="box"):
    o = {"name": name, "position": r3(pos), "scale": r3(size), "components": [mr(material, mesh)]}
    if rot:
        o["rotation"] = r3(rot)
    if collider:
        o["components"].append(dict(COLL))
    return o


def group(name, pos, children, rot=None, components=None):
    o = {"name": name, "position": r3(pos)}
    if rot:
        o["rotation"] = r3(rot)
    if components:
        o["components"] = components
    o["children"] = children
    return o


def write_prefab(path, obj, comment):
    doc = {"comment": comment, "object": obj}
    full = os.path.join(HOUSE_DIR, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(dump(doc))
        f.write("\n")


def dump(doc):
    """JSON with one object per line inside children lists: readable and diff-friendly."""
    text = json.dumps(doc, indent=1)
    return compact(doc, 0)


def compact(v, depth):
    pad = " " * depth
    if isinstance(v, dict):
        if "children" not in v and "objects" not in v and "object" not in v:
            return json.dumps(v)
        items = []
        for k, val in v.items():
            items.append(pad + " " + json.dumps(k) + ": " + compact(val, depth + 1))
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list) and v and isinstance(v[0], dict):
        return "[\n" + ",\n".join(pad + " " + compact(x, depth + 1) for x in v) + "\n" + pad + "]"
    return json.dumps(v)


# ---- house pieces (prefabs) -------------------------------------------------
WALL_H = 2.8
EXT_T = 0.24
INT_T = 0.12


def skinned(name, x0, x1, y0, y1, outer, inner, t):
    """A wall piece from x0..x1, y0..y1: one collider, an outer and an inner skin."""
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return {"name": name, "position": r3([cx, cy, 0]),
            "components": [{"type": "BoxCollider", "size": r3([w, h, t])}],
            "children": [part("Outer", [0, 0, -t / 4], [w, h, t / 2], outer, False),
                         part("Inner", [0, 0, t / 4], [w, h, t / 2], inner, False)]}


def plain(name, x0, x1, y0, y1, material, t):
    w, h = x1 - x0, y1 - y0
    return part(name, [(x0 + x1) / 2, (y0 + y1) / 2, 0], [w, h, t], material)


def wall_pieces(kind, width, opening, outer, inner, t):
    """Pieces of a wall `width` wide around an opening (x0, x1, y0, y1) or none."""
    half = width / 2
    pieces = []

    def add(name, x0, x1, y0, y1):
        if x1 - x0 < 0.01 or y1 - y0 < 0.01:
            return
        if outer == inner:
            pieces.append(plain(name, x0, x1, y0, y1, outer, t))
        else:
            pieces.append(skinned(name, x0, x1, y0, y1, outer, inner, t))

    if opening is None:
        add("Wall", -half, half, 0, WALL_H)
        return pieces
    ox0, ox1, oy0, oy1 = opening
    add("Left", -half, ox0, 0, WALL_H)
    add("Right", ox1, half, 0, WALL_H)
    add("Below", ox0, ox1, 0, oy0)
    add("Above", ox0, ox1, oy1, WALL_H)
    return pieces


def frame_trims(opening, t, sill=False):
    ox0, ox1, oy0, oy1 = opening
    d = t + 0.06
    trims = [part("JambL", [ox0 - 0.04, (oy0 + oy1) / 2, 0], [0.08, oy1 - oy0, d], "trim", False),
             part("JambR", [ox1 + 0.04, (oy0 + oy1) / 2, 0], [0.08, oy1 - oy0, d], "trim", False),
             part("Head", [(ox0 + ox1) / 2, oy1 + 0.04, 0], [ox1 - ox0 + 0.16, 0.08, d], "trim", False)]
    if sill:
        trims.append(part("Sill", [(ox0 + ox1) / 2, oy0 - 0.03, 0], [ox1 - ox0 + 0.2, 0.06, d + 0.08], "trim", False))
    return trims


def window_glass(opening):
    ox0, ox1, oy0, oy1 = opening
    cx, cy = (ox0 + ox1) / 2, (oy0 + oy1) / 2
    w, h = ox1 - ox0, oy1 - oy0
    return [part("Glass", [cx, cy, 0], [w, h, 0.03], "glass", True),
            part("BarV", [cx, cy, 0.03], [0.05, h, 0.04], "trim", False),
            part("BarH", [cx, cy, 0.03], [w, 0.05, 0.04], "trim", False),
            part("BarV_out", [cx, cy, -0.03], [0.05, h, 0.04], "trim", False),
            part("BarH_out", [cx, cy, -0.03], [w, 0.05, 0.04], "trim", False)]


DOOR_OPENING = (-0.65, 0.65, 0.0, 2.3)
WINDOW_OPENING = (-0.6, 0.6, 0.9, 2.1)
VENT_OPENING = (-0.6, 0.6, 0.0, 1.4)  # a crouching player is 0.96 m across and tall, and steps up 0.3 m


def make_wall_prefabs():
    write_prefab("ExtWall", {
        "name": "ExtWall",
        "components": [{"type": "BoxCollider", "center": [0, 0.5, 0]}],
        "children": [part("Outer", [0, 0.5, -0.25], [1, 1, 0.5], "siding", False),
                     part("Inner", [0, 0.5, 0.25], [1, 1, 0.5], "wallpaper", False)]},
        "Outside wall, one unit long, high and thick: scale it to [length, 2.8, 0.24]. "
        "Weathered planks face local -z (outside), wallpaper +z (inside).")
    for name, opening, trims, glass, comment in [
        ("ExtWallDoor", DOOR_OPENING, True, False, "Outside wall 3 m wide with a 1.3 x 2.3 m doorway in the middle."),
        ("ExtWallWindow", WINDOW_OPENING, True, True, "Outside wall 3 m wide with a 1.2 x 1.2 m window (sill at 0.9 m)."),
    ]:
        kids = wall_pieces("ext", 3.0, opening, "siding", "wallpaper", EXT_T)
        kids += frame_trims(opening, EXT_T, sill=glass)
        if glass:
            kids += window_glass(opening)
        write_prefab(name, {"name": name, "children": kids}, comment + " Planks outside (-z), wallpaper inside (+z).")
    write_prefab("IntWall", {
        "name": "IntWall", "components": [{"type": "BoxCollider", "center": [0, 0.5, 0]}],
        "children": [part("Face", [0, 0.5, 0], [1, 1, 1], "wallpaper", False)]},
        "Inside partition, unit size: scale to [length, 2.8, 0.12].")
    write_prefab("IntWallGreen", {
        "name": "IntWallGreen", "components": [{"type": "BoxCollider", "center": [0, 0.5, 0]}],
        "children": [part("Face", [0, 0.5, 0], [1, 1, 1], "wallpaperGreen", False)]},
        "Inside partition with green wallpaper, unit size: scale to [length, 2.8, 0.12].")
    write_prefab("BasementWall", {
        "name": "BasementWall", "components": [{"type": "BoxCollider", "center": [0, 0.5, 0]}],
        "children": [part("Face", [0, 0.5, 0], [1, 1, 1], "concrete", False)]},
        "Basement wall, unit size: scale to [length, 2.8, thickness].")
    kids = wall_pieces("int", 2.0, DOOR_OPENING, "wallpaper", "wallpaper", INT_T) + frame_trims(DOOR_OPENING, INT_T)
    write_prefab("IntWallDoor", {"name": "IntWallDoor", "children": kids},
                 "Inside partition 2 m wide with a 1.3 x 2.3 m doorway in the middle.")
    kids = wall_pieces("int", 2.0, DOOR_OPENING, "concrete", "concrete", 0.3) + frame_trims(DOOR_OPENING, 0.3)
    write_prefab("BasementWallDoor", {"name": "BasementWallDoor", "children": kids},
                 "Basement wall 2 m wide, 0.3 m thick, with a 1.3 x 2.3 m doorway.")
    kids = wall_pieces("int", 2.0, VENT_OPENING, "wallpaper", "wallpaper", INT_T)
    kids += [part("DuctTop", [0, 1.44, 0], [1.3, 0.08, 0.2], "metalDark", False),
             part("DuctL", [-0.64, 0.7, 0], [0.08, 1.4, 0.2], "metalDark", False),
             part("DuctR", [0.64, 0.7, 0], [0.08, 1.4, 0.2], "metalDark", False)]
    write_prefab("IntWallVent", {"name": "IntWallVent", "children": kids},
                 "Inside partition 2 m wide with a 1.0 x 1.1 m duct opening at the floor (crawl through crouching).")


def step_stairs(name, steps, rise, run, width, comment):
    kids = []
    for i in range(steps):
        top = (i + 1) * rise
        kids.append(part("Step%02d" % (i + 1), [i * run + run / 2, top / 2, 0], [run, top, width], "woodDark", False))
        kids.append(part("Tread%02d" % (i + 1), [i * run + run / 2 - 0.01, top + 0.015, 0], [run + 0.03, 0.03, width + 0.02], "wood", False))
    length = steps * run
    total = steps * rise
    ang = math.degrees(math.atan2(total, length))
    rail_len = math.hypot(length, total)
    # one smooth slope to walk on, its top through the foot and the top edge: a capsule
    # catches on step edges that are shorter than it is wide, and the slope bakes cleanly
    t = 0.6
    rad = math.radians(ang)
    ext = 0.55  # the foot end sinks below the floor slab
    kids.append({"name": "Ramp", "position": r3([length / 2 + t / 2 * math.sin(rad) - ext / 2 * math.cos(rad),
                                                 total / 2 - t / 2 * math.cos(rad) - ext / 2 * math.sin(rad), 0]),
                 "rotation": r3([0, 0, ang]), "components": [{"type": "BoxCollider", "size": r3([rail_len + ext, t, width])}]})
    kids.append(part("Handrail", [length / 2, total / 2 + 0.95, width / 2 + 0.03], [rail_len, 0.06, 0.06], "trim", False, rot=[0, 0, ang]))
    for k in range(0, steps, 4):
        kids.append(part("Baluster%02d" % k, [k * run + run / 2, (k + 1) * rise + 0.45, width / 2 + 0.03], [0.05, 0.9, 0.05], "trim", False))
    write_prefab(name, {"name": name, "children": kids}, comment)


def make_stairs():
    step_stairs("Stairs15", 15, 0.2, 0.253, 1.1,
                "Stairs up one storey (3 m): 15 steps of 0.2 x 0.253 m, 1.1 m wide, along local +x, "
                "walked on as one slope.")
    step_stairs("Stairs12", 12, 0.25, 0.27, 1.1,
                "Steep stairs up 3 m (cellar, attic): 12 steps of 0.25 x 0.27 m, 1.1 m wide, along local +x, "
                "walked on as one slope.")


# ---- furniture ----------------------------------------------------------------
def legs(w, d, h, inset=0.06, size=0.06, material="woodDark"):
    out = []
    for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        out.append(part("Leg%d" % (i + 1), [sx * (w / 2 - inset), h / 2, sz * (d / 2 - inset)], [size, h, size], material, False))
    return out


def furniture(name, size, kids, comment, collider=True, extra=None):
    comps = []
    if collider:
        comps.append({"type": "BoxCollider", "size": r3(size), "center": r3([0, size[1] / 2, 0])})
    if extra:
        comps += extra
    o = {"name": name}
    if comps:
        o["components"] = comps
    o["children"] = kids
    write_prefab(name, o, comment)


def make_furniture():
    furniture("Table", [1.6, 0.78, 0.9],
              [part("Top", [0, 0.76, 0], [1.6, 0.05, 0.9], "wood", False)] + legs(1.6, 0.9, 0.74),
              "Kitchen or dining table, 1.6 x 0.9 m, 0.78 m high; origin on the floor under its middle.")
    furniture("SideTable", [0.5, 0.6, 0.45],
              [part("Top", [0, 0.58, 0], [0.5, 0.04, 0.45], "woodDark", False),
               part("Drawer", [0, 0.45, 0], [0.44, 0.2, 0.4], "wood", False)] + legs(0.5, 0.45, 0.56, 0.04, 0.04),
              "Bedside table with a drawer, 0.6 m high.")
    furniture("Chair", [0.45, 0.95, 0.45],
              [part("Seat", [0, 0.46, 0], [0.45, 0.05, 0.45], "wood", False),
               part("Back", [0, 0.72, -0.2], [0.45, 0.5, 0.04], "wood", False)] + legs(0.45, 0.45, 0.44, 0.04, 0.04),
              "Wooden chair, back towards local -z.")
    furniture("Bed", [1.0, 0.9, 2.0],
              [part("Frame", [0, 0.22, 0], [1.0, 0.3, 2.0], "woodDark", False),
               part("Mattress", [0, 0.45, 0.05], [0.92, 0.16, 1.85], "fabricPale", False),
               part("Blanket", [0, 0.54, 0.3], [0.96, 0.05, 1.3], "fabricRed", False),
               part("Pillow", [0, 0.57, -0.7], [0.6, 0.1, 0.35], "fabricPale", False),
               part("Headboard", [0, 0.55, -0.98], [1.0, 1.0, 0.06], "woodDark", False),
               part("Footboard", [0, 0.4, 0.98], [1.0, 0.6, 0.06], "woodDark", False)],
              "Single bed, headboard at local -z; the space under it is too low to hide in.")
    furniture("Wardrobe", [1.2, 2.1, 0.6],
              [part("Body", [0, 1.05, 0], [1.2, 2.1, 0.6], "woodDark", False),
               part("DoorL", [-0.3, 1.05, 0.31], [0.58, 1.95, 0.03], "wood", False),
               part("DoorR", [0.3, 1.05, 0.31], [0.58, 1.95, 0.03], "wood", False),
               part("Knobs", [0, 1.05, 0.34], [0.16, 0.04, 0.03], "metal", False),
               part("Crown", [0, 2.12, 0], [1.28, 0.06, 0.66], "trim", False)],
              "Tall closed wardrobe (not a hiding place), doors facing local +z.")
    furniture("Sofa", [2.0, 0.9, 0.9],
              [part("Base", [0, 0.22, 0], [2.0, 0.3, 0.9], "fabricBlue", False),
               part("Seat", [0, 0.42, 0.05], [1.8, 0.14, 0.8], "fabricBlue", False),
               part("Back", [0, 0.65, -0.36], [2.0, 0.6, 0.18], "fabricBlue", False),
               part("ArmL", [-0.92, 0.5, 0], [0.16, 0.35, 0.9], "fabricBlue", False),
               part("ArmR", [0.92, 0.5, 0], [0.16, 0.35, 0.9], "fabricBlue", False)],
              "Old sofa, back towards local -z.")
    furniture("Fridge", [0.7, 1.8, 0.7],
              [part("Body", [0, 0.9, 0], [0.7, 1.8, 0.7], "white", False),
               part("Seam", [0, 1.2, 0.352], [0.68, 0.02, 0.01], "metalDark", False),
               part("Handle", [0.28, 1.4, 0.37], [0.04, 0.3, 0.04], "metal", False)],
              "Humming old fridge, door facing local +z.")
    furniture("Stove", [0.6, 0.9, 0.6],
              [part("Body", [0, 0.45, 0], [0.6, 0.9, 0.6], "white", False),
               part("Oven", [0, 0.4, 0.302], [0.5, 0.4, 0.01], "metalDark", False),
               part("Plate", [0, 0.905, 0], [0.56, 0.01, 0.56], "metalDark", False),
               part("Pot", [-0.13, 1.0, 0.1], [0.22, 0.18, 0.22], "metal", False, mesh="cylinder")],
              "Kitchen stove with a pot.")
    furniture("Cupboard", [1.5, 0.9, 0.6],
              [part("Body", [0, 0.43, 0], [1.5, 0.86, 0.6], "woodPale", False),
               part("Top", [0, 0.88, 0], [1.54, 0.04, 0.64], "tiles", False),
               part("Doors", [0, 0.43, 0.302], [1.4, 0.74, 0.01], "wood", False),
               part("Sink", [0.3, 0.86, 0.02], [0.5, 0.06, 0.4], "metal", False)],
              "Kitchen counter with a sink, front towards local +z.")
    # sides, back and boards collide (not one solid box): what lies on a board can be taken
    furniture("Shelf", [1.0, 1.9, 0.35],
              [part("SideL", [-0.48, 0.95, 0], [0.04, 1.9, 0.35], "woodDark"),
               part("SideR", [0.48, 0.95, 0], [0.04, 1.9, 0.35], "woodDark"),
               part("Back", [0, 0.95, -0.16], [1.0, 1.9, 0.02], "woodDark")]
              + [part("Board%d" % i, [0, 0.05 + i * 0.45, 0], [0.94, 0.03, 0.33], "wood") for i in range(5)]
              + [part("Books%d" % i, [-0.15 + 0.1 * i, 0.21 + i * 0.45, 0.02], [0.5 - 0.05 * i, 0.28, 0.22],
                      ["book1", "book2", "book3"][i % 3], False) for i in range(4)],
              "Bookshelf with books and jars, back towards local -z.", collider=False)
    furniture("Crate", [0.7, 0.7, 0.7],
              [part("Body", [0, 0.35, 0], [0.7, 0.7, 0.7], "woodPale", False),
               part("Band", [0, 0.35, 0], [0.72, 0.08, 0.72], "woodDark", False)],
              "Wooden crate to hide behind.")
    furniture("Barrel", [0.6, 0.9, 0.6],
              [part("Body", [0, 0.45, 0], [0.6, 0.9, 0.6], "woodDark", False, mesh="cylinder"),
               part("Hoop", [0, 0.7, 0], [0.63, 0.05, 0.63], "metalDark", False, mesh="cylinder")],
              "Old rain barrel (scenery).")
    furniture("Workbench", [1.8, 0.9, 0.7],
              [part("Top", [0, 0.86, 0], [1.8, 0.08, 0.7], "woodPale", False),
               part("Shelf", [0, 0.2, 0], [1.7, 0.04, 0.6], "wood", False)] + legs(1.8, 0.7, 0.82, 0.06, 0.08),
              "Plain workbench for the garage.")
    furniture("TV", [0.8, 1.1, 0.5],
              [part("Stand", [0, 0.25, 0], [0.8, 0.5, 0.5], "woodDark", False),
               part("Box", [0, 0.78, 0], [0.6, 0.5, 0.45], "metalDark", False),
               part("Screen", [0, 0.78, 0.226], [0.46, 0.36, 0.01], "screen", False)],
              "Old television on a stand; its screen glows faintly, front local +z.",
              extra=None)
    furniture("Bathtub", [0.8, 0.6, 1.7],
              [part("Tub", [0, 0.3, 0], [0.8, 0.6, 1.7], "white", False),
               part("Water", [0, 0.5, 0], [0.66, 0.02, 1.5], "blood", False)],
              "Cast-iron bath with something dark in it.")
    furniture("Rug", [2.0, 0.02, 1.4], [part("Cloth", [0, 0.01, 0], [2.0, 0.01, 1.4], "fabricRed", False)],
              "Rug (no collider).", collider=False)
    # Pictures: frame and a dark canvas; text on the wall comes from Pictures labels in the scene.
    for name, m, w, h in [("Picture", "picture1", 0.5, 0.65), ("PictureWide", "picture2", 0.8, 0.55)]:
        furniture(name, [w, h, 0.04],
                  [part("Frame", [0, 0, 0], [w + 0.08, h + 0.08, 0.03], "trim", False),
                   part("Painting", [0, 0, 0.018], [w, h, 0.01], m, False)],
                  "Framed picture, hung by its middle, facing local +z.", collider=False)
    # Lamps
    furniture("CeilingLamp", [0.3, 0.6, 0.3],
              [part("Cord", [0, -0.2, 0], [0.015, 0.4, 0.015], "metalDark", False),
               part("Shade", [0, -0.43, 0], [0.34, 0.1, 0.34], "metalDark", False, mesh="cylinder"),
               part("Bulb", [0, -0.5, 0], [0.1, 0.1, 0.1], "bulb", False, mesh="sphere"),
               {"name": "Light", "position": [0, -0.6, 0],
                "components": [{"type": "Light", "lightType": "point", "color": "#ffb36b", "intensity": 1.2, "range": 6}]}],
              "Bare bulb on a cord with a tin shade; origin at the ceiling. Warm, weak point light.", collider=False)
    furniture("WallLamp", [0.2, 0.3, 0.2],
              [part("Bracket", [0, 0, 0.06], [0.05, 0.05, 0.12], "metalDark", False),
               part("Glass", [0, 0.05, 0.14], [0.12, 0.16, 0.12], "bulb", False, mesh="sphere"),
               {"name": "Light", "position": [0, 0.05, 0.3],
                "components": [{"type": "Light", "lightType": "point", "color": "#ffa050", "intensity": 1.0, "range": 5}]}],
              "Outdoor wall lamp facing local +z, origin on the wall.", collider=False)
    furniture("Candle", [0.1, 0.3, 0.1],
              [part("Wax", [0, 0.08, 0], [0.06, 0.16, 0.06], "white", False, mesh="cylinder"),
               part("Flame", [0, 0.19, 0], [0.03, 0.05, 0.03], "bulb", False, mesh="sphere"),
               {"name": "Light", "position": [0, 0.3, 0],
                "components": [{"type": "Light", "lightType": "point", "color": "#ff9a40", "intensity": 0.8, "range": 3.5}]}],
              "A candle on its saucer with a small flickerless light.", collider=False)
    # Outdoors
    furniture("Pumpkin", [0.5, 0.4, 0.5],
              [part("Body", [0, 0.2, 0], [0.55, 0.4, 0.5], "pumpkin", False, mesh="sphere"),
               part("Stem", [0, 0.43, 0], [0.05, 0.1, 0.05], "leaves", False, mesh="cylinder")],
              "A pumpkin of the patch.", collider=False)
    kids = [part("Rail%d" % i, [0, 0.35 + 0.7 * i, 0.04], [3.0, 0.08, 0.03], "woodDark", False) for i in range(2)]
    kids += [part("Picket%d" % i, [-1.35 + 0.3 * i, 0.7, 0], [0.12, 1.4, 0.03], "woodDark", False) for i in range(10)]
    furniture("Fence", [3.0, 1.6, 0.1], kids,
              "Picket fence panel 3 m long along local x, 1.4 m high; a solid collider so nobody slips through.")
    furniture("Tree", [0.6, 3, 0.6],
              [part("Trunk", [0, 2.5, 0], [0.45, 5.0, 0.45], "bark", False, mesh="cylinder"),
               part("Branch1", [0.6, 4.2, 0], [1.6, 0.15, 0.15], "bark", False, rot=[0, 0, 30]),
               part("Branch2", [-0.5, 4.6, 0.2], [1.4, 0.12, 0.12], "bark", False, rot=[0, 20, -35]),
               part("Crown", [0, 6.0, 0], [3.2, 2.8, 3.0], "leaves", False, mesh="sphere")],
              "Dark old tree, 7 m high.")
    furniture("DeadTree", [0.4, 3, 0.4],
              [part("Trunk", [0, 2.0, 0], [0.35, 4.0, 0.35], "bark", False, mesh="cylinder"),
               part("Branch1", [0.5, 3.2, 0], [1.4, 0.1, 0.1], "bark", False, rot=[0, 0, 40]),
               part("Branch2", [-0.45, 3.5, 0.1], [1.2, 0.09, 0.09], "bark", False, rot=[0, 30, -45]),
               part("Branch3", [0.1, 3.9, -0.4], [1.0, 0.08, 0.08], "bark", False, rot=[50, 0, 10])],
              "Leafless tree.")
    furniture("Haystack", [1.4, 1.0, 1.0], [part("Hay", [0, 0.5, 0], [1.4, 1.0, 1.0], mat("#6e5d36", "noise"), False)],
              "Bale of hay.")
    furniture("RockingChair", [0.6, 1.0, 0.8],
              [part("Seat", [0, 0.45, 0], [0.55, 0.05, 0.5], "wood", False),
               part("Back", [0, 0.8, -0.25], [0.55, 0.7, 0.05], "wood", False, rot=[-10, 0, 0]),
               part("RockerL", [-0.25, 0.08, 0], [0.04, 0.06, 0.8], "woodDark", False),
               part("RockerR", [0.25, 0.08, 0], [0.04, 0.06, 0.8], "woodDark", False),
               part("PostL", [-0.25, 0.26, 0], [0.04, 0.36, 0.04], "woodDark", False),
               part("PostR", [0.25, 0.26, 0], [0.04, 0.36, 0.04], "woodDark", False)],
              "Grandpa's rocking chair on the porch.", collider=False)


# ---- the level ----------------------------------------------------------------
objects = []


def add(o):
    objects.append(o)
    return o


def inst(prefab, name, pos, rot=None, scale=None, **kw):
    o = {"prefab": prefab, "name": name, "position": r3(pos)}
    if rot is not None:
        o["rotation"] = r3(rot)
    if scale is not None:
        o["scale"] = r3(scale)
    o.update(kw)
    return o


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
    o = {"name": name, "comment": comment, "children": children}
    return add(o)


def build_level():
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
    gf += ext_run("WallE", 0, (15, 0), "E", ["W3.5", "D", "W0.5", "N"])
    # corridor walls (lz 4.2 south side, 5.8 north side)
    gf += int_run("CorrS", 0, (0.06, 4.2), "x", ["W1.44", "D", "W1.5", "D", "W3.0", "W2.5", "V", "W0.44"], green=True)
    gf += int_run("CorrN", 0, (0.06, 5.8), "x", ["W2.44", "D", "W2.5", "O3", "W1.5", "D", "W1.44"])
    gf += int_run("Part5", 0, (4.4, 0.12), "z", ["W4.02"], green=True)
    gf += int_run("Part10", 0, (10.0, 0.12), "z", ["W4.02"])
    gf += int_run("Part7N", 0, (7.0, 5.86), "z", ["W4.02"])
    gf += int_run("Part10N", 0, (10.0, 5.86), "z", ["W4.02"])
    # stairs up and down in the stair hall
    # 3.8 m of stairs from lx 5.2 leave room at the foot (the bedroom wall stands at lx 4.4)
    # and a landing 0.9 m wide at the top, before the wall at lx 10
    gf.append(inst("House/Stairs15", "StairsUp", H(5.2, 0, 0.78)))
    gf.append(inst("House/Stairs12", "StairsCellar", H(9.54, -3.0, 3.08), [0, 180, 0]))
    gf.append(part("CellarRailS", H(8.3, 0.75, 2.17), [3.3, 0.5, 0.06], "trim"))  # rails 0.5..1 m up
    gf.append(part("CellarRailN", H(8.3, 0.75, 4.08), [3.2, 0.5, 0.06], "trim"))
    gf += corner_posts("Corner", 0)
    storey("GroundFloor", gf, "Bedroom (south-west), stair hall, pantry behind the duct (south-east); living room, "
           "entrance hall, kitchen (north); corridor between them from the west wall to the back door.")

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
    storey("FirstFloor", ff, "Storeroom and bedroom (west), upper hall over the stairs, the study behind the code "
           "door (north-east) and the attic stair room behind the breakable wall (south-east); a hole in the corridor floor.")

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
    for k, (w, y0, h) in enumerate([(5.0, 6.0, 1.0), (5.0, 7.0, 1.0), (2.6, 8.0, 1.0), (0.9, 9.0, 0.8)]):
        at.append(part("Partition_%d" % k, H(7.5, y0 + h / 2, 5.0), [0.15, h, w], "woodDark"))
    # roof
    slope = math.degrees(math.atan2(4.0, 5.0))
    for rname, sgn in [("RoofS", -1), ("RoofN", 1)]:
        lz0, y0 = 5.0 + sgn * 5.7, 6.0 - 0.7 * 0.8
        cz, cy = (lz0 + 5.0) / 2, (y0 + 10.0) / 2
        length = math.hypot(5.7, 10.0 - y0)
        at.append(part(rname, H(7.5, cy + 0.1, cz), [16.0, 0.15, length], "roof", False,
                       rot=[sgn * slope, 0, 0]))
    at.append(part("Ridge", H(7.5, 10.15, 5.0), [16.0, 0.12, 0.3], "trim", False))
    at.append(part("Chimney", H(11.0, 9.5, 6.5), [0.7, 2.2, 0.7], mat("#4a3a34", "brick", (1, 1)), False))
    storey("Attic", at, "West loft (reached by the ladder, the safe zone) and east attic (attic stairs), "
           "parted by a board wall; knee walls where the roof gets low.")

    # Basement --------------------------------------------------------------
    bs = []
    bs.append(slab("Floor", -0.3, 15.3, -0.3, 10.3, -3.0, "concrete", 0.6))
    bs += int_run("WallS", -3, (-0.15, -0.15), "x", ["W15.3"], basement=True)
    bs += int_run("WallN", -3, (-0.15, 10.15), "x", ["W15.3"], basement=True)
    bs += int_run("WallW", -3, (-0.15, -0.15), "z", ["W10.3"], basement=True)
    bs += int_run("WallE", -3, (15.15, -0.15), "z", ["W10.3"], basement=True)
    bs += int_run("Part11", -3, (11.0, 0.0), "z", ["W5", "D", "W3"], basement=True)
    bs += int_run("Part65", -3, (0.0, 6.5), "x", ["W3", "D", "W6"], basement=True)
    storey("Basement", bs, "Cellar under the house: the main room at the foot of the stairs, the storeroom behind "
           "the red door (east) and the fuel cellar behind the grate (north-west).")



# ---- outside, furniture, light and the game's objects --------------------------
def W(x, y, z):
    return [round(x, 3), round(y, 3), round(z, 3)]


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
    out.append(inst("House/RockingChair", "GrandpaChair", H(11.2, 0.02, 11.0), [0, 200, 0]))
    out.append(inst("House/WallLamp", "PorchLamp", H(10.0, 2.2, 10.13), [0, 0, 0]))
    # the ladder's wall: a lantern at the far end of the west wall keeps it findable
    out.append(inst("House/WallLamp", "WestLamp", H(-0.13, 2.4, 8.8), [0, -90, 0],
                    overrides={"Light": {"components": [{"type": "Light", "intensity": 0.6, "range": 4}]}}))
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
    out.append(inst("House/CeilingLamp", "GarageLamp", W(-67.0, gh, -89.0)))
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
    out.append(inst("House/Candle", "ShedCandle", W(-86.5, 0.95, -78.0)))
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


def furnish():
    f = []
    A = f.append
    # ground floor ------------------------------------------------------------
    A(inst("House/Bed", "BedGF", H(0.75, 0, 1.18)))
    A(inst("House/SideTable", "sideTable_4", H(1.65, 0, 0.45)))
    A(inst("House/Wardrobe", "WardrobeGF", H(3.95, 0, 1.2), [0, -90, 0]))
    A(inst("House/Rug", "RugGF", H(2.6, 0.0, 2.4)))
    A(inst("House/Picture", "PictureBedroom", H(0.15, 1.6, 3.3), [0, 90, 0]))
    A(inst("House/Shelf", "ShelfPantry1", H(11.2, 0, 0.32)))
    A(inst("House/Shelf", "ShelfPantry2", H(12.3, 0, 0.32)))
    A(inst("House/Crate", "CratePantry1", H(14.4, 0, 0.6)))
    A(inst("House/Crate", "CratePantry2", H(14.4, 0.7, 0.6), [0, 20, 0]))
    A(inst("House/Barrel", "BarrelPantry", H(10.5, 0, 3.6)))
    A(inst("House/Sofa", "Sofa", H(3.0, 0, 9.4), [0, 180, 0]))
    A(inst("House/TV", "TV", H(0.4, 0, 7.5), [0, 90, 0]))
    A(inst("House/Table", "table45", H(5.4, 0, 8.3), [0, 90, 0]))
    A(inst("House/Chair", "ChairMainRoom", H(5.4, 0, 7.1), [0, 180, 0]))
    A(inst("House/Chair", "ChairMainRoom2", H(5.4, 0, 9.4)))
    A(inst("House/Shelf", "ShelfLiving", H(0.32, 0, 9.2), [0, 90, 0]))
    A(inst("House/Rug", "RugLiving", H(2.0, 0.0, 7.8), [0, 90, 0]))
    A(inst("House/PictureWide", "PictureLiving", H(2.8, 1.7, 9.87), [0, 180, 0]))
    A(inst("House/Wardrobe", "WardrobeHall", H(9.55, 0, 8.5), [0, -90, 0]))
    A(inst("House/Picture", "PictureHall", H(7.08, 1.6, 8.2), [0, 90, 0]))
    A(inst("House/Fridge", "kitchenFridge", H(14.45, 0, 9.35), [0, -90, 0]))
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
    A(inst("House/SideTable", "SideTableFF", H(1.7, 3, 9.55)))
    A(inst("House/Picture", "PictureFF", H(0.15, 4.6, 7.2), [0, 90, 0]))
    A(inst("House/Bathtub", "Bathtub", H(9.4, 3, 8.9)))
    A(inst("House/Cupboard", "BathSink", H(6.2, 3, 9.55), [0, 180, 0]))
    A(inst("House/Shelf", "ShelfHall", H(5.32, 3, 3.0), [0, 90, 0]))
    A(inst("House/Table", "StudyDesk", H(11.2, 3, 8.9)))
    A(inst("House/Chair", "StudyChair", H(11.2, 3, 8.1), [0, 180, 0]))
    A(inst("House/Shelf", "ShelfStudy", H(10.32, 3, 7.0), [0, 90, 0]))
    A(inst("House/PictureWide", "PictureStudy", H(12.5, 4.7, 9.87), [0, 180, 0]))
    A(inst("House/Crate", "CrateAtticRoom", H(10.6, 3, 0.6)))
    A(inst("House/Picture", "PictureCorridorFF", H(7.0, 4.6, 5.72), [0, 180, 0]))
    # attic ------------------------------------------------------------------
    A(inst("House/Crate", "CrateLoft1", H(1.2, 6, 3.2)))
    A(inst("House/Crate", "CrateLoft2", H(6.6, 6, 6.6), [0, 30, 0]))
    A(inst("House/Candle", "LoftCandle", H(6.6, 6.7, 6.6)))
    A(inst("House/Rug", "LoftBlanket", H(5.0, 6.0, 3.4)))
    A(inst("House/Crate", "CrateAttic1", H(9.0, 6, 3.2)))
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
              "components": [{"type": "Light", "lightType": "directional", "color": "#7f95c4", "intensity": 0.32}]})
    for name, pos, inten, rng in [("LampCorridorGF", H(8.5, 2.8, 5.0), 0.9, 6), ("LampKitchen", H(12.5, 2.8, 7.8), 1.1, 6),
                                  ("LampLiving", H(3.5, 2.8, 7.8), 0.7, 6), ("LampCorridorFF", H(2.5, 5.8, 5.0), 0.7, 5),
                                  ("LampStudy", H(12.5, 5.8, 7.8), 1.0, 6), ("LampCellar", H(7.0, -0.2, 3.0), 0.9, 7),
                                  ("LampCellarStore", H(13.0, -0.2, 5.0), 0.5, 5)]:
        L.append(inst("House/CeilingLamp", name, pos,
                      overrides={"Light": {"components": [{"type": "Light", "intensity": inten, "range": rng}]}}))
    L.append({"name": "TVGlow", "position": H(1.0, 1.0, 7.5),
              "components": [{"type": "Light", "lightType": "point", "color": "#4a6aa8", "intensity": 0.8, "range": 4}]})
    L.append({"name": "BedsideGlow", "position": H(1.65, 1.0, 0.6),
              "components": [{"type": "Light", "lightType": "point", "color": "#c07a3a", "intensity": 0.5, "range": 3.5}]})
    return L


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


def gameplay():
    """The game's own objects: player, opponents, level scripts, puzzle props."""
    g = []
    A = g.append
    # level scripts and scene settings
    A({"name": "GameLoad", "components": [{"type": "GameLoad"}]})
    A({"name": "SaveLoadG", "components": [{"type": "SaveLoadG"}]})
    A({"prefab": "text", "name": "text"})
    A({"name": "SceneSettings", "components": [
        {"type": "RenderSettings", "ambientColor": "#151a2a", "fogColor": "#080b14", "fogDensity": 0.045,
         "gamma": 1.0, "brightness": 1.15},
        # fine cells: the 1.1 m stairs keep a walkable strip between the wall and their open side
        {"type": "NavigationSettings", "cellSize": 0.1, "agentRadius": 0.35}]})
    A({"name": "Ambience", "components": [
        {"type": "AudioSource", "clip": "houseAmbience", "loop": True, "playOnAwake": True, "spatial": False,
         "volume": 0.5}]})
    A({"prefab": "UI/HUD", "name": "Canvas"})
    # the player and where the level starts
    spawn = H(2.6, 1.0, 2.4)
    A({"name": "SpawnPoint", "position": spawn})
    A({"prefab": "Player/FPSController", "name": "FPSController", "position": spawn, "rotation": [0, -135, 0]})
    A({"name": "PromoStart", "position": [spawn[0], 0.0, spawn[2]], "components": [
        {"type": "NavMeshAgent", "speed": 0.9, "radius": 0.3, "height": 1.6, "stoppingDistance": 0.3},
        {"type": "PromoStart"}]})
    A(inst("House/Crate", "benchCushion782q1", H(0.45, 0, 3.4), [0, 90, 0], scale=[1.2, 0.6, 0.6]))
    # opponents
    A({"prefab": "Opponents/Ridora", "name": "GrandMA", "position": H(8.5, 0.0, 5.0), "rotation": [0, -90, 0]})
    A({"name": "PosGrandPA", "position": H(10.6, 0.02, 11.3), "rotation": [0, 0, 0]})
    A({"prefab": "Opponents/Grandpa", "name": "GrandPA", "position": H(10.6, 0.02, 11.3)})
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
    A(door("Props/Door", "DoorBedroom", 2.5, 0, 4.2, 0, "-z"))
    A(door("Props/Door", "DoorFront", 8.5, 0, 10.0, 0, "-z"))
    A(door("Props/Door", "DoorBack", 15.0, 0, 5.0, -90, "+x"))
    A(door("Props/Door", "DoorKitchen", 12.5, 0, 5.8, 0, "+z"))
    A(door("Props/Door", "DoorStoreFF", 2.5, 3, 4.2, 0, "-z"))
    A(door("Props/Door", "DoorBedroomFF", 2.5, 3, 5.8, 0, "+z"))
    A(door("Props/DoorLocked", "DoorRed", 11.0, -3, 6.0, 90, "+x", lock="KeyRed"))
    A(inst("Props/DoorLocked", "DoorGreen", W(-64.3, 0.0, -90.0), [0, 0, 0], [1.3, 1.09, 1.0],
           components=[{"type": "Door", "Lock": True, "LockNameKey": "KeyGreen"}]))
    A(inst("Props/DoorReshetka", "Grate", H(4.0, -1.95, 6.5), [0, 0, 0], [1.3, 2.2, 1.0]))
    A(door("Props/DoorCode", "CodeDoor", 13.0, 3, 5.8, 180, "+z"))
    A(inst("Props/Keypad", "Keypad", H(11.85, 4.3, 5.68), [0, 90, 0]))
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
    A(inst("Props/BankaEnergy", "BankaEnergy2", H(5.32, 3.97, 3.0)))
    A(inst("Props/BankaEnergy", "BankaEnergy3", W(-62.4, 0.97, -87.5)))
    A(inst("Props/gm_map", "gm_map", H(9.0, 6.72, 3.2)))
    A(inst("Props/gm_tabcode", "gm_tabcode", H(4.9, 6.02, 3.4)))
    A(inst("Props/Radio", "Radio", H(2.4, 3.0, 9.6), [0, 180, 0]))  # on the floor: a key may lie on the bedside table
    A(inst("Props/Safe", "Safe", H(14.3, 3.0, 9.4), [0, -90, 0]))
    A(inst("Props/gm_keycar", "gm_keycar", H(14.3, 3.25, 9.4)))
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
        "Kusachki": [H(9.3, 0.05, 7.2), H(2.2, -2.9, 0.3), H(5.32, 3.52, 3.2)],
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
    # wall texts
    for n, (pos, rot) in enumerate([(H(4.33, 1.9, 3.0), -90), (H(7.08, 2.2, 7.0), 90), (W(-84.5, 2.3, -80.1), 180),
                                    (H(4.88, 4.4, 3.0), -90), (H(14.88, 1.8, 7.0), -90), (H(7.4, 7.2, 4.2), -90),
                                    (H(0.15, -1.5, 3.0), 90)], start=1):
        # a label reads from the side its forward points away from: face it into the room
        A({"name": "Pictures%d" % n, "position": pos, "rotation": [0, rot + 180, 0], "components": [
            {"type": "TextMesh", "text": "", "size": 0.08, "color": "#7a1410"}, {"type": "Pictures", "Number": n}]})
    return g


def main():
    os.makedirs(HOUSE_DIR, exist_ok=True)
    make_wall_prefabs()
    make_stairs()
    make_furniture()
    build_level()
    add({"name": "Outside", "comment": "Yard inside the picket fence: porch, garage, shed, pumpkin patch, trees.",
         "children": build_outside()})
    add({"name": "Furniture", "children": furnish()})
    add({"name": "Lights", "children": lights()})
    available = [o for o in gameplay() if prefab_exists(o)]
    objects.extend(available)
    import zones  # hiding wardrobes, trigger zones and the safe loft: tools/level/zones.py
    objects.extend(zones.build(H))
    scene = os.path.join(ROOT, "content", "scenes", "game.json")
    doc = {"comment": "Chapter 1: the village house at night. Written by tools/level/make_house.py; "
                      "the puzzle route is in docs/chapter1-route.md.", "objects": objects}
    with open(scene, "w") as f:
        f.write(compact(doc, 0))
        f.write("\n")
    print("wrote", scene, len(objects), "top-level objects")


def prefab_exists(o):
    path = o.get("prefab")
    if not path:
        return True
    if os.path.exists(os.path.join(ROOT, "content", "resources", path + ".json")):
        return True
    print("missing prefab", path, "for", o.get("name"))
    return False


if __name__ == "__main__":
    main()
