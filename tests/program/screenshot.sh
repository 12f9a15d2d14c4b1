#!/usr/bin/env bash
# A headless run takes a screenshot in a hidden window: the PNG exists at the screen size.
#   screenshot.sh CORPS_BINARY SOURCE_DIR
set -euo pipefail
corps="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

"$corps" --headless --scene Sandbox --frames 3 --screenshot-at "2:$tmp/s.png"
[ -s "$tmp/s.png" ] || { echo "screenshot.sh: no image written"; exit 1; }
python3 - "$tmp/s.png" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read(24)
assert data[:8] == b'\x89PNG\r\n\x1a\n', "not a PNG file"
w, h = struct.unpack('>II', data[16:24])
assert (w, h) == (720, 1280), f"image is {w}x{h}, expected 720x1280"
PY

# A screenshot frame the run never reaches is reported, not silently dropped.
out="$("$corps" --headless --scene Sandbox --frames 2 --screenshot-at "5:$tmp/late.png" 2>&1)" || true
[ ! -e "$tmp/late.png" ] || { echo "screenshot.sh: a frame past the run was written"; exit 1; }
grep -q "screenshot of frame 5 not taken" <<<"$out" || { echo "screenshot.sh: missed screenshot not reported: $out"; exit 1; }
echo "screenshot.sh: ok"
