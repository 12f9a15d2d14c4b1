#!/usr/bin/env bash
# The hero walks alone past the first stage's rings into its monster
# (tests/data/replays/stage01_lost_then_cleared.txt): game over, the failure screen with its
# title, then the same level again, which the player now clears with the ring's farmers.
# The analytics file holds both outcomes, in order. The replay holds one path through the
# stage: when the run leaves it, the failure names the first frame whose state differs from
# the golden trace (tests/data/golden/, refreshed by tests/program/golden.sh --refresh).
set -euo pipefail
corps="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "game_over.sh: $*" >&2; exit 1; }

"$corps" --headless --platform android --replay "$src/tests/data/replays/stage01_lost_then_cleared.txt" \
  --scene CorpsGameScene --frames 3000 --data-dir "$tmp/D" --screenshot-at "1120:$tmp/failed.png" \
  --trace "$tmp/trace.jsonl" --trace-hash 2> "$tmp/log.txt" || { tail -20 "$tmp/log.txt" >&2; fail "the run failed"; }
path=$(python3 "$src/tests/program/lib/hashtrace.py" compare "$src/tests/data/golden/stage01_lost_then_cleared.hashes" \
  "$tmp/trace.jsonl") || path="the run left its golden path: $path"

expected='{"event":"level_start","level":"LEVEL1"}
{"event":"level_end","level":"LEVEL1","success":false,"score":0}
{"event":"level_start","level":"LEVEL1"}
{"event":"level_end","level":"LEVEL1","success":true,"score":0}'
got=$(grep '"level_start"\|"level_end"' "$tmp/D/analytics.jsonl" | head -n 4)
[ "$got" = "$expected" ] || { echo "$got" >&2; fail "unexpected analytics${path:+ ($path)}"; }

# The failure title ("FAILED...", coral) fills its band across the upper screen.
ink=$(python3 "$src/tests/program/lib/pngcolor.py" "$tmp/failed.png" 100 240 620 360 FF6F61 20)
[ "$ink" -gt 2000 ] || fail "no failure title on the screen at frame 1120 ($ink title pixels)"
echo "game_over.sh: ok"
