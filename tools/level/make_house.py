#!/usr/bin/env python3
"""Writes chapter 1's level: the house pieces (content/resources/House/*.json)
and the scene content/scenes/game.json. Run from anywhere:

    python3 tools/level/make_house.py              # rewrites the files under content/
    python3 tools/level/make_house.py --out DIR    # writes DIR/resources/House/*.json
                                                   # and DIR/scenes/game.json instead

The generated files are committed; a test (tests/content/GeneratedContentTest.cpp)
regenerates them into a temporary folder and fails while content/ differs.

The generator is split by concern, so another level can reuse the first two:
  kit.py       the house's frame H()/W(), materials, object and JSON helpers
  prefabs.py   the House/ prefabs (walls, stairs, furniture, lamps)
  shell.py     the house shell: storeys, yard, furniture placement, lights
  gameplay.py  chapter 1's scripts, player, opponents, doors, props, item places
  zones.py     chapter 1's hiding places, trigger zones and the safe loft
  sound.py     chapter 1's room reverb, floor surfaces, ambience and stinger
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gameplay  # noqa: E402
import prefabs  # noqa: E402
import shell  # noqa: E402
import sound  # noqa: E402
import zones  # noqa: E402
from kit import H, dump  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

SCENE_COMMENT = ("Chapter 1: the village house at night. Written by tools/level/make_house.py; "
                 "the puzzle route is in docs/chapter1-route.md.")


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dump(doc))


def prefab_exists(o, out):
    """A gameplay object whose prefab is in neither the output nor content/ is left out."""
    path = o.get("prefab")
    if not path:
        return True
    for base in (out, CONTENT):
        if os.path.exists(os.path.join(base, "resources", path + ".json")):
            return True
    print("missing prefab", path, "for", o.get("name"))
    return False


def main(argv):
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--out", default=CONTENT,
                      help="content folder to write into (default: the repository's content/)")
    out = os.path.abspath(args.parse_args(argv).out)

    for path, doc in prefabs.build().items():
        write(os.path.join(out, "resources", "House", path + ".json"), doc)
    objects = shell.build()
    objects += [o for o in gameplay.build() if prefab_exists(o, out)]
    objects += zones.build(H)
    objects = sound.dress(objects) + sound.build()
    scene = os.path.join(out, "scenes", "game.json")
    write(scene, {"comment": SCENE_COMMENT, "objects": objects})
    print("wrote", scene, len(objects), "top-level objects")


if __name__ == "__main__":
    main(sys.argv[1:])
