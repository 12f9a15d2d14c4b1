#!/usr/bin/env bash
# The sound of a stage's play, heard through --audio-out: the replay of the first stage
# that loses once and then clears (tests/data/replays/stage01_lost_then_cleared.txt) and
# the third stage played by the skilled autoplay (its input recorded as a replay for the
# check) are captured headless, and tests/program/lib/soundcheck.py checks that the start, the
# monsters' blows, the recruits, the game-over and clear jingles and the cheers are heard
# where they start and nothing plays elsewhere, that the mix never clips and that the
# jingles' loudness sits with the effects'.
set -euo pipefail
corps="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "audio.sh: $*" >&2; exit 1; }
replay="$src/tests/data/replays/stage01_lost_then_cleared.txt"

"$corps" --headless --platform android --replay "$replay" --scene CorpsGameScene --frames 3000 \
  --data-dir "$tmp/D" --audio-out "$tmp/run.wav" 2> "$tmp/log.txt" \
  || { tail -20 "$tmp/log.txt" >&2; fail "the run failed"; }
python3 "$src/tests/program/lib/soundcheck.py" "$tmp/run.wav" "$src/assets" "$replay" "$tmp/log.txt" \
  se_game_start=2 se_join_party1=0 se_join_party2=1+ se_enemy_attack=2+ se_game_over=1 se_game_clear=1 se_cheers=1 \
  || fail "the captured sound is wrong"

# A stage with packs, several rings and rotations, where blows, clicks and recruits pile
# up, played by the skilled autoplay rather than a frame-exact replay, so that a change of
# the fights does not break the check.
replay3="$tmp/stage03.txt"
"$corps" --headless --platform android --level 3 --autoplay skilled --levels 1 --record "$replay3" \
  --scene CorpsGameScene --frames 7200 --data-dir "$tmp/D3" --audio-out "$tmp/stage03.wav" 2> "$tmp/log3.txt" \
  || { tail -20 "$tmp/log3.txt" >&2; fail "the stage 3 run failed"; }
grep -q '"event":"level_end","level":"LEVEL3","success":true' "$tmp/D3/analytics.jsonl" \
  || fail "the skilled autoplay did not clear stage 3, so its sound cannot be checked"
python3 "$src/tests/program/lib/soundcheck.py" "$tmp/stage03.wav" "$src/assets" "$replay3" "$tmp/log3.txt" \
  se_game_start=1 se_join_party1=1+ se_join_party2=1+ se_enemy_attack=5+ se_rotation_button=1+ se_game_over=0 \
  se_game_clear=1 se_cheers=1 \
  || fail "the captured sound of stage 3 is wrong"

# The same run gives the same sound.
"$corps" --headless --platform android --replay "$replay" --scene CorpsGameScene --frames 3000 \
  --data-dir "$tmp/D2" --audio-out "$tmp/again.wav" 2> /dev/null || fail "the second run failed"
cmp -s "$tmp/run.wav" "$tmp/again.wav" || fail "two captures of one replay differ"

# A capture that cannot be written stops the run before it starts, naming the file.
set +e
out="$("$corps" --headless --scene Sandbox --frames 2 --audio-out "$tmp/missing/run.wav" 2>&1)"
code=$?
set -e
[ "$code" -eq 2 ] || fail "an unwritable capture exited with $code, expected 2"
grep -q "$tmp/missing/run.wav" <<<"$out" || fail "the error does not name the file: $out"
echo "audio.sh: ok"
