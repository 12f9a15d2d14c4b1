#!/usr/bin/env python3
# Writes assets/sounds/beep.wav, the tone of the engine's audio tests: a 0.12 s 880 Hz
# sine, 16-bit mono at 22050 Hz, with short fades so that it starts and ends without a click.
import math
import struct
import sys
from pathlib import Path

RATE, SECONDS, HZ, FADE = 22050, 0.12, 880.0, 0.01
out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "assets/sounds/beep.wav")
n = int(RATE * SECONDS)
frames = bytearray()
for i in range(n):
    t = i / RATE
    envelope = min(1.0, t / FADE, (SECONDS - t) / FADE)
    frames += struct.pack("<h", int(round(0.5 * envelope * math.sin(2 * math.pi * HZ * t) * 32767)))
fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(frames)) + bytes(frames)
out.parent.mkdir(parents=True, exist_ok=True)
out.write_bytes(b"RIFF" + struct.pack("<I", len(body)) + body)
print(f"{out}: {n} frames, {len(body) + 8} bytes")
