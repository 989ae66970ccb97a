#!/usr/bin/env bash
# Kills the saver with SIGKILL at random moments while it saves, RUNS times
# (default 200) over one reused data folder, and checks after every kill that
# the wardrobe file decodes with seven records and the preferences database
# passes its integrity check. On demand only:
#   tests/kill_loop/run.sh [RUNS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-200}"
build="${2:-build}"
saver="$build/tests/kill_loop/kill_saver"
[ -x "$saver" ] || { echo "run.sh: $saver is missing (./dev build first)" >&2; exit 2; }
data="$(mktemp -d "${TMPDIR:-/tmp}/bs_kill_loop.XXXXXX")"
trap 'rm -rf "$data"' EXIT

broken=0
for ((i = 1; i <= runs; i++)); do
  "$saver" "$data" &
  pid=$!
  # 5..400 ms: past the start-up now and then, mostly in the middle of saves.
  sleep "0.$(printf '%03d' $((RANDOM % 396 + 5)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if ! "$saver" --check "$data"; then
    echo "run.sh: run $i left a broken data folder" >&2
    broken=$((broken + 1))
  fi
done
damaged=$(find "$data" -name 'GameProto.txt.damaged-*' | wc -l)
echo "run.sh: $runs kills, $broken broken data folder(s), $damaged damaged wardrobe file(s) set aside"
[ "$broken" -eq 0 ] && [ "$damaged" -eq 0 ]
