#!/usr/bin/env python3
"""The frame-rate table of the chapter-1 house "game" at 1280 x 720 on the
software rasteriser: from the spawn point and along the car walkthrough
(ghost mode, seed 1), with shadows off / low / high and antialiasing on / off.
Each row: frames, mean fps, 99th-percentile frame time, CPU time of all threads
per frame (work), peak memory, the milliseconds of each pass (a second run
with --pass-times, which waits for every pass) and the scene shader variants
compiled. Run from the repository root after a release build:

    python3 bench/frame_table.py                       # every row
    python3 bench/frame_table.py --views spawn --frames 300 --shadows high --aa on
    python3 bench/frame_table.py --no-passes           # one run a row
    python3 bench/frame_table.py --route-frames 2000   # the route's first 2000 frames only
    python3 bench/frame_table.py --game /tmp/ridora    # another build of the game
    python3 bench/frame_table.py --cold-shaders        # each run with an empty shader cache (a first start)
    python3 bench/frame_table.py --slowest             # and each row's slowest frames, with what they did

The machine's load changes the fps a lot: the load average is printed with
the table, and `work` (CPU per frame) is the steadier figure.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
GAME = os.path.join(ROOT, "build", "release", "bin", "ridora")
ROUTE = os.path.join(ROOT, "content", "walkthroughs", "game-car.json")

STATS = re.compile(r"ridora stats: frames (\d+)\s+mean ([\d.]+) fps.*?99th ([\d.]+) ms.*?work ([\d.]+) ms")
PASSES = re.compile(r"passes per frame: step ([\d.]+) ms, shadow maps ([\d.]+) ms, scene ([\d.]+) ms, "
                    r"antialiasing ([\d.]+) ms, interface ([\d.]+) ms, swap ([\d.]+) ms")
ROUTE_LINE = re.compile(r"ridora walkthrough: (.*)")
PEAK = re.compile(r"^peak (\d+)$", re.M)
SHADERS = re.compile(r"ridora scene shaders: (\d+) compiled")
SLOW = re.compile(r"^  (frame \d+: .*)$", re.M)


def run(view, shadows, aa, frames, passes, game=GAME, route_frames=0, cold=False):
    data = tempfile.mkdtemp(prefix="ridora-frame-table-")
    cmd = ["/usr/bin/time", "-f", "peak %M", game, "--scene", "game", "--data-dir", data, "--vsync", "off",
           "--shadows", shadows, "--antialiasing", aa, "--pass-times" if passes else "--stats"]
    if view == "spawn":
        cmd += ["--frames", str(frames)]
    else:
        cmd += ["--walkthrough", ROUTE, "--mode", "ghost", "--seed", "1"]
        if route_frames > 0:
            cmd += ["--frames", str(route_frames)]
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    env.setdefault("LP_NUM_THREADS", "4")
    row = {"load": open("/proc/loadavg").read().split()[0]}
    with tempfile.TemporaryDirectory(prefix="ridora-frame-table-shaders-") as shaders:
        if cold:  # Mesa's shader cache as on a first start: empty
            env["MESA_SHADER_CACHE_DIR"] = shaders
        out = subprocess.run(cmd, capture_output=True, text=True, env=env)
    shutil.rmtree(data, ignore_errors=True)
    text = out.stdout + out.stderr
    row["slowest"] = SLOW.findall(text)
    if m := STATS.search(text):
        row.update(frames=int(m[1]), fps=float(m[2]), p99=float(m[3]), work=float(m[4]))
    if m := PASSES.search(text):
        row["passes"] = [float(v) for v in m.groups()]
    if m := PEAK.search(text):
        row["peak"] = int(m[1]) / 1024.0
    if m := SHADERS.search(text):
        row["shaders"] = int(m[1])
    if m := ROUTE_LINE.search(text):
        row["route"] = m[1][:60]
    if "fps" not in row:
        row["error"] = text.strip().splitlines()[-1] if text.strip() else "exit %d" % out.returncode
    return row


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--views", default="spawn,route", help="spawn, route or both")
    ap.add_argument("--shadows", default="off,low,high")
    ap.add_argument("--aa", default="off,on")
    ap.add_argument("--frames", type=int, default=600, help="frames at the spawn point")
    ap.add_argument("--no-passes", action="store_true", help="skip the --pass-times run")
    ap.add_argument("--route-frames", type=int, default=0, help="end the route after this many frames (0: at its end)")
    ap.add_argument("--game", default=GAME, help="the game program to measure")
    ap.add_argument("--cold-shaders", action="store_true", help="an empty shader cache for every run")
    ap.add_argument("--slowest", action="store_true", help="list each row's slowest frames after the table")
    a = ap.parse_args()
    if not os.path.exists(a.game):
        sys.exit("build the game first (bash scripts/build): %s is missing" % a.game)
    print("load average: %s" % open("/proc/loadavg").read().split()[:3])
    print("| view | shadows | AA | frames | fps mean | p99 ms | work ms | peak MB | step | shadow maps | scene "
          "| AA pass | interface | swap | shaders | route | load |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    slowest = []
    for view in a.views.split(","):
        for shadows in a.shadows.split(","):
            for aa in a.aa.split(","):
                row = run(view, shadows, aa, a.frames, False, a.game, a.route_frames, a.cold_shaders)
                if not a.no_passes:
                    row["passes"] = run(view, shadows, aa, a.frames, True, a.game, a.route_frames,
                                        a.cold_shaders).get("passes")
                slowest.append(("%s, shadows %s, AA %s" % (view, shadows, aa), row["slowest"]))
                if "error" in row:
                    print("| %s | %s | %s | failed: %s |" % (view, shadows, aa, row["error"]))
                    continue
                passes = " | ".join("%.1f" % v for v in row["passes"]) if row.get("passes") else "| | | | |"
                print("| %s | %s | %s | %d | %.1f | %.1f | %.1f | %.0f | %s | %s | %s | %s |" %
                      (view, shadows, aa, row["frames"], row["fps"], row["p99"], row["work"], row.get("peak", 0),
                       passes, row.get("shaders", ""), row.get("route", ""), row["load"]), flush=True)
    if a.slowest:
        for name, frames in slowest:
            print("\nslowest frames, %s:" % name)
            for f in frames:
                print("  " + f)


if __name__ == "__main__":
    main()
