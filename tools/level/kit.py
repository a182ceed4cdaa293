"""The level kit: the house's frame, the materials, and the object and JSON
helpers every level generator shares (tools/level/make_house.py and the
modules it imports).

The house is laid out in its own frame: lx east (0..15), lz north (0..10),
y up; ground floor at y 0, first floor at 3, attic floor at 6, basement at -3.
H(lx, y, lz) turns that into world coordinates (the west wall stands at
x = -88.8, so the ladder on it matches the climbing camera at (-89.54, 2.2, -90.31));
yard objects use world coordinates through W(x, y, z).
"""
import json

OX, OZ = -88.8, -95.3


def H(lx, y, lz):
    return [round(OX + lx, 3), round(y, 3), round(OZ + lz, 3)]


def r3(v):
    return [round(float(a), 3) for a in v]


def W(x, y, z):
    return [round(x, 3), round(y, 3), round(z, 3)]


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


def inst(prefab, name, pos, rot=None, scale=None, **kw):
    o = {"prefab": prefab, "name": name, "position": r3(pos)}
    if rot is not None:
        o["rotation"] = r3(rot)
    if scale is not None:
        o["scale"] = r3(scale)
    o.update(kw)
    return o


# ---- JSON output ----------------------------------------------------------------
def dump(doc):
    """JSON with one object per line inside children lists: readable and diff-friendly."""
    return compact(doc, 0) + "\n"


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
