#!/usr/bin/env bash
# Runs one fuzz target for a fixed time from its seed corpus (read only: new
# inputs go to a temporary folder) and prints libFuzzer's totals. SEED_FILE
# arguments are further seeds (the game's own files, read where they are);
# paths are taken from the current folder.
# Usage: run.sh TARGET SEED_DIR SECONDS [SEED_FILE...]
set -uo pipefail
target="$1" seeds="$2" seconds="$3"
shift 3
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/seeds"
[ -d "$seeds" ] && cp "$seeds"/* "$work/seeds/" 2>/dev/null
for f in "$@"; do cp "$f" "$work/seeds/" || exit 1; done
cd "$work"
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 -print_final_stats=1 \
  "$work/corpus" "$work/seeds" >"$work/log" 2>&1
status=$?
grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|Done [0-9]+ runs" "$work/log"
if [ "$status" -ne 0 ]; then tail -80 "$work/log"; fi
exit "$status"
