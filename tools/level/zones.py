"""Chapter-1 hiding places, trigger zones and the safe loft, added to the scene
by tools/level/make_house.py after the gameplay placement (gameplay.py).

H(lx, y, lz) is the house's frame (lx east 0..15, lz north 0..10, floors at
y -3, 0, 3, 6); yard objects use world coordinates. Everything here keeps off
the walkthrough's way (docs/chapter1-route.md): wardrobes stand against walls
away from the doors, and the volumes are triggers, which nobody bumps into.
"""

import props  # noqa: E402

ZONE_LAYER = "Ignore Raycast"  # taps and the opponents' sight rays pass through

WOOD_DARK = {"color": "#3a281a", "texture": "wood", "textureScale": [1, 1]}
WOOD = {"color": "#5a3e26", "texture": "wood", "textureScale": [1, 1]}
TRIM = {"color": "#2e2116", "texture": "wood", "textureScale": [1, 1]}
METAL = {"color": "#707478", "texture": "metal", "textureScale": [1, 1], "specular": 0.5}
ZONE_TINT = {"color": "#ff000030"}

WARDROBE_H = 2.1
WARDROBE_D = 0.6


def r3(v):
    return [round(float(a), 3) for a in v]


def wardrobe(name, pos, yaw, width=1.0, call_ridora=True):
    """A wardrobe to hide in: origin on the floor under its middle, doors facing
    local +z. Its camera looks out through the gap between the doors."""
    w, h, d = width, WARDROBE_H, WARDROBE_D
    return {
        "name": name, "position": r3(pos), "rotation": [0, yaw, 0],
        "components": [
            {"type": "BoxCollider", "size": r3([w, h, d]), "center": r3([0, h / 2, 0])},
            {"type": "CameraHide", "CallGrandMA": call_ridora},
        ],
        "children": [
            *props.wardrobe(w, h, d, WOOD_DARK, WOOD, METAL),
            # eye height of a standing player, just in front of the door gap
            {"name": name + "Cam", "position": r3([0, 1.6, d / 2 + 0.04]),
             "components": [{"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.05, "farClipPlane": 120,
                             "depth": 5}]},
        ],
    }


def zone(name, script, pos, size, with_mesh=True):
    """An invisible trigger volume of `size` centred on `pos`, run by `script`."""
    comps = []
    if with_mesh:  # a placing aid; the zone switches it off when it enters the scene
        comps.append({"type": "MeshRenderer", "material": ZONE_TINT})
    comps += [{"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": True},
              {"type": "NavMeshIgnore"},
              {"type": script}]
    return {"name": name, "layer": ZONE_LAYER, "position": r3(pos), "scale": r3(size), "components": comps}


def wardrobes(H):
    # Backs against the walls, away from the doors' swing and the walked ways.
    return [
        # ground-floor bedroom, north wall west of the door (its leaf opens along the east jamb):
        # the first wardrobe the player meets, near the hiding hint; it never calls Ridora
        wardrobe("ShkaffBedroom", H(1.3, 0, 4.14 - WARDROBE_D / 2 - 0.01), 180, call_ridora=False),
        # first-floor storeroom, north-west corner beside the window
        wardrobe("ShkaffStore", H(0.12 + WARDROBE_D / 2 + 0.01, 3, 3.66), 90, width=0.95),
        # cellar, south-east corner of the main room against the storeroom wall
        wardrobe("ShkaffCellar", H(10.85 - WARDROBE_D / 2 - 0.01, -3, 0.62), -90),
        # the first-floor corridor's west end, a few steps from where one drops through the loft
        # hatch: the corridor is a dead end there, and the rooms beside it are hers to search
        wardrobe("ShkaffCorridorFF", H(0.12 + WARDROBE_D / 2 + 0.01, 3, 5.0), 90),
        # the kitchen, against the hall wall: a few steps through the kitchen door from the duct
        # and from the counter with the wrench
        wardrobe("ShkaffKitchen", H(10.06 + WARDROBE_D / 2 + 0.01, 0, 6.55), 90),
        # the fuel cellar behind the grate, against its north wall: its only way out is the grate
        wardrobe("ShkaffCellarFuel", H(6.0, -3, 10.0 - WARDROBE_D / 2 - 0.01), 180),
    ]


def yard_wardrobes(W):
    # The yard's, one at either end: in the shed's front room against its east wall, beside the
    # workbench, and in the garage against its north wall, east of the doorway.
    return [
        wardrobe("ShkaffShed", W(-82.08 - WARDROBE_D / 2 - 0.01, 0.06, -78.35), -90),
        wardrobe("ShkaffGarage", W(-63.2, 0.06, -86.08 - WARDROBE_D / 2 - 0.01), 180),
    ]


def zones(H, W):
    out = []
    # The yard camera on its pole at (-75.5, -80.5) watches the ground around the pole and its
    # red cable: while the cable is whole, walking in calls Grandpa from his post. It ends at
    # z -81: one leaving the porch to the north and turning east to the garage passes south of it.
    out.append(zone("Zone1", "Zone1", W(-75.5, 1.5, -79.0), [6.0, 3.0, 4.0]))
    # The duct to the pantry: the wall opening (lx 12.9..14.1, up to 1.4 m) and a little
    # either side of it; one standing in front of the duct (lz 5.0 / 3.0) is outside.
    out.append(zone("Ventilyaciya", "Ventilyaciya", H(13.5, 0.7, 4.2), [1.1, 1.3, 0.5], with_mesh=False))
    # The loft (west attic, lx 0..7.5 between the knee walls) is the safe place: the ladder
    # is its only way in and nobody else climbs. Where the ladder arrives the player is told
    # so; further in, by the blanket and the note, the rating panel is offered.
    out.append(zone("HelpSafeZona", "HelpSafeZona", H(1.3, 7.0, 5.0), [2.0, 2.0, 2.0]))
    out.append(zone("HelpSafeZona2", "HelpSafeZona2", H(5.6, 7.0, 3.4), [2.6, 2.0, 1.6]))
    return out


def build(H):
    def W(x, y, z):
        return r3([x, y, z])
    return wardrobes(H) + yard_wardrobes(W) + zones(H, W)
