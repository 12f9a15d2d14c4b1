#!/usr/bin/env bash
# A launch at the default log level prints a few lines at most: what was opened and what
# was not (no audio device: one line), never ALSA's own lines or the save store's steps,
# which --verbose brings back.
set -euo pipefail
corps="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "quiet_launch.sh: $*" >&2; cat "$tmp/out.txt" >&2; exit 1; }

# Headless: no window and no audio device.
"$corps" --headless --frames 30 --data-dir "$tmp/D" > "$tmp/out.txt" 2>&1 || fail "the headless launch failed"
lines=$(wc -l < "$tmp/out.txt")
[ "$lines" -le 1 ] || fail "a headless launch printed $lines lines"

# A window (offscreen) with SDL's ordinary audio drivers, ALSA among them: on a machine
# without a sound card the launch says once that it runs muted.
unset SDL_AUDIODRIVER
"$corps" --frames 30 --data-dir "$tmp/D" > "$tmp/out.txt" 2>&1 || fail "the window launch failed"
# On a slow machine (or a sanitizer build) the quality governor may step down once and say
# so: a line that depends on the machine's speed, not counted here.
lines=$(grep -vc "render quality lowered" "$tmp/out.txt" || true)
[ "$lines" -le 3 ] || fail "a window launch printed $lines lines"
if grep -q "ALSA lib" "$tmp/out.txt"; then fail "ALSA's own lines reach the log"; fi
if grep -q "Save\[" "$tmp/out.txt"; then fail "the save store's steps reach the default log"; fi

"$corps" --headless --frames 30 --verbose --data-dir "$tmp/D" > "$tmp/out.txt" 2>&1 || fail "the verbose launch failed"
grep -q "^\[debug\] Save\[" "$tmp/out.txt" || fail "--verbose does not show the save store's steps"
echo "quiet_launch.sh: ok"
