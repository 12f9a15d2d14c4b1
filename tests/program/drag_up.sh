#!/usr/bin/env bash
# On the first stage, a tap and then a drag held straight up the screen
# (tests/data/replays/drag_up.txt) walk the corps unit along world +z at 3 to 8 units per
# second, read from the trace, until it meets something (the ring, which holds it while the
# farmers join).
set -euo pipefail
corps="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "drag_up.sh: $*" >&2; exit 1; }

"$corps" --headless --platform android --replay "$src/tests/data/replays/drag_up.txt" --scene CorpsGameScene \
  --frames 400 --data-dir "$tmp/D" --trace "$tmp/t.jsonl" --trace-every 1 2> "$tmp/log.txt" \
  || { tail -20 "$tmp/log.txt" >&2; fail "the run failed"; }

python3 - "$tmp/t.jsonl" <<'PY' || fail "the unit did not walk as a straight drag asks"
import json, sys
samples = []
for line in open(sys.argv[1]):
    d = json.loads(line)
    unit = [o['position'] for o in d['objects'] if o['name'] == 'CorpsUnit']
    if unit:
        samples.append((d['time'], unit[0]))
# Frame by frame up to where the monster wakes (its view reaches about 11 units before it,
# at z = 8): wherever the unit moves, it moves straight ahead within the speed range (less
# the few hundredths of the set speed the body loses to ground friction within a step).
walked = []
for (t0, p0), (t1, p1) in zip(samples, samples[1:]):
    if p0[2] > -4:
        break
    vx, vz = (p1[0] - p0[0]) / (t1 - t0), (p1[2] - p0[2]) / (t1 - t0)
    if abs(vx) < 0.05 and abs(vz) < 0.05:
        continue  # not yet dragging, or held by the ring while its farmers join
    if not 2.9 <= vz <= 8.05 or abs(vx) > 0.1:
        sys.exit('unit velocity (%.2f, %.2f) at %.2f s' % (vx, vz, t0))
    walked.append(vz)
seconds = len(walked) / 60
if seconds < 2:
    sys.exit('the unit walked for only %.1f s' % seconds)
print('drag_up.sh: walked %.1f s at %.1f to %.1f units per second' % (seconds, min(walked), max(walked)))
PY
echo "drag_up.sh: ok"
