#!/usr/bin/env bash
# A headless run is deterministic: the same replay and seed give the same trace, frame
# by frame (positions of every root object and every body).
set -euo pipefail
corps="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "deterministic.sh: $*" >&2; exit 1; }

{
  echo '{"f": 70, "touches": [{"id": 0, "phase": "began", "x": 360, "y": 400}]}'
  echo '{"f": 71, "touches": [{"id": 0, "phase": "ended", "x": 360, "y": 400}]}'
  for f in $(seq 100 160); do
    echo "{\"f\": $f, \"touches\": [{\"id\": 0, \"phase\": \"moved\", \"x\": 360, \"y\": $((400 + (f - 100) * 5))}]}"
  done
} > "$tmp/replay.txt"

for run in a b; do
  "$corps" --headless --platform android --replay "$tmp/replay.txt" --scene CorpsGameSceneEmpty --frames 600 \
    --seed 7 --data-dir "$tmp/D$run" --trace "$tmp/$run.jsonl" --trace-every 10 2> "$tmp/$run.log" \
    || { tail -5 "$tmp/$run.log" >&2; fail "run $run failed"; }
done
[ "$(wc -l < "$tmp/a.jsonl")" -eq 60 ] || fail "expected 60 trace lines"
cmp -s "$tmp/a.jsonl" "$tmp/b.jsonl" || { diff "$tmp/a.jsonl" "$tmp/b.jsonl" | head -5 >&2; fail "two runs differ"; }
echo "deterministic.sh: ok"
