#!/usr/bin/env bash
# Makes the README's pictures of the front end (docs/frontend/*.png) with the
# game's own --screenshot, each screen reached by a short route of its own
# (tools/frontend/shots/*.json) from a fresh data folder. Takes a few minutes:
# the pause menu is shot in chapter 1 after its opening.
#   bash tools/frontend/screenshots.sh [build/release/bin/ridora]
set -euo pipefail
cd "$(dirname "$0")/../.."
ridora="${1:-build/release/bin/ridora}"
routes=tools/frontend/shots
out=docs/frontend
mkdir -p "$out"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" RIDORA_QUIET=1
shot() {
  local name=$1
  shift
  local data
  data=$(mktemp -d)
  "$ridora" --data-dir "$data" "$@" --screenshot "$out/$name.png" >/dev/null
  rm -rf "$data"
  echo "$out/$name.png"
}
shot welcome --walkthrough "$routes/r-welcome.json" --frames 260
shot policy-dialog --walkthrough "$routes/r-policy.json" --frames 300
shot main --scene main --frames 40
shot loading --scene main --walkthrough "$routes/r-loading.json" --frames 60
shot pregame --scene pregame --walkthrough "$routes/r-hard.json" --frames 60
shot chapters --scene chapters --frames 40
shot settings --scene main --walkthrough "$routes/r-settings.json" --frames 90
shot achievements --scene main --walkthrough "$routes/r-achievements.json" --frames 60
shot language --scene main --walkthrough "$routes/r-language.json" --frames 60
shot policy --scene Policy --frames 40
shot game3 --scene game3 --frames 40
shot pause --scene game --walkthrough "$routes/r-pause.json" --frames 1000
