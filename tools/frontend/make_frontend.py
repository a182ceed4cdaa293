#!/usr/bin/env python3
"""Writes the front end's scenes and interface prefabs under content/.

    python3 tools/frontend/make_frontend.py

Layouts use the 1920x1080 reference canvas. Run it after editing and commit
what it writes; the content check verifies the result.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui import rect, stretch, image, text, obj, call, button, canvas  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

DIM = "#000000b8"
PANEL = "#141018f2"


def write(path, doc):
    full = os.path.join(CONTENT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def policy_dialog():
    """The device's policy dialog: the packaged policy page in pages."""
    panel = obj("Panel", [rect(size=(1600, 940)), image(PANEL, "rounded")], [
        obj("Title", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(1500, 70)),
                      text("Privacy policy", 52, best_fit=True)]),
        obj("Body", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -120), size=(1460, 660))]),
        obj("PageText", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 50), size=(300, 60)),
                         text("1 / 1", 34, color="#bbbbbb")]),
        button("Previous", rect((0, 0), pivot=(0, 0), pos=(50, 36), size=(260, 96)), "\u25c0",
               [call("PolicyDialog", "PolicyDialog", "PreviousPage")], key="Left", pad="LeftShoulder"),
        button("Next", rect((1, 0), pivot=(1, 0), pos=(-380, 36), size=(260, 96)), "\u25b6",
               [call("PolicyDialog", "PolicyDialog", "NextPage")], key="Right", pad="RightShoulder"),
        button("Close", rect((1, 0), pivot=(1, 0), pos=(-50, 36), size=(300, 96)), "OK",
               [call("PolicyDialog", "PolicyDialog", "ClosePolicy")], key="Escape", pad="B"),
    ])
    dialog = canvas("PolicyDialog", 40, [{"type": "PolicyDialog"}],
                    [obj("Dim", [stretch(), image(DIM)]), panel])
    write("resources/UI/PolicyDialog.json", {"object": dialog})


def main():
    policy_dialog()


if __name__ == "__main__":
    main()
