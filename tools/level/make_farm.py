#!/usr/bin/env python3
"""Writes chapter 2's level: the farmstead pieces (content/resources/Farm/*.json),
the scene content/scenes/game2.json and its ending content/scenes/final2.json.
Run from anywhere:

    python3 tools/level/make_farm.py              # rewrites the files under content/
    python3 tools/level/make_farm.py --out DIR    # writes DIR/resources/Farm/*.json and
                                                  # DIR/scenes/game2.json, final2.json instead

The generated files are committed; tests/content/GeneratedContentTest.cpp
regenerates them into a temporary folder and fails while content/ differs.

It reuses the chapter-1 kit (kit.py: materials, object and JSON helpers), the
House/ prefabs (trees, fences, lamps, furniture), the door swing and the
hiding wardrobe and trigger volumes of the chapter-1 generator:
  farm.py           the ground, gorge and river, bridge, buildings, forest, lights
  farm_gameplay.py  scripts, player, opponents, doors, props, item places, zones
  farm_prefabs.py   the Farm/ prefabs (canoe, loft ladder, police car, hero)
  farm_sound.py     the reverb zones, the ground's footstep surface, the night's sound layers
  final2.py         the ending scene
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import farm  # noqa: E402
import farm_gameplay  # noqa: E402
import farm_prefabs  # noqa: E402
import farm_sound  # noqa: E402
import final2  # noqa: E402
from kit import dump  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

GAME2_COMMENT = ("Chapter 2: Grandpa's farmstead on the river at night. Written by tools/level/make_farm.py; "
                 "the two escapes are in docs/chapter2-route.md.")
FINAL2_COMMENT = ("Chapter 2's ending: the walk to the police car after the bridge, or the canoe down the river. "
                  "Written by tools/level/make_farm.py.")


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dump(doc))


def main(argv):
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--out", default=CONTENT,
                      help="content folder to write into (default: the repository's content/)")
    out = os.path.abspath(args.parse_args(argv).out)

    for path, doc in farm_prefabs.build().items():
        write(os.path.join(out, "resources", "Farm", path + ".json"), doc)
    objects = farm_sound.dress(farm.build()) + farm_gameplay.build() + farm_sound.build()
    write(os.path.join(out, "scenes", "game2.json"), {"comment": GAME2_COMMENT, "objects": objects})
    write(os.path.join(out, "scenes", "final2.json"), {"comment": FINAL2_COMMENT, "objects": final2.build()})
    print("wrote", os.path.join(out, "scenes", "game2.json"), len(objects), "top-level objects, and final2.json")


if __name__ == "__main__":
    main(sys.argv[1:])
