#!/usr/bin/env python3
"""Writes the sculpted bodies of the characters into their rig files.

Each part is placed in the rest space of the bone that moves it (the rig's
bones are the objects under the character's root). Head parts are written
in an upright head frame and turned into the head bone's frame, which leans
with the spine. Run from the repository root:
    python3 tools/figures/make_figures.py
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHARACTERS = os.path.join(ROOT, "content", "resources", "Characters")


def r3(v):
    return [round(x, 4) for x in v]


def tilt_x(v, degrees):
    """Turns v about x by `degrees` (the engine's sense: +90 takes up to forward)."""
    t = math.radians(degrees)
    x, y, z = v
    return [x, y * math.cos(t) - z * math.sin(t), y * math.sin(t) + z * math.cos(t)]


class Body:
    def __init__(self):
        self.parts = []
        self.frame = {}  # bone -> tilt applied to coordinates written for it

    def capsule(self, bone, a, b, ra, rb, material, blend=0.02, **extra):
        t = self.frame.get(bone, 0.0)
        part = {"bone": bone, "shape": "capsule", "a": r3(tilt_x(a, t)), "b": r3(tilt_x(b, t)),
                "radiusA": ra, "radiusB": rb, "blend": blend, "material": material}
        part.update(extra)
        self.parts.append(part)

    def ellipsoid(self, bone, c, radii, material, blend=0.02, **extra):
        t = self.frame.get(bone, 0.0)
        part = {"bone": bone, "shape": "ellipsoid", "a": r3(tilt_x(c, t)), "radii": r3(radii),
                "blend": blend, "material": material}
        part.update(extra)
        self.parts.append(part)

    def mirror(self, fn, bone_l, bone_r, *args, **kw):
        """Calls fn for the left side with x as given, and for the right side mirrored."""
        def flip(v):
            return [-v[0], v[1], v[2]] if isinstance(v, list) and len(v) == 3 else v
        fn(bone_l, *args, **kw)
        fn(bone_r, *[flip(a) if i < 2 else a for i, a in enumerate(args)], **kw)


def material(name, color, texture="", specular=0.0, emission=None):
    m = {"color": color}
    if texture:
        m["texture"] = texture
    if specular:
        m["specular"] = specular
    if emission:
        m["emission"] = emission
    return {"name": name, "material": m}


def ridora():
    """An old woman, bent forward: long dress, shawl over the shoulders, grey
    hair pulled back into a bun, a long face with a heavy brow, sunken eyes
    that catch the light, a hooked nose, a thin dark mouth, large ears, and
    thin hands (thumb and mitten) hanging past her knees."""
    b = Body()
    b.frame["Head"] = -22.0  # the spine leans 22 degrees; the face looks ahead
    # Legs (mostly under the dress) and shoes.
    for side, bone in ((-1, "LegL"), (1, "LegR")):
        b.capsule(bone, [0, 0, 0], [0, -0.78, 0.0], 0.07, 0.042, "skin", 0.03)
        b.ellipsoid(bone, [0, -0.835, 0.045], [0.048, 0.035, 0.105], "shoe", 0.03)
    # Dress: a long bell from the waist down to the shins.
    b.capsule("Hips", [0, 0.06, 0], [0, -0.62, 0.03], 0.17, 0.26, "dress", 0.06)
    b.ellipsoid("Hips", [0, -0.05, -0.04], [0.2, 0.16, 0.17], "dress", 0.06)
    # Torso, bust and the rounded upper back.
    b.capsule("Spine", [0, 0.0, 0], [0, 0.4, 0.0], 0.16, 0.15, "dress", 0.06)
    b.ellipsoid("Spine", [0, 0.3, 0.07], [0.15, 0.1, 0.09], "dress", 0.05)
    b.ellipsoid("Spine", [0, 0.44, -0.06], [0.17, 0.13, 0.12], "shawl", 0.06)
    # Shawl: a shell over the shoulders, hanging in a point at the front.
    b.capsule("Spine", [-0.24, 0.49, -0.01], [0.24, 0.49, -0.01], 0.075, 0.075, "shawl", 0.06,
              shell=0.012)
    b.ellipsoid("Spine", [0, 0.36, 0.1], [0.17, 0.15, 0.05], "shawl", 0.05, shell=0.01)
    b.ellipsoid("Spine", [0, 0.27, 0.11], [0.07, 0.07, 0.04], "shawl", 0.05)
    # Neck, thin and forward.
    b.capsule("Spine", [0, 0.48, 0.03], [0, 0.67, 0.07], 0.052, 0.045, "skin", 0.04)
    # Arms: sleeves to the wrist, then a bony wrist and hand.
    for bone, s in (("ArmL", -1), ("ArmR", 1)):
        b.capsule(bone, [0, 0, 0], [0, -0.35, 0.01], 0.062, 0.05, "dress", 0.04)
        b.capsule(bone, [0, -0.35, 0.01], [0, -0.62, 0.02], 0.05, 0.042, "dress", 0.03)
        b.capsule(bone, [0, -0.6, 0.02], [0, -0.7, 0.02], 0.027, 0.026, "skin", 0.02)
        # Palm and the mitten of the four fingers, flat across the hand.
        b.ellipsoid(bone, [0, -0.745, 0.02], [0.022, 0.05, 0.042], "skin", 0.025)
        b.ellipsoid(bone, [0, -0.815, 0.025], [0.017, 0.055, 0.036], "skin", 0.02)
        b.capsule(bone, [0, -0.84, 0.024], [0, -0.87, 0.03], 0.013, 0.009, "skin", 0.02)
        # Thumb, forward and in towards the body.
        b.capsule(bone, [0, -0.72, 0.05], [-s * 0.012, -0.79, 0.07], 0.013, 0.01, "skin", 0.015)
    # Head (upright head frame; y up from the top of the neck, z forward).
    h = "Head"
    b.ellipsoid(h, [0, 0.13, -0.01], [0.092, 0.108, 0.104], "skin", 0.03)
    b.ellipsoid(h, [0, 0.06, 0.035], [0.07, 0.075, 0.075], "skin", 0.05)  # long jaw
    b.ellipsoid(h, [0, -0.005, 0.08], [0.028, 0.024, 0.024], "skin", 0.03)  # chin
    b.capsule(h, [-0.055, 0.135, 0.083], [0.055, 0.135, 0.083], 0.016, 0.016, "skin", 0.025)  # brow
    for s in (-1, 1):
        b.ellipsoid(h, [s * 0.052, 0.082, 0.072], [0.026, 0.016, 0.02], "skin", 0.03)  # cheekbone
        b.ellipsoid(h, [s * 0.037, 0.108, 0.1], [0.024, 0.018, 0.026], "skin", 0.014,
                    carve=True)  # eye socket
        b.ellipsoid(h, [s * 0.095, 0.095, -0.005], [0.014, 0.034, 0.024], "skin", 0.015)  # ear
        b.ellipsoid(h, [s * 0.036, 0.106, 0.083], [0.0135, 0.0125, 0.012], "eye", 0.0)
    # Hooked nose and the thin mouth cut in, dark inside.
    b.capsule(h, [0, 0.118, 0.1], [0, 0.064, 0.128], 0.009, 0.016, "skin", 0.015)
    b.ellipsoid(h, [0, 0.062, 0.118], [0.016, 0.011, 0.012], "skin", 0.012)
    b.capsule(h, [-0.026, 0.026, 0.1], [0.026, 0.026, 0.1], 0.006, 0.006, "skin", 0.008,
              carve=True)
    b.capsule(h, [-0.022, 0.026, 0.09], [0.022, 0.026, 0.09], 0.007, 0.007, "mouth", 0.0)
    # Grey hair pulled back from the forehead, and the bun.
    b.ellipsoid(h, [0, 0.168, -0.03], [0.099, 0.1, 0.1], "hair", 0.02)
    b.ellipsoid(h, [0, 0.215, -0.105], [0.058, 0.054, 0.054], "hair", 0.03)
    materials = [
        material("skin", [0.8, 0.69, 0.6], "noise"),
        material("dress", [0.22, 0.13, 0.16], "noise"),
        material("shawl", [0.18, 0.2, 0.16], "noise"),
        material("hair", [0.62, 0.62, 0.6], "noise"),
        material("eye", [0.05, 0.03, 0.03], specular=1.0, emission=[0.12, 0.02, 0.02]),
        material("mouth", [0.16, 0.05, 0.05]),
        material("shoe", [0.1, 0.08, 0.07]),
    ]
    return {"type": "SculptedBody", "materials": materials, "parts": b.parts,
            "cellSize": 0.012, "triangleBudget": 12000}


def face(b, h, eye_y=0.108, heavy_brow=0.016):
    """The shared features of an old face in the upright head frame."""
    b.ellipsoid(h, [0, 0.06, 0.035], [0.072, 0.075, 0.075], "skin", 0.05)  # jaw
    b.ellipsoid(h, [0, -0.005, 0.08], [0.03, 0.025, 0.025], "skin", 0.03)  # chin
    b.capsule(h, [-0.056, eye_y + 0.027, 0.083], [0.056, eye_y + 0.027, 0.083], heavy_brow,
              heavy_brow, "skin", 0.025)  # brow
    for s in (-1, 1):
        b.ellipsoid(h, [s * 0.052, 0.082, 0.072], [0.026, 0.016, 0.02], "skin", 0.03)  # cheekbone
        b.ellipsoid(h, [s * 0.037, eye_y, 0.1], [0.024, 0.018, 0.026], "skin", 0.014,
                    carve=True)  # eye socket
        b.ellipsoid(h, [s * 0.097, 0.095, -0.005], [0.015, 0.036, 0.025], "skin", 0.015)  # ear
        b.ellipsoid(h, [s * 0.036, eye_y - 0.002, 0.083], [0.0135, 0.0125, 0.012], "eye", 0.0)
    b.capsule(h, [0, eye_y + 0.01, 0.1], [0, 0.064, 0.13], 0.01, 0.018, "skin", 0.015)  # nose
    b.ellipsoid(h, [0, 0.062, 0.12], [0.018, 0.012, 0.013], "skin", 0.012)


def grandpa():
    """An old man, tall and stiff: trousers, shirt sleeves and a waistcoat,
    heavy boots, a flat cap with a peak, a grey beard over the jaw, a broad
    nose, deep eyes under a heavy brow, and large hands."""
    b = Body()
    b.frame["Head"] = -6.0
    for bone in ("LegL", "LegR"):
        b.capsule(bone, [0, 0.02, 0], [0, -0.5, 0.0], 0.085, 0.068, "trousers", 0.03)
        b.capsule(bone, [0, -0.5, 0.0], [0, -0.88, 0.0], 0.068, 0.056, "trousers", 0.03)
        b.ellipsoid(bone, [0, -0.915, 0.05], [0.062, 0.05, 0.13], "boot", 0.03)
    b.ellipsoid("Hips", [0, -0.02, 0], [0.2, 0.13, 0.14], "trousers", 0.06)
    # Shirt under the waistcoat (the waistcoat is a shell over the chest).
    b.capsule("Spine", [0, 0.0, 0], [0, 0.52, 0.0], 0.165, 0.17, "shirt", 0.06)
    b.capsule("Spine", [-0.25, 0.6, 0], [0.25, 0.6, 0], 0.085, 0.085, "shirt", 0.08)
    b.capsule("Spine", [0, 0.02, 0.01], [0, 0.5, 0.02], 0.16, 0.15, "waistcoat", 0.05, shell=0.012)
    b.capsule("Spine", [0, 0.04, 0], [0, 0.04, 0], 0.175, 0.175, "belt", 0.02)
    b.capsule("Spine", [0, 0.6, 0.0], [0, 0.8, 0.02], 0.06, 0.055, "skin", 0.04)  # neck
    for bone, s in (("ArmL", -1), ("ArmR", 1)):
        b.capsule(bone, [0, 0, 0], [0, -0.34, 0.01], 0.068, 0.056, "shirt", 0.04)
        b.capsule(bone, [0, -0.34, 0.01], [0, -0.6, 0.02], 0.056, 0.046, "shirt", 0.03)
        b.capsule(bone, [0, -0.58, 0.02], [0, -0.66, 0.02], 0.032, 0.031, "skin", 0.02)
        b.ellipsoid(bone, [0, -0.7, 0.02], [0.026, 0.052, 0.047], "skin", 0.025)
        b.ellipsoid(bone, [0, -0.77, 0.025], [0.021, 0.05, 0.041], "skin", 0.02)
        b.capsule(bone, [0, -0.68, 0.055], [-s * 0.014, -0.75, 0.078], 0.015, 0.012, "skin", 0.015)
    h = "Head"
    b.ellipsoid(h, [0, 0.13, -0.01], [0.097, 0.112, 0.108], "skin", 0.03)
    face(b, h, heavy_brow=0.019)
    # Grey beard over the jaw and chin, a moustache, and the flat cap.
    b.ellipsoid(h, [0, 0.025, 0.055], [0.08, 0.07, 0.065], "beard", 0.03)
    b.ellipsoid(h, [0, -0.03, 0.08], [0.045, 0.05, 0.035], "beard", 0.03)
    b.capsule(h, [-0.03, 0.045, 0.118], [0.03, 0.045, 0.118], 0.01, 0.01, "beard", 0.01)
    b.ellipsoid(h, [0, 0.2, -0.005], [0.112, 0.05, 0.118], "cap", 0.02)
    b.ellipsoid(h, [0, 0.19, 0.1], [0.09, 0.012, 0.06], "cap", 0.01)
    materials = [
        material("skin", [0.78, 0.66, 0.58], "noise"),
        material("shirt", [0.42, 0.4, 0.34], "noise"),
        material("waistcoat", [0.16, 0.15, 0.12], "noise"),
        material("trousers", [0.12, 0.12, 0.14], "noise"),
        material("belt", [0.08, 0.05, 0.03]),
        material("boot", [0.06, 0.05, 0.04]),
        material("beard", [0.72, 0.72, 0.7], "noise"),
        material("cap", [0.2, 0.22, 0.18], "noise"),
        material("eye", [0.05, 0.03, 0.03], specular=1.0, emission=[0.12, 0.02, 0.02]),
    ]
    return {"type": "SculptedBody", "materials": materials, "parts": b.parts,
            "cellSize": 0.012, "triangleBudget": 12000}


def dog():
    """A big hound, lean and shaggy: a deep chest and tucked belly, a thick
    neck, a long muzzle with a black nose and a jaw that opens, pricked ears,
    eyes that glow orange under a heavy brow, thin legs with paws, and a
    hanging tail; the coat is fur, grown as tufts over the body."""
    b = Body()
    fur = 0.014
    # Body bone (at the rig's origin): back, chest, belly and haunches; the neck.
    b.capsule("Body", [0, 0.66, -0.3], [0, 0.68, 0.2], 0.12, 0.15, "fur", 0.08, fur=fur)
    b.ellipsoid("Body", [0, 0.6, 0.25], [0.15, 0.2, 0.16], "fur", 0.08, fur=fur)
    b.ellipsoid("Body", [0, 0.66, -0.3], [0.13, 0.14, 0.14], "fur", 0.06, fur=fur)
    b.capsule("Body", [0, 0.72, 0.3], [0, 0.8, 0.44], 0.1, 0.085, "fur", 0.06, fur=fur)
    # Legs: each bone sits at the top of its leg, which runs down 0.5 m to the paw.
    for bone in ("LegFL", "LegFR"):
        b.capsule(bone, [0, 0.04, 0.0], [0, -0.26, 0.02], 0.06, 0.036, "fur", 0.05, fur=0.008)
        b.capsule(bone, [0, -0.26, 0.02], [0, -0.46, 0.0], 0.032, 0.028, "fur", 0.03)
        b.ellipsoid(bone, [0, -0.475, 0.03], [0.037, 0.026, 0.055], "paw", 0.025)
    for bone in ("LegBL", "LegBR"):
        b.ellipsoid(bone, [0, -0.06, -0.01], [0.07, 0.13, 0.09], "fur", 0.05, fur=0.01)
        b.capsule(bone, [0, -0.12, -0.01], [0, -0.3, -0.08], 0.05, 0.032, "fur", 0.04)
        b.capsule(bone, [0, -0.3, -0.08], [0, -0.46, -0.02], 0.03, 0.027, "fur", 0.03)
        b.ellipsoid(bone, [0, -0.475, 0.01], [0.037, 0.026, 0.055], "paw", 0.025)
    # Tail, hanging from the rump (its bone points back along -z).
    b.capsule("Tail", [0, 0, 0.02], [0, 0, -0.34], 0.035, 0.014, "fur", 0.03, fur=0.01)
    # Head (bone at the top of the neck, looking along +z).
    h = "Head"
    b.ellipsoid(h, [0, 0.02, -0.01], [0.095, 0.09, 0.11], "fur", 0.04, fur=0.008)
    b.capsule(h, [0, -0.02, 0.06], [0, -0.035, 0.22], 0.058, 0.04, "muzzle", 0.04)
    b.capsule(h, [-0.05, 0.045, 0.075], [0.05, 0.045, 0.075], 0.022, 0.022, "fur", 0.03)  # brow
    for s in (-1, 1):
        b.ellipsoid(h, [s * 0.045, 0.026, 0.105], [0.021, 0.015, 0.018], "fur", 0.012,
                    carve=True)  # eye socket
        b.ellipsoid(h, [s * 0.045, 0.026, 0.094], [0.013, 0.012, 0.012], "eye", 0.0)
        b.capsule(h, [s * 0.06, 0.07, -0.03], [s * 0.085, 0.17, -0.045], 0.034, 0.008, "fur",
                  0.02)  # pricked ear
    b.ellipsoid(h, [0, -0.015, 0.25], [0.024, 0.02, 0.018], "nose", 0.012)
    # The lower jaw (its own bone, which opens) and the dark mouth between.
    b.capsule("Jaw", [0, 0.0, 0.0], [0, -0.005, 0.12], 0.04, 0.026, "muzzle", 0.03)
    b.capsule("Jaw", [0, 0.03, 0.01], [0, 0.03, 0.11], 0.024, 0.018, "mouth", 0.0)
    materials = [
        material("fur", [0.2, 0.16, 0.12], "noise"),
        material("muzzle", [0.12, 0.09, 0.07], "noise"),
        material("paw", [0.09, 0.07, 0.06]),
        material("mouth", [0.3, 0.08, 0.08]),
        material("nose", [0.03, 0.03, 0.03], specular=0.6),
        material("eye", [0.1, 0.05, 0.0], specular=1.0, emission=[0.9, 0.6, 0.1]),
    ]
    return {"type": "SculptedBody", "materials": materials, "parts": b.parts,
            "cellSize": 0.012, "triangleBudget": 12000}


def bones_of(body, data):
    """The names of the rig's bones: those the parts and the poses move."""
    names = {p["bone"] for p in body["parts"]}
    for comp in data["object"].get("components", []):
        if comp.get("type") == "PoseRig":
            for pose in comp.get("poses", []):
                names.update(o["bone"] for o in pose.get("offsets", []))
                names.update(s["bone"] for s in pose.get("swings", []))
    return names


def drop_primitive_parts(obj, bones):
    """Removes the objects under the rig that only drew a primitive (the
    sculpted body replaces them); bones and what hangs from them stay."""
    kept = []
    for child in obj.get("children", []):
        drawn = any(c.get("type") == "MeshRenderer" for c in child.get("components", []))
        if drawn and child["name"] not in bones:
            continue
        drop_primitive_parts(child, bones)
        kept.append(child)
    if "children" in obj:
        obj["children"] = kept


def write(file, body):
    path = os.path.join(CHARACTERS, file)
    with open(path) as f:
        data = json.load(f)
    comps = [c for c in data["object"].get("components", []) if c.get("type") != "SculptedBody"]
    comps.append(body)
    data["object"]["components"] = comps
    drop_primitive_parts(data["object"], bones_of(body, data))
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("Ridora.json", ridora())
    write("Grandpa.json", grandpa())
    write("Dog.json", dog())
