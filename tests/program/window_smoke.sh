#!/usr/bin/env bash
# The real window path once, on a virtual X display: the program opens its window, draws
# a few frames and writes a screenshot of the window's size.
#   window_smoke.sh CORPS_BINARY SOURCE_DIR
set -euo pipefail
corps="$1"
if ! command -v xvfb-run >/dev/null; then
  echo "window_smoke.sh: xvfb-run is not installed (scripts/setup installs it); skipped"
  exit 0
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
unset SDL_VIDEODRIVER
timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" "$corps" --scene Sandbox --frames 5 --screenshot-at "3:$tmp/w.png" \
  >"$tmp/out.txt" 2>&1 || { cat "$tmp/out.txt"; exit 1; }
grep -q "window .*(x11)" "$tmp/out.txt" || { echo "window_smoke.sh: no X11 window opened"; cat "$tmp/out.txt"; exit 1; }
python3 - "$tmp/w.png" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read(24)
assert data[:8] == b'\x89PNG\r\n\x1a\n', "not a PNG file"
w, h = struct.unpack('>II', data[16:24])
# Scaled down to fit the 768-pixel-high desktop, still portrait.
assert h <= 768 and h > w, f"window image is {w}x{h}"
PY
echo "window_smoke.sh: ok"
