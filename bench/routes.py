#!/usr/bin/env python3
"""Plays the walkthrough routes for seeds 1-20 in each mode with the headless
game and sums up: runs that finished, deaths a run (median, worst), wall time
a run and per frame. Run from the repository root after a release build:

    python3 bench/routes.py                 # game-car in classic, easy, hard; game-stungun in classic
    python3 bench/routes.py --seeds 1-5 --jobs 4 --route game-car --modes classic
    python3 bench/routes.py --route game2-canoe   # chapter 2's routes play in "game2"
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
SIM = os.path.join(ROOT, "build", "release", "bin", "ridora-sim")
# what finishing means for each route
FINISHED = {
    "game-car": lambda r: r.get("scene") == "final" and r.get("level", 0) >= 1 and r.get("achievements", [0])[0] == 1,
    "game-stungun": lambda r: str(r.get("walkthrough", "")).startswith("completed"),
    "game2-bridge": lambda r: r.get("scene") == "final2" and r.get("achievements", [0, 0])[1] == 1,
    "game2-canoe": lambda r: r.get("scene") == "final2" and r.get("achievements", [0, 0, 0])[2] == 1,
}
DEFAULT = [("game-car", "classic"), ("game-car", "easy"), ("game-car", "hard"), ("game-stungun", "classic")]


def play(route, mode, seed):
    path = os.path.join(ROOT, "content", "walkthroughs", route + ".json")
    data = "/tmp/ridora-routes-%s-%s-%d" % (route, mode, seed)
    scene = route.split("-")[0]  # the chapter the route is played in: "game", "game2"
    cmd = [SIM, "--scene", scene, "--mode", mode, "--seed", str(seed), "--walkthrough", path, "--data-dir", data]
    out = subprocess.run(cmd, capture_output=True, text=True, env=dict(os.environ, SDL_AUDIODRIVER="dummy")).stdout
    lines = [l for l in out.splitlines() if l.startswith("{")]
    return json.loads(lines[-1]) if lines else {"walkthrough": "no summary", "deaths": -1}


def seeds(text):
    a, _, b = text.partition("-")
    return list(range(int(a), int(b or a) + 1))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seeds", default="1-20")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--route")
    ap.add_argument("--modes")
    ap.add_argument("--sim", help="the ridora-sim to play with (default: the release build's)")
    args = ap.parse_args()
    global SIM
    SIM = args.sim or SIM
    if not os.path.exists(SIM):
        sys.exit("no %s: build first (bash scripts/build)" % SIM)
    runs = DEFAULT
    if args.route or args.modes:
        runs = [(args.route or "game-car", m) for m in (args.modes or "classic").split(",")]
    for route, mode in runs:
        if not os.path.exists(os.path.join(ROOT, "content", "walkthroughs", route + ".json")):
            print("%-13s %-8s no route file" % (route, mode))
            continue
        with ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(lambda s: (s, play(route, mode, s)), seeds(args.seeds)))
        done = [s for s, r in results if FINISHED[route](r)]
        deaths = [r.get("deaths", 0) for _, r in results]
        wall = [r.get("wall_ms", 0) / 1000.0 for _, r in results]
        per_frame = [r.get("ms_per_frame", 0) for _, r in results]
        print("%-13s %-8s finished %2d of %2d  deaths median %4.1f worst %3d  wall s/run median %5.1f worst %5.1f"
              "  ms/frame median %.3f" % (route, mode, len(done), len(results), statistics.median(deaths), max(deaths),
                                          statistics.median(wall), max(wall), statistics.median(per_frame)))
        for s, r in results:
            if not FINISHED[route](r):
                print("   seed %2d: %s deaths %s: %s" % (s, r.get("scene"), r.get("deaths"),
                                                       str(r.get("walkthrough", ""))[:160]))


if __name__ == "__main__":
    main()
