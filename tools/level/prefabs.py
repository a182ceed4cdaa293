"""The house's pieces: the prefabs under content/resources/House/ (walls with
doorways, windows and ducts, stairs, furniture, lamps, yard things).
build() returns every piece by its path under House/; tools/level/make_house.py
writes them. A piece's origin and facing are in its "comment".
"""
import math

import held
import props
from kit import mat, part, r3

_built = {}  # House/ path -> prefab document, filled by build()


def write_prefab(path, obj, comment):
    _built[path] = {"comment": comment, "object": obj}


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
    furniture("Table", [1.6, 0.78, 0.9], props.table(),
              "Kitchen or dining table, 1.6 x 0.9 m, 0.78 m high, on turned legs; origin on the floor under its middle.")
    furniture("SideTable", [0.5, 0.6, 0.45], props.side_table(),
              "Bedside table with a drawer, 0.6 m high, drawer towards local +z.")
    furniture("Chair", [0.45, 0.95, 0.45], props.chair(), "Wooden chair, back towards local -z.")
    furniture("Bed", [1.0, 0.9, 2.0], props.bed(),
              "Single bed, headboard at local -z; the space under it is too low to hide in.")
    furniture("Wardrobe", [1.2, 2.1, 0.6], props.wardrobe(),
              "Tall closed wardrobe (not a hiding place), doors facing local +z.")
    furniture("Sofa", [2.0, 0.9, 0.9], props.sofa(), "Old sofa with rolled arms, back towards local -z.")
    furniture("Fridge", [0.7, 1.8, 0.7], props.fridge()["children"],
              "Humming old fridge with a freezer door over the main door, door facing local +z.")
    furniture("Stove", [0.6, 0.9, 0.6], props.stove()["children"],
              "Enamel gas stove with four burners, knobs, an oven door and a pot, front towards local +z.")
    furniture("CarBody", [1.8, 1.45, 4.3], props.car_body(),
              "An old saloon's body (no wheels, no collider), front towards local +z; its wheels "
              "(House/CarWheel) go at x +-0.85, y 0.35, z +-1.3.", collider=False)
    wheel = props.car_wheel()
    furniture("CarWheel", [0.22, 0.7, 0.7], wheel,
              "A car wheel 0.7 m across, centred on its origin, axle along local x (no collider).", collider=False)
    spare = [dict(o, components=[dict(o["components"][0], material=m)] + o["components"][1:])
             for o, m in zip(wheel, [mat("#2e2e2e", "noise", (6, 6)), mat("#8e9397", "metal", (3, 3), "#131415", 0.7)])]
    furniture("SpareWheel", [0.22, 0.7, 0.7], spare,
              "A loose car wheel to carry: a shade lighter than the fitted ones and its rim glints a little, "
              "so it can be found in the dark. Centred on its origin, axle along local x.", collider=False)
    furniture("Cupboard", [1.5, 0.9, 0.6], props.counter(),
              "Kitchen counter with a sink and a tap, front towards local +z.")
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
    furniture("Bathtub", [0.8, 0.6, 1.7], props.bathtub(), "Cast-iron roll-top bath on feet with something dark in it.")
    furniture("Rug", [2.0, 0.02, 1.4], [part("Cloth", [0, 0.01, 0], [2.0, 0.01, 1.4], "fabricRed", False)],
              "Rug (no collider).", collider=False)
    # Pictures: frame and a dark canvas; text on the wall comes from Pictures labels in the scene.
    for name, m, w, h in [("Picture", "picture1", 0.5, 0.65), ("PictureWide", "picture2", 0.8, 0.55)]:
        furniture(name, [w, h, 0.04],
                  [part("Frame", [0, 0, 0], [w + 0.08, h + 0.08, 0.03], "trim", False),
                   part("Painting", [0, 0, 0.018], [w, h, 0.01], m, False)],
                  "Framed picture, hung by its middle, facing local +z.", collider=False)
    # Lamps: the bulbs glow and let their light through (they cast no shadow); the room lamps cast soft shadows.
    def glow(o):
        o["components"][0]["castShadows"] = False
        return o
    furniture("CeilingLamp", [0.3, 0.6, 0.3],
              [part("Cord", [0, -0.2, 0], [0.015, 0.4, 0.015], "metalDark", False),
               part("Shade", [0, -0.43, 0], [0.34, 0.1, 0.34], "metalDark", False, mesh="cylinder"),
               glow(part("Bulb", [0, -0.5, 0], [0.1, 0.1, 0.1], "bulb", False, mesh="sphere")),
               {"name": "Light", "position": [0, -0.6, 0],
                "components": [{"type": "Light", "lightType": "point", "color": "#ffb36b", "intensity": 1.2, "range": 6,
                                "shadows": "soft"}]}],
              "Bare bulb on a cord with a tin shade; origin at the ceiling. Warm, weak point light.", collider=False)
    furniture("WallLamp", [0.2, 0.3, 0.2],
              [part("Bracket", [0, 0, 0.06], [0.05, 0.05, 0.12], "metalDark", False),
               glow(part("Glass", [0, 0.05, 0.14], [0.12, 0.16, 0.12], "bulb", False, mesh="sphere")),
               {"name": "Light", "position": [0, 0.05, 0.3],
                "components": [{"type": "Light", "lightType": "point", "color": "#ffa050", "intensity": 1.0, "range": 5}]}],
              "Outdoor wall lamp facing local +z, origin on the wall.", collider=False)
    furniture("Candle", [0.1, 0.3, 0.1],
              [part("Wax", [0, 0.08, 0], [0.06, 0.16, 0.06], "white", False, mesh="cylinder"),
               glow(part("Flame", [0, 0.19, 0], [0.03, 0.05, 0.03], "bulb", False, mesh="sphere")),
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
    furniture("RockingChair", [0.6, 1.0, 0.8], props.rocking_chair(),
              "Grandpa's rocking chair on curved rockers, front towards local +z.", collider=False)


def make_held():
    for hand_model, (name, build_item) in held.HELD.items():
        write_prefab("Held/" + name, {"name": name, "children": build_item()},
                     "What the first-person hand shows as " + hand_model + ": the grip at the origin, pointing "
                     "along local +z.")


def build():
    """Every House/ prefab by its path under House/, in a fixed order."""
    _built.clear()
    make_wall_prefabs()
    make_stairs()
    make_furniture()
    make_held()
    return dict(_built)
