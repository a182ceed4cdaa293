"""Chapter 2's own pieces, written as prefabs under content/resources/Farm/:
the canoe, the hay-loft ladder (broken and mended), the police car and the
walking hero of the ending. build() returns them by their path under Farm/.
"""
import math

from kit import mat, part, r3

WOOD = mat("#6e4c2e", "wood", (1, 1))
WOOD_DARK = mat("#3e2a1a", "wood", (1, 1))
HULL = mat("#3c4a3a", "planks", (0.5, 2.0), specular=0.2)


def visual(name, pos, size, material, rot=None, mesh="box"):
    return part(name, pos, size, material, False, rot, mesh)


def canoe_hull():
    kids = [visual("Hull", [0, 0.22, 0], [0.85, 0.44, 4.2], HULL, mesh="sphere"),
            visual("Inside", [0, 0.36, 0], [0.66, 0.12, 3.6], mat("#1c1812", "wood"), mesh="sphere"),
            visual("SeatFore", [0, 0.33, 1.1], [0.62, 0.04, 0.22], WOOD),
            visual("SeatAft", [0, 0.33, -1.2], [0.62, 0.04, 0.22], WOOD),
            visual("Rope", [0, 0.3, 2.35], [0.04, 0.04, 0.8], mat("#6b5a3c", "fabric"), [20, 0, 0])]
    return {"comment": "A canoe's hull along local z, keel at the origin (no collider, no script).",
            "object": {"name": "CanoeHull", "children": kids}}


def canoe():
    """Lies along local z, its keel on the origin; tapped with the paddle it is the escape."""
    return {"comment": "The canoe on the river bank, along local z, keel at the origin. Tapped with the paddle "
                       "in the hand it carries the player away (scene \"final2\").",
            "object": {"name": "Canoe", "components": [
                {"type": "BoxCollider", "size": [0.9, 0.6, 4.2], "center": [0, 0.3, 0]},
                {"type": "NavMeshIgnore"},
                {"type": "canoe"}], "children": [{"prefab": "Farm/CanoeHull", "name": "Hull"}]}}


def ladder(prefix, length, rungs, missing=()):
    """Rails and rungs along local +x from the origin (a ladder lying flat)."""
    kids = []
    for side, z in (("L", -0.4), ("R", 0.4)):
        kids.append(visual(prefix + "Rail" + side, [length / 2, 0.04, z], [length, 0.07, 0.07], WOOD_DARK))
    step = length / (rungs + 1)
    for k in range(rungs):
        if k in missing:
            continue
        kids.append(visual("%sRung%d" % (prefix, k), [step * (k + 1), 0.07, 0], [0.05, 0.04, 0.8], WOOD))
    return kids


def loft_ladder():
    """The ladder up to the hay loft. Its origin is on the barn floor under the loft's edge;
    it rises from 4.4 m west of the origin (local -x) to the loft floor 3 m up."""
    rise, run = 3.0, 4.4
    slope = math.degrees(math.atan2(rise, run))
    length = math.hypot(rise, run)
    # the mended ladder: a 34-degree slope one walks up, its board under the rungs sunk
    # into the floor at the foot and reaching over the loft's edge at the top
    board = length + 0.4
    mended = {"name": "ladderLong811u82", "position": r3([-run, 0.0, 0.0]), "rotation": r3([0, 0, slope]),
              "components": [{"type": "BoxCollider", "size": r3([board, 0.2, 0.9]), "center": r3([length / 2, -0.06, 0])},
                             {"type": "NavMeshIgnore"}],
              "children": ladder("L", length, 13)}
    # the broken one: propped steeply against the loft, rungs gone
    steep = 66.0
    blen = rise / math.sin(math.radians(steep))
    bfoot = -rise / math.tan(math.radians(steep))
    broken = {"name": "ladderBroken", "position": r3([bfoot, 0.0, 0.0]), "rotation": r3([0, 0, steep]),
              "components": [{"type": "BoxCollider", "size": r3([blen, 0.14, 0.9]), "center": r3([blen / 2, 0.04, 0])},
                             {"type": "NavMeshIgnore"},
                             {"type": "ladderBroken"}],
              "children": ladder("B", blen, 8, missing=(2, 3, 5, 6))}
    return {"comment": "The ladder up to the hay loft, origin on the floor under the loft's edge, climbing from "
                       "local -x. The broken one (rungs missing, too steep to climb) is mended with the hammer "
                       "and the nails into \"ladderLong811u82\", a 34-degree ladder one walks up.",
            "object": {"name": "LadderRepair", "children": [broken, mended]}}


def cop_car():
    body = mat("#1a1d24", "metal", (1, 1), specular=0.6)
    white = mat("#c8c8c8", "metal", (1, 1), specular=0.6)
    kids = [visual("Body", [0, 0.65, 0], [1.8, 0.7, 4.5], body),
            visual("Doors", [0, 0.7, 0], [1.82, 0.36, 2.0], white),
            visual("Cabin", [0, 1.25, -0.2], [1.6, 0.55, 2.2], mat("#0a0f16", emission="#02040a", specular=0.9)),
            visual("LightBarRed", [-0.35, 1.6, -0.2], [0.6, 0.12, 0.25], mat("#ff2020", emission="#ff1010")),
            visual("LightBarBlue", [0.35, 1.6, -0.2], [0.6, 0.12, 0.25], mat("#2040ff", emission="#1030ff")),
            {"name": "GlowRed", "position": [-0.6, 1.9, -0.2],
             "components": [{"type": "Light", "lightType": "point", "color": "#ff2020", "intensity": 1.2, "range": 9}]},
            {"name": "GlowBlue", "position": [0.6, 1.9, -0.2],
             "components": [{"type": "Light", "lightType": "point", "color": "#2040ff", "intensity": 1.2, "range": 9}]},
            {"name": "Headlights", "position": [0, 0.7, 2.4], "rotation": [8, 0, 0],
             "components": [{"type": "Light", "lightType": "spot", "color": "#fff0d0", "intensity": 1.5, "range": 20,
                             "spotAngle": 60}]}]
    for i, (x, z) in enumerate([(-0.85, 1.4), (0.85, 1.4), (-0.85, -1.4), (0.85, -1.4)]):
        kids.append(visual("Wheel%d" % i, [x, 0.35, z], [0.25, 0.7, 0.7], mat("#111111"), [0, 0, 90], "cylinder"))
    return {"comment": "A police car waiting on the road to town, facing local +z, wheels on the origin.",
            "object": {"name": "CopCar", "children": kids}}


def hero():
    coat = mat("#2a2e36", "fabric", (2, 2))
    trousers = mat("#1e1e22", "fabric", (2, 2))
    skin = mat("#b08a70", "noise", (1, 1))
    kids = [visual("LegL", [-0.12, 0.45, 0], [0.16, 0.9, 0.18], trousers),
            visual("LegR", [0.12, 0.45, 0], [0.16, 0.9, 0.18], trousers),
            visual("Torso", [0, 1.2, 0], [0.48, 0.62, 0.26], coat),
            visual("ArmL", [-0.32, 1.15, 0], [0.13, 0.62, 0.15], coat, [0, 0, 6]),
            visual("ArmR", [0.32, 1.15, 0], [0.13, 0.62, 0.15], coat, [0, 0, -6]),
            visual("Head", [0, 1.66, 0], [0.24, 0.28, 0.26], skin, mesh="sphere")]
    return {"comment": "The hero of the endings, a plain figure 1.8 m tall facing local +z, feet on the origin.",
            "object": {"name": "Hero", "children": kids}}


def build():
    return {"CanoeHull": canoe_hull(), "Canoe": canoe(), "LoftLadder": loft_ladder(), "CopCar": cop_car(), "Hero": hero()}
