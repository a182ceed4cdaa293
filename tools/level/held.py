"""The things the player carries as the first-person hand shows them: each a
prefab House/Held/<Name> in the hand's frame (the grip at the origin, the
item pointing along local +z, up +y), built from sized shapes like the
furniture (tools/level/props.py). The hand (Characters/FPSHand2) shows one of
its FPS_* objects at a time; each holds one of these.
"""
from kit import mat
from props import arc, cyl, ellipsoid, extrude, lathe, rbox, shaped

STEEL = mat("#8c9196", "metal", (8, 8), specular=0.7)
BRIGHT = mat("#9a9ea3", "metal", (8, 8), specular=0.9)
HANDLE_WOOD = mat("#735027", "wood", (6, 6))
BLACK = mat("#151517", specular=0.3)
RED = mat("#b3140f", specular=0.4)
YELLOW = mat("#e6b30d", specular=0.4)
KEY = {"Dark": mat("#2e2e33", specular=0.6), "Green": mat("#1a9926", specular=0.6), "Red": mat("#bf1a14", specular=0.6)}

ALONG = [90, 0, 0]       # a turned shape's axis (local y) laid along +z
FLAT = [90, 0, 0]        # an outline drawn in x-y lies flat (thin in y), its y along +z
EDGE_ON = [0, -90, 0]    # an outline drawn in x-y stands on edge (thin in x), its x along +z


def axe():
    head = [(-0.03, -0.022), (0.035, -0.022), (0.1, -0.05), (0.125, -0.045), (0.13, 0.0), (0.125, 0.045),
            (0.1, 0.05), (0.035, 0.022), (-0.03, 0.022)]
    return [shaped("Handle", HANDLE_WOOD, [cyl([0, 0, 0.1], 0.032, 0.5, 0.01, rot=ALONG, segments=10),
                                           ellipsoid([0, 0, -0.15], [0.04, 0.04, 0.05], segments=10)]),
            shaped("Head", STEEL, [extrude([0.0, 0, 0.33], head, 0.024, 0.005, rot=FLAT)])]


def hammer():
    return [shaped("Handle", HANDLE_WOOD, [cyl([0, 0, 0.08], 0.03, 0.32, 0.01, rot=ALONG, segments=10)]),
            shaped("Head", STEEL, [cyl([0.02, 0.0, 0.23], 0.04, 0.08, 0.006, rot=[0, 0, 90], segments=12),
                                   cyl([0.065, 0.0, 0.23], 0.034, 0.012, 0.003, rot=[0, 0, 90], segments=12),
                                   extrude([0, 0, 0.23], [(-0.02, -0.016), (-0.02, 0.016), (-0.05, 0.01), (-0.085, -0.012),
                                                          (-0.08, -0.018), (-0.05, -0.012)], 0.036, 0.004,
                                           rot=[0, 0, 0])])]


def wrench():
    jaw = arc(0, 0, 0.032, 125, 415, 14) + arc(0, 0, 0.014, 415 - 8, 125 + 8, 8)
    ring = [(0.012, -0.005), (0.024, -0.005), (0.024, 0.005), (0.012, 0.005)]
    return [shaped("Wrench", STEEL, [rbox([0, 0, 0.1], [0.024, 0.009, 0.2], 0.004, segments=1),
                                     extrude([0, 0, 0.225], jaw, 0.011, 0.003, rot=FLAT),
                                     lathe([0, 0, -0.015], ring, segments=14)])]


def screwdriver():
    grip = [(0, 0), (0.013, 0), (0.017, 0.015), (0.018, 0.07), (0.014, 0.095), (0.008, 0.105), (0, 0.105)]
    return [shaped("Handle", YELLOW, [lathe([0, 0, -0.04], grip, rot=ALONG, segments=8)]),
            shaped("Shaft", BRIGHT, [cyl([0, 0, 0.13], 0.007, 0.15, rot=ALONG, segments=8),
                                     rbox([0, 0, 0.21], [0.008, 0.002, 0.014], 0.0008, segments=1)])]


def crowbar():
    bar = [(-0.03, -0.01), (0.36, -0.01)] + arc(0.36, 0.04, 0.05, -90, 100, 10) + arc(0.36, 0.04, 0.03, 100, -90, 8)[:-1] \
        + [(0.36, 0.01), (-0.03, 0.01), (-0.05, 0.0)]
    return [shaped("Bar", RED, [extrude([0, 0, 0], bar, 0.02, 0.004, rot=EDGE_ON)])]


def key(colour):
    """An old door key: a round bow facing the player, a collar, a shaft and a
    notched bit, held by the shaft so the bow shows past the fingers."""
    z = 0.07
    bit = [(0.0, z + 0.085), (0.0, z + 0.125), (0.024, z + 0.125), (0.024, z + 0.116), (0.014, z + 0.116),
           (0.014, z + 0.106), (0.024, z + 0.106), (0.024, z + 0.094), (0.007, z + 0.094), (0.007, z + 0.085)]
    ring = [(0.014, -0.005), (0.032, -0.005), (0.032, 0.005), (0.014, 0.005)]
    return [shaped("Key", KEY[colour], [lathe([0, 0, z], ring, rot=ALONG, segments=16),
                                        cyl([0, 0, z + 0.04], 0.016, 0.016, 0.003, rot=ALONG, segments=10),
                                        cyl([0, 0, z + 0.085], 0.009, 0.09, rot=ALONG, segments=8),
                                        extrude([0, 0, 0], bit, 0.007, rot=FLAT)])]


def knife():
    blade = [(0.0, -0.012), (0.09, -0.015), (0.135, 0.01), (0.125, 0.015), (0.0, 0.015)]
    return [shaped("Grip", BLACK, [rbox([0, 0, 0.03], [0.022, 0.026, 0.1], 0.008, segments=2)]),
            shaped("Blade", BRIGHT, [extrude([0, 0.0, 0.085], blade, 0.004, 0.0008, rot=EDGE_ON, segments=1),
                                     rbox([0, 0.0, 0.083], [0.026, 0.032, 0.008], 0.003, segments=1)])]


def cutters():
    grips = [rbox([side * 0.017, 0, 0.03], [0.016, 0.016, 0.13], 0.007, rot=[0, side * 7, 0], segments=2)
             for side in (-1, 1)]
    jaws = [extrude([0, 0, 0.13], [(-0.018, 0), (0.018, 0), (0.012, 0.05), (0.0, 0.065), (-0.012, 0.05)], 0.016, 0.003,
                    rot=FLAT),
            cyl([0, 0, 0.13], 0.022, 0.022, 0.004, segments=12)]
    return [shaped("Grips", RED, grips), shaped("Jaws", STEEL, jaws)]


def saw():
    teeth = [(0.04 + 0.012 * i + (0.006 if k else 0), -0.03 - (0.007 if k else 0)) for i in range(27) for k in (0, 1)]
    blade = teeth + [(0.37, -0.03), (0.37, 0.02), (0.04, 0.05)]
    grip = [(-0.04, -0.04), (0.045, -0.04), (0.045, 0.06), (-0.02, 0.06), (-0.05, 0.0)]
    turned = [35, -90, 0]  # on edge, rolled so the blade's face is seen from above
    return [shaped("Handle", HANDLE_WOOD, [extrude([0, 0, 0], grip, 0.028, 0.008, rot=turned)]),
            shaped("Blade", STEEL, [extrude([0, 0, 0], blade, 0.003, rot=turned)])]


def jerrycan():
    red = [rbox([0, -0.05, 0.1], [0.12, 0.26, 0.22], 0.018),
           rbox([0, 0.1, 0.07], [0.026, 0.026, 0.14], 0.01, segments=1)]
    red += [rbox([side * 0.061, -0.05, 0.1], [0.006, 0.3, 0.018], 0.003, rot=[angle, 0, 0], segments=1)
            for side in (-1, 1) for angle in (-50, 50)]                                 # the pressed X on each side
    return [shaped("Can", RED, red),
            shaped("Cap", BLACK, [cyl([0, 0.085, 0.185], 0.032, 0.03, 0.005, segments=12)])]


def wheel():
    scale = 0.5 / 0.7
    tyre = [(a * scale, b * scale * 1.45) for a, b in
            [(0.2, -0.11), (0.3, -0.11), (0.335, -0.095), (0.35, -0.06), (0.35, 0.06), (0.335, 0.095), (0.3, 0.11),
             (0.2, 0.11)]]
    rim = [(a * scale, b * scale * 1.45) for a, b in
           [(0, -0.1), (0.21, -0.1), (0.21, 0.1), (0.17, 0.112), (0.08, 0.118), (0.03, 0.13), (0, 0.13)]]
    return [shaped("Tyre", mat("#0f0f0f", "noise", (6, 6)), [lathe([0, 0, 0.15], tyre, rot=[0, 0, 90], segments=24)]),
            shaped("Rim", STEEL, [lathe([0, 0, 0.15], rim, rot=[0, 0, 90], segments=20)])]


def car_key():
    blade = [(0.0, -0.006), (0.05, -0.006), (0.058, 0.0), (0.05, 0.006), (0.03, 0.006), (0.027, 0.002), (0.022, 0.006),
             (0.0, 0.006)]
    z = 0.15  # the fob held out past the fingers, its face towards the player
    return [shaped("Fob", BLACK, [rbox([0, 0, z + 0.02], [0.042, 0.024, 0.062], 0.009, rot=[-40, 0, 0], segments=2)]),
            shaped("Blade", BRIGHT, [extrude([0, 0.02, z + 0.06], blade, 0.004, rot=[-40, -90, 0])]),
            shaped("Button", mat("#b31a1a", specular=0.5), [ellipsoid([0, 0.012, z + 0.012], [0.016, 0.008, 0.016],
                                                                      rot=[-40, 0, 0])])]


def paddle():
    blade = [(0.0, -0.02), (0.06, -0.07), (0.26, -0.075), (0.32, -0.05), (0.34, 0.0), (0.32, 0.05), (0.26, 0.075),
             (0.06, 0.07), (0.0, 0.02)]
    return [shaped("Paddle", HANDLE_WOOD, [cyl([0, 0, 0.3], 0.03, 0.9, 0.01, rot=ALONG, segments=10),
                                           extrude([0, 0, 0.72], [(y, x) for x, y in blade], 0.014, 0.004, rot=FLAT),
                                           cyl([0, 0, -0.16], 0.1, 0.03, 0.012, rot=[0, 0, 90], segments=10)])]


# FPS_* object of the hand -> (prefab name, builder)
HELD = {
    "FPS_axe": ("Axe", axe), "FPS_molotok": ("Hammer", hammer), "FPS_wrench01": ("Wrench", wrench),
    "FPS_screwdriver": ("Screwdriver", screwdriver), "FPS_crowbar": ("Crowbar", crowbar),
    "FPS_keyDark": ("KeyDark", lambda: key("Dark")), "FPS_keyGreen": ("KeyGreen", lambda: key("Green")),
    "FPS_keyRed": ("KeyRed", lambda: key("Red")), "FPS_knife": ("Knife", knife), "FPS_kusachki": ("Cutters", cutters),
    "FPS_saw": ("Saw", saw), "FPS_jerrycan": ("Jerrycan", jerrycan), "FPS_wheel": ("Wheel", wheel),
    "FPS_keycar": ("CarKey", car_key), "FPS_canoe_paddle": ("Paddle", paddle),
}
