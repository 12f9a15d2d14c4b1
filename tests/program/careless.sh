#!/usr/bin/env bash
# Careless play loses: on every stage after the first, holding a drag straight ahead (no
# detour to the rings at the sides, no rotation) ends the level in a game over.
set -euo pipefail
corps="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "careless.sh: $*" >&2; exit 1; }

echo '{"start": 70, "steps": [["tap"], ["wait", 28], ["steer", 4000, 0, 160]]}' > "$tmp/straight.plan"
python3 "$src/tools/replays/compose.py" "$tmp/straight.plan" > /dev/null
for level in 2 3 4 5; do
  "$corps" --headless --platform android --level "$level" --replay "$tmp/straight.txt" --scene CorpsGameScene \
    --frames 4200 --data-dir "$tmp/L$level" 2> "$tmp/L$level.log" \
    || { tail -20 "$tmp/L$level.log" >&2; fail "level $level: the run failed"; }
  first=$(grep -m1 '"level_end"' "$tmp/L$level/analytics.jsonl" || true)
  [ "$first" = "{\"event\":\"level_end\",\"level\":\"LEVEL$level\",\"success\":false,\"score\":0}" ] \
    || { cat "$tmp/L$level/analytics.jsonl" >&2; fail "level $level was not lost by walking straight ahead"; }
done
echo "careless.sh: ok"
