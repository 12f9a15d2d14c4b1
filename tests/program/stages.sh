#!/usr/bin/env bash
# Every stage played from its replay (tests/data/replays/stageNN_clear.txt, composed from
# the .plan beside it by tools/replays/compose.py), started at its level with --level:
# each level is cleared.
set -euo pipefail
corps="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "stages.sh: $*" >&2; exit 1; }

found=0
for replay in "$src"/tests/data/replays/stage[0-9][0-9]_clear.txt; do
  [ -e "$replay" ] || continue
  found=$((found + 1))
  name=$(basename "$replay" _clear.txt)
  level=$((10#${name#stage}))
  last=$(tail -n 1 "$replay" | sed 's/^{"f": \([0-9]*\).*/\1/')
  "$corps" --headless --platform android --level "$level" --replay "$replay" --scene CorpsGameScene \
    --frames $((last + 600)) --data-dir "$tmp/$name" 2> "$tmp/$name.log" \
    || { tail -20 "$tmp/$name.log" >&2; fail "$name: the run failed"; }
  grep -q "\"level_end\",\"level\":\"LEVEL$level\",\"success\":true" "$tmp/$name/analytics.jsonl" \
    || { cat "$tmp/$name/analytics.jsonl" >&2; grep "down at" "$tmp/$name.log" >&2 || true; fail "LEVEL$level was not cleared"; }
done
[ "$found" -ge 1 ] || fail "no stage replays found"
echo "stages.sh: ok ($found stages)"
