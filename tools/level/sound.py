"""Chapter 1's sound: the rooms' reverb (ReverbZone boxes, the smallest one
holding the listener wins), what the floors are made of for footsteps
(FloorSurface on the ground, the stairs and the sheds' floors), the ambience in
layers (room tone, wind on the windows, the house settling at random places,
animals far outside) and the stinger of being spotted.

dress(objects) marks the floors among the objects built so far; build() returns
the zones and sound objects to add to the scene.
"""
from kit import H, W

# (name, preset, centre in the house frame, size)
HOUSE_ROOMS = [
    # the whole house first: stair wells and doorways between the rooms below
    ("House", "room", (7.5, 3.5, 5.0), (15.4, 13.2, 10.4)),
    # ground floor (y 0..3)
    ("BedroomGF", "bedroom", (2.2, 1.5, 2.1), (4.4, 3.0, 4.2)),
    ("StairHall", "room", (7.2, 1.5, 2.1), (5.6, 3.0, 4.2)),
    ("Pantry", "bedroom", (12.5, 1.5, 2.1), (5.0, 3.0, 4.2)),
    ("CorridorGF", "corridor", (7.5, 1.5, 5.0), (15.0, 3.0, 1.6)),
    ("LivingRoom", "room", (3.5, 1.5, 7.9), (7.0, 3.0, 4.2)),
    ("EntranceHall", "corridor", (8.5, 1.5, 7.9), (3.0, 3.0, 4.2)),
    ("Kitchen", "room", (12.5, 1.5, 7.9), (5.0, 3.0, 4.2)),
    # first floor (y 3..6)
    ("Storeroom", "bedroom", (2.5, 4.5, 2.1), (5.0, 3.0, 4.2)),
    ("UpperHall", "room", (7.5, 4.5, 2.1), (5.0, 3.0, 4.2)),
    ("AtticStairRoom", "bedroom", (12.5, 4.5, 2.1), (5.0, 3.0, 4.2)),
    ("CorridorFF", "corridor", (7.5, 4.5, 5.0), (15.0, 3.0, 1.6)),
    ("BedroomFF", "bedroom", (2.5, 4.5, 7.9), (5.0, 3.0, 4.2)),
    ("MiddleRoomFF", "bedroom", (7.5, 4.5, 7.9), (5.0, 3.0, 4.2)),
    ("Study", "bedroom", (12.5, 4.5, 7.9), (5.0, 3.0, 4.2)),
    # under the roof and under the house
    ("Attic", "attic", (7.5, 8.0, 5.0), (15.2, 4.0, 10.2)),
    ("Cellar", "cellar", (7.5, -1.5, 5.0), (15.4, 3.0, 10.4)),
]

# (name, preset, world centre, size)
YARD_ROOMS = [
    ("Yard", "yard", (-78.5, 5.0, -84.5), (70.0, 20.0, 64.0)),
    ("Garage", "shed", (-66.0, 1.6, -90.0), (8.0, 3.2, 8.0)),
    ("Shed", "shed", (-84.5, 1.35, -77.0), (5.0, 2.7, 6.0)),
]

# Floors by object name; everything else walks like floorboards.
SURFACES = {
    "GroundWest": "ground", "GroundEast": "ground", "GroundSouth": "ground", "GroundNorth": "ground",
    "GarageFloor": "ground",
    "StairsUp": "stairs", "StairsCellar": "stairs", "StairsAttic": "stairs",
}


def zone(name, preset, centre, size):
    return {"name": "Reverb" + name, "position": list(centre), "components": [
        {"type": "ReverbZone", "preset": preset, "size": list(size)}]}


def dress(objects):
    """Marks the floors in `objects` (and their children) with what they are made of."""
    def visit(o):
        surface = SURFACES.get(o.get("name"))
        if surface:
            o.setdefault("components", []).append({"type": "FloorSurface", "surface": surface})
        for c in o.get("children", []):
            visit(c)
    for o in objects:
        visit(o)
    return objects


def build():
    out = []
    rooms = [zone(n, p, H(*c), s) for n, p, c, s in HOUSE_ROOMS]
    rooms += [zone(n, p, W(*c), s) for n, p, c, s in YARD_ROOMS]
    out.append({"name": "ReverbZones", "comment": "Room sound by where the listener stands.", "children": rooms})

    layers = [
        # a low room tone everywhere, quiet: the house is never dead silent
        {"name": "RoomTone", "components": [
            {"type": "AudioSource", "clip": "houseAmbience", "loop": True, "playOnAwake": True, "spatial": False,
             "volume": 0.35}]},
    ]
    # wind worrying at the windows, heard in the room by each window and muffled beyond
    for name, at in [("WindBedroom", H(2.5, 1.6, 0.5)), ("WindLivingRoom", H(2.5, 1.6, 9.5)),
                     ("WindUpstairs", H(7.5, 4.6, 9.5)), ("WindLoft", H(0.5, 7.0, 5.0))]:
        layers.append({"name": name, "position": at, "components": [
            {"type": "AudioSource", "clip": "windOnWindows", "loop": True, "playOnAwake": True, "spatial": True,
             "volume": 0.6, "minDistance": 3, "maxDistance": 25}]})
    # and all round outside
    layers.append({"name": "WindOutside", "position": W(-78.5, 4.0, -84.5), "components": [
        {"type": "AudioSource", "clip": "windOnWindows", "loop": True, "playOnAwake": True, "spatial": True,
         "volume": 0.7, "pitch": 0.85, "minDistance": 40, "maxDistance": 120}]})
    # the house settling somewhere inside
    layers.append({"name": "HouseSettling", "position": H(7.5, 3.0, 5.0), "components": [
        {"type": "AudioSource", "clip": "", "playOnAwake": False, "spatial": True, "volume": 1.0,
         "minDistance": 3, "maxDistance": 30},
        {"type": "ScatteredSounds", "clips": ["houseCreak1", "houseCreak2", "houseCreak3", "houseCreak4"],
         "size": [14.0, 8.0, 9.0], "intervalMin": 7, "intervalMax": 20, "volumeMin": 0.5, "volumeMax": 1.0}]})
    # animals far out in the night, all round the yard
    layers.append({"name": "NightAnimals", "position": W(-78.5, 3.0, -84.5), "components": [
        {"type": "AudioSource", "clip": "", "playOnAwake": False, "spatial": True, "volume": 1.0,
         "minDistance": 20, "maxDistance": 140},
        {"type": "ScatteredSounds", "clips": ["distantAnimal1", "distantAnimal2", "distantAnimal3", "distantAnimal4"],
         "size": [110.0, 4.0, 110.0], "intervalMin": 14, "intervalMax": 40, "volumeMin": 0.6, "volumeMax": 1.0}]})
    out.append({"name": "Ambience", "comment": "The living house in layers.", "children": layers})
    out.append({"prefab": "Sound/SightingStinger", "name": "SightingStinger"})
    return out
