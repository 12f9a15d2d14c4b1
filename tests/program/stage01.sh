#!/usr/bin/env bash
# The first stage played as a person would (tests/data/replays/stage01_clear.txt: tap,
# steer into the ring, fight the monster): LEVEL1 is cleared.
set -euo pipefail
corps="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "stage01.sh: $*" >&2; exit 1; }

"$corps" --headless --platform android --replay "$src/tests/data/replays/stage01_clear.txt" --scene CorpsGameScene \
  --frames 1600 --data-dir "$tmp/D" 2> "$tmp/log.txt" || { tail -20 "$tmp/log.txt" >&2; fail "the run failed"; }
grep -q '"level_end","level":"LEVEL1","success":true' "$tmp/D/analytics.jsonl" \
  || { cat "$tmp/D/analytics.jsonl" >&2; fail "LEVEL1 was not cleared"; }
echo "stage01.sh: ok"
