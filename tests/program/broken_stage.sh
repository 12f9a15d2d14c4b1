#!/usr/bin/env bash
# A stage file that cannot be loaded (truncated, empty, missing, an unknown field, a value
# of the wrong type) is an error, never a cleared level: started with --level on it, the
# run names the file and exits with code 2, and no level is reported won. Reached in play
# after a cleared level, it stops the run the same way.
set -euo pipefail
corps="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "broken_stage.sh: $*" >&2; exit 1; }

for f in $(seq 60 90 1500); do
  echo "{\"f\": $f, \"touches\": [{\"id\": 0, \"phase\": \"began\", \"x\": 360, \"y\": 640}]}"
  echo "{\"f\": $((f + 1)), \"touches\": [{\"id\": 0, \"phase\": \"ended\", \"x\": 360, \"y\": 640}]}"
done > "$tmp/taps.txt"

# Breaks scenes/<stage>.json of a copy of the assets in the given way.
break_stage() {
  local how="$1" file="$2"
  case "$how" in
    truncated) head -c 300 "$file" > "$file.cut" && mv "$file.cut" "$file" ;;
    empty) : > "$file" ;;
    missing) rm "$file" ;;
    unknown_field) sed -i '0,/"name"/s//"nmae"/' "$file" ;;
    wrong_type) python3 - "$file" <<'PY'
import json, sys
path = sys.argv[1]
scene = json.load(open(path))
def spoil(node):
    if isinstance(node, dict):
        for key, value in node.items():
            if key == "m_countOfFarmers":
                node[key] = "two"
                return True
            if spoil(value):
                return True
    elif isinstance(node, list):
        return any(spoil(v) for v in node)
    return False
assert spoil(scene), "no m_countOfFarmers to spoil"
json.dump(scene, open(path, "w"))
PY
    ;;
  esac
}

# run NAME STAGE_FILE HOW CORPS_ARGS...: a run on assets whose stage file is broken.
run() {
  local name="$1" stage="$2" how="$3"
  shift 3
  rm -rf "$tmp/assets"
  cp -r "$src/assets" "$tmp/assets"
  break_stage "$how" "$tmp/assets/scenes/$stage.json"
  local rc=0
  "$corps" --headless --platform android --assets "$tmp/assets" --scene CorpsGameScene --replay "$tmp/taps.txt" \
    --frames 1500 --data-dir "$tmp/$name" "$@" 2> "$tmp/$name.log" || rc=$?
  [ "$rc" -eq 2 ] || { tail -5 "$tmp/$name.log" >&2; fail "$name: exit code $rc, not 2"; }
  grep -q "\[error\] .*stage '$stage' (scenes/$stage.json) could not be loaded" "$tmp/$name.log" \
    || { cat "$tmp/$name.log" >&2; fail "$name: no error naming scenes/$stage.json"; }
}

for how in truncated empty missing unknown_field wrong_type; do
  run "$how" Stage02 "$how" --level 2
  ! grep -q "level_end" "$tmp/$how/analytics.jsonl" 2> /dev/null || fail "$how: a level end was reported"
done

# Reached in play: LEVEL1 on the debug stages is cleared at once, LEVEL2 does not load.
rm -rf "$tmp/assets"
cp -r "$src/assets" "$tmp/assets"
: > "$tmp/assets/scenes/EmptyStage02.json"
rc=0
"$corps" --headless --platform android --assets "$tmp/assets" --scene CorpsGameSceneEmpty --replay "$tmp/taps.txt" \
  --frames 1500 --data-dir "$tmp/in_play" 2> "$tmp/in_play.log" || rc=$?
[ "$rc" -eq 2 ] || fail "in play: exit code $rc, not 2"
expected='{"event":"level_start","level":"LEVEL1"}
{"event":"level_end","level":"LEVEL1","success":true,"score":0}'
got=$(grep '"level_start"\|"level_end"' "$tmp/in_play/analytics.jsonl")
[ "$got" = "$expected" ] || { echo "$got" >&2; fail "in play: unexpected analytics"; }
grep -q "LEVEL2: stage 'EmptyStage02' (scenes/EmptyStage02.json)" "$tmp/in_play.log" || fail "in play: no error naming the file"
echo "broken_stage.sh: ok"
