"""Shaped furniture: the pieces a player looks at closely (fridge, stove,
counter, table, chairs, beds, wardrobes, sofa, the car's body), built from
sized shapes (rounded boxes, turned legs, pushed-out outlines) that the
engine's ShapeMesh merges into one mesh per material. Every object of one
description shares its mesh, so six chairs cost one upload and one instanced
draw per material.

A shape is a dict as ShapeMesh reads it; shaped() puts a list of shapes of one
material on one object. Sizes are in metres in the piece's own frame (origin
on the floor under its middle, front towards local +z unless said otherwise).
"""
import math

from kit import M, mat, r3

# ---- materials of the shaped pieces --------------------------------------------
P = {
    "enamel": mat("#cdc8b8", specular=0.45),         # fridge and stove: smooth, glossy, plain
    "chrome": mat("#a4a8ac", "metal", (2, 2), specular=0.85),
    "bakelite": mat("#161412", specular=0.5),        # knobs, handles of old appliances
    "hob": mat("#1c1b1a", "metal", (3, 3), specular=0.35),
    "ovenGlass": mat("#0b0f12", emission="#010203", specular=0.9),
    "rubber": mat("#151515", "noise", (6, 6)),
    "carGlass": mat("#080b0f", emission="#010206", specular=0.25),
    "headlight": mat("#fff6d0", emission="#998c66", specular=0.8),
    "taillight": mat("#6a0c08", emission="#1e0202", specular=0.7),
    "plate": mat("#b9b4a2", specular=0.2),
    "paper": mat("#cbc3a8", "noise", (8, 8)),
    "carPaint": mat("#7d8a6a", "metal", (0.5, 0.5), specular=0.6),
    "rim": mat("#8a8e90", "metal", (3, 3), specular=0.7, emission="#0a0a0a"),
}


def material(name):
    """A material by its name here or in the kit, or a material given as it is."""
    if isinstance(name, dict):
        return name
    return P[name] if name in P else M[name]


# ---- shapes ------------------------------------------------------------------
def rbox(pos, size, radius, rot=None, segments=0):
    """A box of `size` centred on `pos`, edges rounded with `radius`."""
    s = {"shape": "roundedBox", "size": r3(size), "radius": round(radius, 4), "position": r3(pos)}
    if rot:
        s["rotation"] = r3(rot)
    if segments:
        s["segments"] = segments
    return s


def cyl(pos, diameter, height, radius=0.0, rot=None, segments=0, depth=None):
    """An upright cylinder (turned by `rot`), its rims rounded with `radius`."""
    s = {"shape": "cylinder", "size": r3([diameter, height, depth or diameter]), "position": r3(pos)}
    if radius:
        s["radius"] = round(radius, 4)
    if rot:
        s["rotation"] = r3(rot)
    if segments:
        s["segments"] = segments
    return s


def ellipsoid(pos, size, rot=None, segments=0):
    s = {"shape": "ellipsoid", "size": r3(size), "position": r3(pos)}
    if rot:
        s["rotation"] = r3(rot)
    if segments:
        s["segments"] = segments
    return s


def lathe(pos, outline, rot=None, segments=0):
    """`outline` (radius, height) turned about the local y axis."""
    s = {"shape": "lathe", "outline": [[round(a, 4), round(b, 4)] for a, b in outline], "position": r3(pos)}
    if rot:
        s["rotation"] = r3(rot)
    if segments:
        s["segments"] = segments
    return s


def extrude(pos, outline, depth, radius=0.0, rot=None, segments=0):
    """The outline (x, y) pushed out along local z to `depth`, edges rounded."""
    s = {"shape": "extrusion", "outline": [[round(a, 4), round(b, 4)] for a, b in outline],
         "size": [0, 0, round(depth, 4)], "position": r3(pos)}
    if radius:
        s["radius"] = round(radius, 4)
    if rot:
        s["rotation"] = r3(rot)
    if segments:
        s["segments"] = segments
    return s


def shaped(name, material_name, shapes, pos=(0, 0, 0), shadows=True):
    """One object drawing `shapes` merged, in one material."""
    mr = {"type": "MeshRenderer", "material": material(material_name)}
    if not shadows:
        mr["castShadows"] = False
    o = {"name": name, "components": [mr, {"type": "ShapeMesh", "shapes": shapes}]}
    if any(pos):
        o["position"] = r3(pos)
    return o


def arc(cx, cy, radius, a0, a1, steps):
    """Points on a circle from angle a0 to a1 (degrees), both ends included."""
    return [(cx + radius * math.cos(math.radians(a0 + (a1 - a0) * k / steps)),
             cy + radius * math.sin(math.radians(a0 + (a1 - a0) * k / steps))) for k in range(steps + 1)]


def turned_leg(height, top=0.025, waist=0.018, foot=0.02):
    """A turned table or chair leg standing on y 0: square-ish top block, a
    bead, a slim tapering shaft and a small foot (radius, height pairs)."""
    h = height
    return [(0, 0), (foot, 0), (foot + 0.004, 0.02), (waist, 0.05), (waist * 0.9, h * 0.45),
            (waist * 1.35, h * 0.62), (waist * 0.95, h * 0.68), (top, h * 0.72), (top, h), (0, h)]


# ---- kitchen -------------------------------------------------------------------
def fridge():
    """Old rounded fridge, 0.7 x 1.8 x 0.7: a freezer door over the main door,
    long chrome handles, a dark kick plate and a note held on the door."""
    body = [rbox([0, 0.93, -0.04], [0.7, 1.74, 0.6], 0.06),
            rbox([0, 1.515, 0.285], [0.68, 0.5, 0.07], 0.03),     # freezer door
            rbox([0, 0.66, 0.285], [0.68, 1.18, 0.07], 0.03)]     # main door
    handles = []
    for y, length in [(1.43, 0.22), (1.0, 0.42)]:
        handles.append(rbox([0.27, y, 0.36], [0.036, length, 0.03], 0.014, segments=1))
        for end in (-1, 1):
            handles.append(rbox([0.27, y + end * (length / 2 - 0.02), 0.33], [0.03, 0.03, 0.05], 0.01, segments=1))
    handles.append(rbox([-0.2, 1.70, 0.322], [0.14, 0.028, 0.008], 0.003, segments=1))  # maker's badge
    return {"name": "Fridge", "children": [
        shaped("Cabinet", "enamel", body),
        shaped("Handles", "chrome", handles),
        {"name": "KickPlate", "position": [0, 0.04, 0.0], "scale": [0.64, 0.08, 0.56],
         "components": [{"type": "MeshRenderer", "material": P["bakelite"]}]},
        {"name": "Note", "position": [-0.12, 1.05, 0.322], "rotation": [0, 0, 6], "scale": [0.13, 0.17, 0.004],
         "components": [{"type": "MeshRenderer", "material": P["paper"]}]},
    ]}


def burner(x, z, top):
    """A gas burner: a dark cup, its cap, and a cross of pan supports above."""
    return [cyl([x, top + 0.008, z], 0.15, 0.016, 0.005, segments=12),
            cyl([x, top + 0.022, z], 0.07, 0.014, 0.004, segments=10),
            rbox([x, top + 0.04, z], [0.19, 0.012, 0.014], 0),
            rbox([x, top + 0.04, z], [0.014, 0.012, 0.19], 0)]


def stove():
    """Enamel gas stove, 0.6 x 0.9 x 0.6: four burners with pan supports on a
    dark hob, a row of knobs, an oven door with a window and a chrome bar,
    a splash back, and a pot on the front burner."""
    top = 0.88
    body = [rbox([0, 0.46, -0.01], [0.6, 0.84, 0.58], 0.035),
            rbox([0, 0.96, -0.275], [0.6, 0.2, 0.05], 0.02),                  # splash back
            rbox([0, 0.42, 0.285], [0.52, 0.5, 0.03], 0.018, segments=1)]     # oven door
    hob = [rbox([0, top + 0.004, 0.015], [0.56, 0.01, 0.5], 0.004, segments=1)]
    for x, z in [(-0.14, 0.13), (0.14, 0.13), (-0.14, -0.12), (0.14, -0.12)]:
        hob += burner(x, z, top)
    knobs = [lathe([x, 0.78, 0.28], [(0, 0), (0.024, 0), (0.024, 0.012), (0.018, 0.03), (0, 0.03)],
                   rot=[90, 0, 0], segments=12) for x in (-0.21, -0.07, 0.07, 0.21)]
    knobs += [rbox([x, 0.78, 0.316], [0.008, 0.034, 0.008], 0) for x in (-0.21, -0.07, 0.07, 0.21)]
    bar = [cyl([0, 0.61, 0.338], 0.024, 0.46, 0.008, rot=[0, 0, 90], segments=10)]
    bar += [rbox([x, 0.61, 0.316], [0.022, 0.022, 0.04], 0.006, segments=1) for x in (-0.2, 0.2)]
    pot = [lathe([-0.14, top + 0.046, 0.13],
                 [(0, 0), (0.1, 0), (0.108, 0.01), (0.108, 0.15), (0.114, 0.158), (0.08, 0.165), (0.02, 0.172),
                  (0.016, 0.19), (0, 0.19)], segments=14),
           rbox([-0.14 - 0.13, top + 0.046 + 0.13, 0.13], [0.05, 0.018, 0.03], 0.008, segments=1),
           rbox([-0.14 + 0.13, top + 0.046 + 0.13, 0.13], [0.05, 0.018, 0.03], 0.008, segments=1)]
    return {"name": "Stove", "children": [
        shaped("Body", "enamel", body),
        shaped("Hob", "hob", hob),
        shaped("Knobs", "bakelite", knobs),
        shaped("Bar", "chrome", bar),
        {"name": "OvenWindow", "position": [0, 0.39, 0.301], "scale": [0.36, 0.2, 0.006],
         "components": [{"type": "MeshRenderer", "material": P["ovenGlass"]}]},
        {"name": "KickPlate", "position": [0, 0.025, 0.0], "scale": [0.56, 0.05, 0.54],
         "components": [{"type": "MeshRenderer", "material": P["bakelite"]}]},
        shaped("Pot", "chrome", pot),
    ]}


# ---- the car -------------------------------------------------------------------
CAR_YAW = [0, -90, 0]  # outlines are drawn with x forward; the car's front is local +z


def car_outline():
    """The lower body seen from the side (x forward, y up): bumpers' ends, a
    bonnet, the belt line and the boot, with an arch over each wheel."""
    out = [(-2.04, 0.30)]
    for cx in (-1.3, 1.3):
        out += arc(cx, 0.35, 0.41, 187.0, -7.0, 10)
    out += [(2.04, 0.30), (2.11, 0.40), (2.14, 0.66), (2.09, 0.79), (1.92, 0.86), (1.0, 0.93),
            (-1.55, 0.95), (-1.96, 0.92), (-2.1, 0.85), (-2.14, 0.6), (-2.1, 0.4)]
    return out


def car_body():
    """An old saloon's body, 4.3 m long and 1.8 m wide, front towards local +z,
    wheels (separate) at z +-1.3 with their axles 0.35 m up: the lower body
    with wheel arches, the cabin with its pillars and roof, dark windows,
    chrome bumpers, a grille, round headlights, red tail lights, mirrors and
    door handles."""
    cabin = [(-1.42, 0.9), (0.98, 0.9), (0.3, 1.40), (0.18, 1.44), (-0.86, 1.44), (-0.96, 1.40)]
    paint = [extrude([0, 0, 0], car_outline(), 1.76, 0.05, rot=CAR_YAW, segments=3),
             extrude([0, 0, 0], cabin, 1.46, 0.07, rot=CAR_YAW, segments=2)]
    paint += [rbox([side * 0.8, 0.98, 0.86], [0.16, 0.09, 0.06], 0.025, segments=1) for side in (-1, 1)]
    # windows: the side glass stands a centimetre proud of the cabin; the
    # windscreen and the rear window lie on its slopes
    glass = [extrude([0, 0, 0], [(-0.28, 0.99), (0.80, 0.99), (0.31, 1.36), (-0.28, 1.36)], 1.48, 0.015,
                     rot=CAR_YAW, segments=1),
             extrude([0, 0, 0], [(-1.28, 0.99), (-0.40, 0.99), (-0.40, 1.36), (-0.95, 1.36)], 1.48, 0.015,
                     rot=CAR_YAW, segments=1),
             rbox([0, 1.152, 0.645], [1.28, 0.02, 0.76], 0.008, rot=[36.3, 0, 0], segments=1),
             rbox([0, 1.155, -1.188], [1.28, 0.02, 0.62], 0.008, rot=[-46.8, 0, 0], segments=1)]
    chrome = [rbox([0, 0.40, 2.13], [1.86, 0.13, 0.12], 0.05),
              rbox([0, 0.42, -2.15], [1.86, 0.13, 0.12], 0.05),
              rbox([0, 0.62, 2.135], [0.78, 0.24, 0.03], 0.012, segments=1)]          # grille surround
    chrome += [rbox([side * 0.885, 0.86, z], [0.02, 0.025, 0.14], 0.008, segments=1)
               for side in (-1, 1) for z in (0.5, -0.55)]                            # door handles
    chrome += [cyl([x, 0.66, 2.125], 0.22, 0.03, 0.01, rot=[90, 0, 0], segments=16) for x in (-0.62, 0.62)]
    dark = [rbox([0, 0.62, 2.142], [0.7, 0.17, 0.02], 0.006, segments=1)]             # grille
    dark += [rbox([side * 0.881, 0.62, z], [0.01, 0.56, 0.012], 0.003, segments=1)   # door gaps
             for side in (-1, 1) for z in (0.92, -0.15, -1.05)]
    lamps = [cyl([x, 0.66, 2.145], 0.18, 0.02, 0.008, rot=[90, 0, 0], segments=16) for x in (-0.62, 0.62)]
    tails = [rbox([x, 0.74, -2.14], [0.26, 0.11, 0.04], 0.015, segments=1) for x in (-0.66, 0.66)]
    return [
        shaped("Paint", "carPaint", paint),
        shaped("Windows", "carGlass", glass),
        shaped("Chrome", "chrome", chrome),
        shaped("Trim", "bakelite", dark),
        shaped("Headlights", "headlight", lamps, shadows=False),
        shaped("TailLights", "taillight", tails, shadows=False),
        {"name": "PlateFront", "position": [0, 0.36, 2.2], "scale": [0.5, 0.11, 0.01],
         "components": [{"type": "MeshRenderer", "material": P["plate"]}]},
        {"name": "PlateRear", "position": [0, 0.56, -2.145], "scale": [0.5, 0.11, 0.01],
         "components": [{"type": "MeshRenderer", "material": P["plate"]}]},
    ]


def car_wheel():
    """A wheel 0.7 m across and 0.22 m wide, its axle along local x: a rounded
    tyre round a domed steel rim."""
    tyre = [(0.2, -0.11), (0.3, -0.11), (0.335, -0.095), (0.35, -0.06), (0.35, 0.06), (0.335, 0.095),
            (0.3, 0.11), (0.2, 0.11)]
    rim = [(0, -0.1), (0.21, -0.1), (0.21, 0.1), (0.17, 0.112), (0.08, 0.118), (0.03, 0.13), (0, 0.13)]
    return [shaped("Tyre", "rubber", [lathe([0, 0, 0], tyre, rot=[0, 0, 90], segments=24)]),
            shaped("Rim", "rim", [lathe([0, 0, 0], rim, rot=[0, 0, 90], segments=20)])]


# ---- tables and chairs -----------------------------------------------------------
def table(w=1.6, h=0.78, d=0.9):
    """A kitchen table: a top with softened edges over an apron, on four turned legs."""
    t = 0.045
    parts = [rbox([0, h - t / 2, 0], [w, t, d], 0.012)]
    parts += [rbox([0, h - t - 0.045, s * (d / 2 - 0.09)], [w - 0.2, 0.09, 0.022], 0.006, segments=1) for s in (-1, 1)]
    parts += [rbox([s * (w / 2 - 0.09), h - t - 0.045, 0], [0.022, 0.09, d - 0.2], 0.006, segments=1) for s in (-1, 1)]
    parts += [lathe([sx * (w / 2 - 0.09), 0, sz * (d / 2 - 0.09)], turned_leg(h - t), segments=10)
              for sx in (-1, 1) for sz in (-1, 1)]
    return [shaped("Wood", "wood", parts)]


def chair():
    """A kitchen chair, back towards local -z: turned front legs, back posts
    rising into a top rail with spindles, stretchers low between the legs."""
    parts = [rbox([0, 0.45, 0.0], [0.44, 0.04, 0.42], 0.012, segments=1)]
    parts += [lathe([sx * 0.19, 0, 0.17], turned_leg(0.43, 0.02, 0.013, 0.015), segments=8) for sx in (-1, 1)]
    parts += [rbox([sx * 0.19, 0.47, -0.19], [0.034, 0.94, 0.034], 0.008, segments=1) for sx in (-1, 1)]
    parts += [rbox([0, 0.86, -0.19], [0.36, 0.09, 0.026], 0.01, segments=1),
              rbox([0, 0.6, -0.19], [0.36, 0.035, 0.022], 0.008, segments=1)]
    parts += [rbox([x, 0.73, -0.19], [0.02, 0.22, 0.016], 0.006, segments=1) for x in (-0.09, 0, 0.09)]
    parts += [rbox([sx * 0.19, 0.14, -0.01], [0.02, 0.02, 0.34], 0.006, segments=1) for sx in (-1, 1)]
    parts += [rbox([0, 0.2, 0.17], [0.36, 0.02, 0.02], 0.006, segments=1)]
    return [shaped("Wood", "wood", parts)]


def side_table():
    """A bedside table, 0.6 m high: a top over a drawer with a brass knob, on
    slim tapered legs."""
    dark = [rbox([0, 0.5825, 0], [0.5, 0.035, 0.45], 0.01),
            rbox([0, 0.48, -0.01], [0.44, 0.17, 0.39], 0.006, segments=1)]
    dark += [lathe([sx * 0.2, 0, sz * 0.17], [(0, 0), (0.012, 0), (0.019, 0.4), (0.019, 0.565), (0, 0.565)], segments=8)
             for sx in (-1, 1) for sz in (-1, 1)]
    front = [rbox([0, 0.48, 0.19], [0.38, 0.125, 0.02], 0.006, segments=1)]
    knob = [lathe([0, 0.48, 0.2], [(0, 0), (0.008, 0), (0.006, 0.012), (0.014, 0.022), (0, 0.03)], rot=[90, 0, 0],
                  segments=10)]
    return [shaped("Body", "woodDark", dark), shaped("Drawer", "wood", front), shaped("Knob", "metal", knob)]


# ---- beds, wardrobes, sofa ---------------------------------------------------------
def bedpost(h):
    return [(0, 0), (0.03, 0), (0.03, 0.06), (0.024, 0.09), (0.024, h - 0.12), (0.032, h - 0.09),
            (0.026, h - 0.07), (0.02, h - 0.06), (0.034, h - 0.035), (0.028, h - 0.008), (0, h)]


def bed():
    """A single bed, headboard at local -z: turned posts with round tops, arched
    head- and footboards, side rails, a soft mattress and pillow, and a blanket
    that hangs over the mattress's sides with the sheet turned down over it."""
    wood = [lathe([sx * 0.47, 0, -0.97], bedpost(1.05), segments=10) for sx in (-1, 1)]
    wood += [lathe([sx * 0.47, 0, 0.97], bedpost(0.75), segments=10) for sx in (-1, 1)]
    wood += [rbox([sx * 0.47, 0.3, 0], [0.045, 0.18, 1.9], 0.01, segments=1) for sx in (-1, 1)]
    wood += [extrude([0, 0, -0.97], [(-0.45, 0.25), (0.45, 0.25), (0.45, 0.86)] + arc(0, 0.5, 0.61, 36, 144, 8)[1:-1]
                     + [(-0.45, 0.86)], 0.035, 0.01),
             extrude([0, 0, 0.97], [(-0.45, 0.25), (0.45, 0.25), (0.45, 0.6)] + arc(0, 0.2, 0.6, 42, 138, 6)[1:-1]
                      + [(-0.45, 0.6)], 0.035, 0.01)]
    pale = [rbox([0, 0.47, 0], [0.9, 0.18, 1.88], 0.06),
            rbox([0, 0.62, -0.72], [0.62, 0.12, 0.34], 0.055),
            rbox([0, 0.585, -0.39], [0.97, 0.05, 0.16], 0.022, segments=1)]     # sheet turned down
    # the blanket's cross-section: over the top and down both sides
    drape = [(-0.5, 0.4), (-0.5, 0.55), (-0.47, 0.585), (0.47, 0.585), (0.5, 0.55), (0.5, 0.4),
             (0.478, 0.4), (0.478, 0.55), (0.46, 0.562), (-0.46, 0.562), (-0.478, 0.55), (-0.478, 0.4)]
    red = [extrude([0, 0, 0.26], drape, 1.3, 0.004, segments=1)]
    return [shaped("Frame", "woodDark", wood), shaped("Bedding", "fabricPale", pale),
            shaped("Blanket", "fabricRed", red)]


def wardrobe(w=1.2, h=2.1, d=0.6, body="woodDark", doors="wood", knobs="metal"):
    """A wardrobe, doors facing local +z: a carcass on bun feet under a
    stepped cornice, two doors with raised panels (a gap between them) and
    two turned knobs."""
    carcass = [rbox([0, 1.08, 0], [w, 1.96, d], 0.012),
               rbox([0, 0.085, 0], [w - 0.02, 0.05, d - 0.02], 0.01, segments=1),
               rbox([0, 2.075, 0], [w + 0.05, 0.04, d + 0.03], 0.012, segments=1),
               rbox([0, 2.12, 0], [w + 0.09, 0.05, d + 0.05], 0.015, segments=1)]
    carcass += [ellipsoid([sx * (w / 2 - 0.07), 0.035, sz * (d / 2 - 0.07)], [0.08, 0.07, 0.08], segments=8)
                for sx in (-1, 1) for sz in (-1, 1)]
    leaf = (w - 0.04) / 2
    front = []
    for sx in (-1, 1):
        x = sx * (leaf / 2 + 0.01)
        front += [rbox([x, 1.08, d / 2 + 0.0125], [leaf, 1.9, 0.025], 0.008, segments=1),
                  rbox([x, 1.52, d / 2 + 0.03], [leaf - 0.13, 0.82, 0.016], 0.008, segments=1),
                  rbox([x, 0.58, d / 2 + 0.03], [leaf - 0.13, 0.6, 0.016], 0.008, segments=1)]
    knob = [lathe([sx * 0.06, 1.08, d / 2 + 0.025], [(0, 0), (0.009, 0), (0.007, 0.014), (0.016, 0.026), (0, 0.036)],
                  rot=[90, 0, 0], segments=10) for sx in (-1, 1)]
    return [shaped("Carcass", body, carcass), shaped("Doors", doors, front), shaped("Knobs", knobs, knob)]


def sofa():
    """An old three-seat sofa, back towards local -z: rolled arms, three seat
    and three back cushions, on short turned feet."""
    cloth = [rbox([0, 0.2, 0.02], [1.9, 0.22, 0.82], 0.04),
             rbox([0, 0.56, -0.37], [1.96, 0.62, 0.16], 0.05)]
    cloth += [rbox([x, 0.38, 0.07], [0.58, 0.14, 0.64], 0.05) for x in (-0.59, 0, 0.59)]
    cloth += [rbox([x, 0.62, -0.24], [0.58, 0.42, 0.15], 0.06, rot=[-10, 0, 0]) for x in (-0.59, 0, 0.59)]
    for sx in (-1, 1):
        cloth += [rbox([sx * 0.92, 0.38, 0.01], [0.16, 0.36, 0.86], 0.05),
                  cyl([sx * 0.925, 0.6, 0.02], 0.21, 0.86, 0.05, rot=[90, 0, 0], segments=14)]
    feet = [lathe([sx * 0.88, 0, sz * 0.34], [(0, 0), (0.022, 0), (0.03, 0.05), (0.034, 0.09), (0, 0.09)], segments=8)
            for sx in (-1, 1) for sz in (-1, 1)]
    return [shaped("Upholstery", "fabricBlue", cloth), shaped("Feet", "woodDark", feet)]


def counter():
    """The kitchen counter, front towards local +z: a pale cabinet on a dark
    plinth, three panelled doors with knobs, a tiled worktop and a sink with
    a tap."""
    body = [rbox([0, 0.47, -0.01], [1.5, 0.78, 0.58], 0.01)]
    tiles = [rbox([0, 0.88, 0], [1.54, 0.04, 0.64], 0.008, segments=1)]
    door_w = 0.46
    doors = []
    for i in (-1, 0, 1):
        x = i * (door_w + 0.02)
        doors += [rbox([x, 0.47, 0.29], [door_w, 0.7, 0.02], 0.006, segments=1),
                  rbox([x, 0.47, 0.305], [door_w - 0.1, 0.56, 0.012], 0.006, segments=1)]
    metal = [lathe([i * (door_w + 0.02) + 0.17, 0.72, 0.3], [(0, 0), (0.008, 0), (0.006, 0.012), (0.014, 0.022), (0, 0.03)],
                   rot=[90, 0, 0], segments=8) for i in (-1, 0, 1)]
    metal += [rbox([0.3, 0.9, 0.02], [0.52, 0.014, 0.42], 0.006, segments=1),          # the sink's rim
              cyl([0.3, 0.93, -0.2], 0.05, 0.06, 0.01, segments=10),                 # the tap
              cyl([0.3, 1.02, -0.2], 0.022, 0.16, segments=8),
              cyl([0.3, 1.09, -0.13], 0.02, 0.16, 0.008, rot=[90, 0, 0], segments=8),
              cyl([0.3, 1.07, -0.06], 0.02, 0.05, segments=8)]
    return [shaped("Cabinet", "woodPale", body), shaped("Worktop", "tiles", tiles), shaped("Doors", "wood", doors),
            shaped("Metal", "metal", metal),
            {"name": "Basin", "position": [0.3, 0.902, 0.02], "scale": [0.44, 0.012, 0.34],
             "components": [{"type": "MeshRenderer", "material": M["metalDark"]}]},
            {"name": "Plinth", "position": [0, 0.04, 0.0], "scale": [1.46, 0.08, 0.54],
             "components": [{"type": "MeshRenderer", "material": P["bakelite"]}]}]


def bathtub():
    """A cast-iron roll-top bath on four feet, 0.8 x 0.6 x 1.7, something dark in it."""
    tub = [rbox([0, 0.34, 0], [0.76, 0.46, 1.66], 0.14)]
    # the rolled rim round what is in it
    tub += [rbox([sx * 0.365, 0.575, 0], [0.07, 0.05, 1.7], 0.022, segments=1) for sx in (-1, 1)]
    tub += [rbox([0, 0.575, sz * 0.8], [0.8, 0.05, 0.1], 0.022, segments=1) for sz in (-1, 1)]
    feet = [lathe([sx * 0.27, 0, sz * 0.66], [(0, 0), (0.04, 0), (0.045, 0.02), (0.03, 0.06), (0.036, 0.12), (0, 0.14)],
                  segments=10) for sx in (-1, 1) for sz in (-1, 1)]
    return [shaped("Tub", "enamel", tub), shaped("Feet", "metalDark", feet),
            {"name": "Water", "position": [0, 0.578, 0], "scale": [0.68, 0.02, 1.52],
             "components": [{"type": "MeshRenderer", "material": M["blood"]}]}]


def rocking_chair():
    """Grandpa's rocking chair: curved rockers, turned posts, a slatted seat
    and a tall back leaning back, arms on top of the front posts."""
    wood = [rbox([0, 0.45, 0.0], [0.55, 0.045, 0.5], 0.012)]
    wood += [rbox([0, 0.82, -0.26], [0.5, 0.62, 0.03], 0.012, rot=[-12, 0, 0], segments=1),
             rbox([0, 1.14, -0.33], [0.58, 0.07, 0.04], 0.015, rot=[-12, 0, 0], segments=1)]
    wood += [rbox([sx * 0.27, 0.65, -0.05], [0.05, 0.03, 0.48], 0.01, segments=1) for sx in (-1, 1)]   # arms
    dark = [lathe([sx * 0.26, 0.06, sz * 0.2], turned_leg(0.6 if sz > 0 else 0.42, 0.018, 0.014, 0.018), segments=8)
            for sx in (-1, 1) for sz in (-1, 1)]
    rocker = arc(0, 1.6, 1.56, 255, 285, 8) + arc(0, 1.6, 1.52, 285, 255, 8)
    dark += [extrude([sx * 0.26, 0, 0], rocker, 0.035, 0.008, rot=[0, 90, 0]) for sx in (-1, 1)]
    return [shaped("Wood", "wood", wood), shaped("Frame", "woodDark", dark)]
