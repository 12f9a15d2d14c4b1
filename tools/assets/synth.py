"""Small additive/subtractive synthesiser and a 16-bit mono WAV writer."""
import math
import struct
import wave

SR = 22050
PEAK = 10 ** (-3 / 20)  # -3 dBFS
TAU = 2 * math.pi

# timbres: (frequency ratio, amplitude, decay speed-up); harmonic or not
BRASS = [(n, 1.0 / n, 1.0) for n in range(1, 9)]
SOFT = [(1, 1.0, 1.0), (3, 0.11, 1.5), (5, 0.04, 2.0)]
BELL = [(1, 1.0, 1.0), (2, 0.35, 1.6), (3, 0.12, 2.2), (4.2, 0.07, 4.0)]
MARIMBA = [(1, 1.0, 1.0), (4.0, 0.3, 5.0), (9.9, 0.05, 9.0)]


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def silence(seconds):
    return [0.0] * int(round(seconds * SR))


def add(buf, samples, at, gain=1.0):
    start = int(round(at * SR))
    for i, v in enumerate(samples[:max(0, len(buf) - start)]):
        buf[start + i] += v * gain


def envelope(i, n, attack, release):
    """Linear-in-time raised-cosine attack and release over n samples."""
    t = i / SR
    left = (n - i) / SR
    g = 1.0
    if t < attack:
        g *= 0.5 - 0.5 * math.cos(math.pi * t / attack)
    if left < release:
        g *= 0.5 - 0.5 * math.cos(math.pi * max(left, 0.0) / release)
    return g


def note(freq, dur, timbre, attack=0.01, release=0.06, decay=None, vibrato=(0.0, 0.0),
         glide=None):
    """One pitched note. decay: time constant (s) of the exponential fade of the
    fundamental (upper partials fade faster); glide: (end frequency, over seconds)."""
    n = int(round(dur * SR))
    out = [0.0] * n
    phase = 0.0
    rate, depth = vibrato
    parts = [(r, a, s) for r, a, s in timbre if freq * r < SR * 0.45]
    for i in range(n):
        t = i / SR
        f = freq
        if glide:
            k = min(t / glide[1], 1.0)
            f = freq * (glide[0] / freq) ** k
        if depth:
            f *= 1.0 + depth * math.sin(TAU * rate * t) * min(t / 0.12, 1.0)
        phase += TAU * f / SR
        v = 0.0
        for r, a, s in parts:
            amp = a * (math.exp(-t * s / decay) if decay else 1.0)
            v += amp * math.sin(phase * r)
        out[i] = v * envelope(i, n, attack, release)
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * SR)))]


def svf(samples, cutoff, q=0.7, mode='band'):
    """State-variable filter; cutoff is Hz or a function of time -> Hz."""
    low = band = 0.0
    damp = 1.0 / q
    out = [0.0] * len(samples)
    fixed = not callable(cutoff)
    f = 2 * math.sin(math.pi * min(cutoff, SR / 6) / SR) if fixed else 0.0
    for i, x in enumerate(samples):
        if not fixed:
            f = 2 * math.sin(math.pi * min(cutoff(i / SR), SR / 6) / SR)
        low += f * band
        high = x - low - damp * band
        band += f * high
        out[i] = low if mode == 'low' else high if mode == 'high' else band
    return out


def shaped(samples, gain_of_time):
    return [v * gain_of_time(i / SR) for i, v in enumerate(samples)]


def finish(buf, fade=0.004):
    """Removes any offset, fades both ends and scales the loudest sample to PEAK."""
    mean = sum(buf) / len(buf)
    n = len(buf)
    buf = [(v - mean) * envelope(i, n, fade, fade * 3) for i, v in enumerate(buf)]
    top = max(abs(v) for v in buf)
    return [v * PEAK / top for v in buf]


def write_wav(path, samples):
    data = b''.join(struct.pack('<h', int(round(max(-1.0, min(1.0, v)) * 32767)))
                    for v in samples)
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data)
