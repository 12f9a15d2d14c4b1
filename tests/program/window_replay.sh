#!/usr/bin/env bash
# The first stage's replay played in a real window on a virtual X display (large enough
# for the 720 x 1280 window the replay's pixels were written for): a replay keeps the
# fixed frame step in a window too, so the level is cleared as headless.
set -euo pipefail
corps="$1"
src="$2"
if ! command -v xvfb-run >/dev/null; then
  echo "window_replay.sh: xvfb-run is not installed (scripts/setup installs it); skipped"
  exit 0
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "window_replay.sh: $*" >&2; exit 1; }
unset SDL_VIDEODRIVER
timeout 120 xvfb-run -a -s "-screen 0 1080x1600x24" "$corps" --platform android --scene CorpsGameScene \
  --replay "$src/tests/data/replays/stage01_clear.txt" --frames 1000 --data-dir "$tmp/D" >"$tmp/out.txt" 2>&1 \
  || { tail -20 "$tmp/out.txt" >&2; fail "the run failed"; }
grep -q "window .*(x11)" "$tmp/out.txt" || { cat "$tmp/out.txt" >&2; fail "no X11 window opened"; }
grep -q '"level_end","level":"LEVEL1","success":true' "$tmp/D/analytics.jsonl" \
  || { cat "$tmp/D/analytics.jsonl" >&2; fail "LEVEL1 was not cleared in the window"; }
echo "window_replay.sh: ok"
