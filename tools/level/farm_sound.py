"""Chapter 2's sound: the farmstead's reverb (ReverbZone boxes, the smallest one
holding the listener wins: the open night, the gorge, the barn, the sheds), what
the ground is made of for footsteps (earth and grass everywhere but the plank
bridge, the loft and the porch, which walk like wood) and the night around the
yard in layers (wind, animals far off).

dress(objects) marks the ground among the objects built so far; build() returns
the zones and sound objects to add to the scene.
"""
from farm import BARN, BOATHOUSE, GORGE_E, GORGE_W, SMOKEHOUSE, WATER_Y, WORKSHOP
from kit import W


def box_zone(name, preset, box_, low=0.0):
    """A zone filling a building given as (x0, x1, z0, z1, wall height)."""
    x0, x1, z0, z1, h = box_
    return zone(name, preset, ((x0 + x1) / 2, (low + h) / 2, (z0 + z1) / 2), (x1 - x0, h - low, z1 - z0))


def zone(name, preset, centre, size):
    return {"name": "Reverb" + name, "position": W(*centre), "components": [
        {"type": "ReverbZone", "preset": preset, "size": [round(v, 3) for v in size]}]}


def zones():
    x0, x1, z0, z1, h = BARN
    return [
        # the open night over the whole farmstead, the far bank and the river
        zone("Farmstead", "yard", (17.0, 4.0, 0.0), (126.0, 40.0, 92.0)),
        # down between the cliffs the rock walls answer
        zone("Gorge", "corridor", ((GORGE_W + GORGE_E) / 2, (WATER_Y - 2.0) / 2, 0.0),
             (GORGE_E - GORGE_W, -WATER_Y + 2.0, 92.0)),
        # the barn is one tall wooden room up to its ridge
        zone("Barn", "room", ((x0 + x1) / 2, (h + 2.5) / 2, (z0 + z1) / 2), (x1 - x0, h + 2.5, z1 - z0)),
        box_zone("Workshop", "shed", WORKSHOP),
        box_zone("Boathouse", "shed", BOATHOUSE),
        box_zone("Smokehouse", "shed", SMOKEHOUSE),
    ]


def dress(objects):
    """The ground group walks like earth and grass; the bridge, loft and porch keep wood."""
    for o in objects:
        if o.get("name") == "Ground":
            o.setdefault("components", []).append({"type": "FloorSurface", "surface": "ground"})
    return objects


def build():
    layers = [
        # wind through the trees all round the yard
        {"name": "WindOutside", "position": W(17.0, 4.0, 0.0), "components": [
            {"type": "AudioSource", "clip": "windOnWindows", "loop": True, "playOnAwake": True, "spatial": True,
             "volume": 0.7, "pitch": 0.8, "minDistance": 40, "maxDistance": 120}]},
        # animals far out in the forest and across the river
        {"name": "NightAnimals", "position": W(17.0, 3.0, 0.0), "components": [
            {"type": "AudioSource", "clip": "", "playOnAwake": False, "spatial": True, "volume": 1.0,
             "minDistance": 20, "maxDistance": 140},
            {"type": "ScatteredSounds",
             "clips": ["distantAnimal1", "distantAnimal2", "distantAnimal3", "distantAnimal4"],
             "size": [120.0, 4.0, 90.0], "intervalMin": 12, "intervalMax": 35, "volumeMin": 0.6, "volumeMax": 1.0}]},
    ]
    return [{"name": "ReverbZones", "comment": "Room sound by where the listener stands.", "children": zones()},
            {"name": "NightSounds", "comment": "The night around the farmstead in layers.", "children": layers}]
