"""The game's sound effects, each a short recipe over synth.py."""
import math
import random

from synth import (BELL, BRASS, MARIMBA, SOFT, TAU, add, finish, midi, noise, note,
                   shaped, silence, svf, write_wav)


def game_start(path):
    """Bright rising fanfare: three brassy notes, the last one held."""
    buf = silence(0.8)
    for at, key, dur in ((0.0, 72, 0.13), (0.11, 76, 0.13), (0.22, 79, 0.56)):
        add(buf, note(midi(key), dur, BRASS, attack=0.012, release=0.08 if dur > 0.2 else 0.04,
                      decay=0.9, vibrato=(5.5, 0.004)), at, 0.5)
        add(buf, note(midi(key + 12), dur, BELL, attack=0.004, decay=0.25), at, 0.25)
    write_wav(path, finish(buf))


def cheers(path):
    """Crowd: many bandpassed noise 'voices' swelling together, claps and whistles."""
    rng = random.Random(7)
    dur = 1.5
    buf = silence(dur)

    def crowd(t):  # swells in, holds, dies away
        return min(t / 0.35, 1.0) * (1.0 if t < 0.95 else max(0.0, (dur - t) / 0.55))
    for _ in range(14):
        centre = rng.uniform(550, 1500)
        start = rng.uniform(0.0, 0.3)
        wobble, phase = rng.uniform(4, 9), rng.uniform(0, TAU)
        voice = svf(noise(dur - start, rng), centre, q=rng.uniform(3, 6))
        voice = shaped(voice, lambda t, w=wobble, p=phase, s=start:
                       crowd(t + s) * (0.6 + 0.4 * math.sin(TAU * w * t + p)))
        add(buf, voice, start, 0.5)
    add(buf, shaped(svf(noise(dur, rng), 2200, mode='low'), crowd), 0.0, 0.3)
    for _ in range(10):  # a few voiced shouts give the noise a human colour
        start = rng.uniform(0.05, 0.45)
        pitch = rng.uniform(190, 420)
        shout = note(pitch, dur - start, BRASS, attack=0.06, release=0.3,
                     vibrato=(rng.uniform(5, 8), 0.02), glide=(pitch * 1.25, 0.5))
        shout = svf(shout, rng.uniform(800, 1300), q=2.0)
        add(buf, shaped(shout, lambda t, s=start: crowd(t + s)), start, 0.1)
    for _ in range(26):
        at = rng.uniform(0.15, 1.25)
        clap = shaped(svf(noise(0.05, rng), 1400, q=1.2, mode='high'),
                      lambda t: min(t / 0.002, 1.0) * math.exp(-t / 0.012))
        add(buf, clap, at, rng.uniform(0.2, 0.45) * crowd(at))
    for at, lo, hi, length in ((0.2, 1500, 2500, 0.32), (0.62, 1700, 2900, 0.38)):
        add(buf, note(lo, length, [(1, 1.0, 1.0)], attack=0.03, release=0.08,
                      vibrato=(7.0, 0.01), glide=(hi, length * 0.8)), at, 0.32)
    write_wav(path, finish(buf))


def game_over(path):
    """Sad descending minor phrase; the last note sags and wavers."""
    buf = silence(1.2)
    add(buf, note(midi(67), 0.3, SOFT, attack=0.02, release=0.08, decay=0.6), 0.0)
    add(buf, note(midi(63), 0.3, SOFT, attack=0.02, release=0.08, decay=0.6), 0.3)
    add(buf, note(midi(60), 0.6, SOFT, attack=0.02, release=0.25, decay=0.9,
                  vibrato=(5.0, 0.008), glide=(midi(59.6), 0.6)), 0.6)
    for at, key, dur in ((0.0, 55, 0.3), (0.3, 51, 0.3), (0.6, 48, 0.6)):
        add(buf, note(midi(key), dur, SOFT, attack=0.03, release=0.12, decay=0.7), at, 0.35)
    write_wav(path, finish(buf))


def enemy_attack(path):
    """Low thump with a rough growl on top."""
    rng = random.Random(11)
    buf = silence(0.4)
    add(buf, note(140, 0.32, [(1, 1.0, 1.0), (2, 0.3, 2.0)], attack=0.003, release=0.05,
                  decay=0.12, glide=(45, 0.22)), 0.0)
    growl = svf(noise(0.36, rng), 380, q=0.9, mode='low')
    growl = shaped(growl, lambda t: min(t / 0.01, 1.0) * math.exp(-t / 0.13) *
                   (0.55 + 0.45 * math.sin(TAU * 34 * t)))
    add(buf, growl, 0.0, 1.6)
    write_wav(path, finish(buf))


def rotation_button(path):
    """Short click followed by a rising whoosh."""
    rng = random.Random(5)
    buf = silence(0.25)
    add(buf, note(2200, 0.03, [(1, 1.0, 1.0)], attack=0.001, release=0.01, decay=0.008), 0.0,
        0.6)
    swish = svf(noise(0.23, rng), lambda t: 500 + 2600 * (t / 0.23), q=1.6)
    add(buf, shaped(swish, lambda t: math.sin(math.pi * t / 0.23) ** 1.5), 0.015, 1.0)
    write_wav(path, finish(buf))


def join_party(path, keys, spacing, timbre, decay):
    """Happy arpeggio chime."""
    buf = silence(0.5)
    for k, key in enumerate(keys):
        at = k * spacing
        add(buf, note(midi(key), 0.5 - at, timbre, attack=0.003, release=0.08, decay=decay),
            at, 0.6 + 0.1 * k)
    write_wav(path, finish(buf))


def game_clear(path):
    """Triumphant ascending arpeggio landing on a held major chord."""
    buf = silence(1.2)
    for k, key in enumerate((72, 76, 79, 84)):
        add(buf, note(midi(key), 0.12, BRASS, attack=0.01, release=0.04, decay=0.6),
            k * 0.09, 0.45)
        add(buf, note(midi(key + 12), 0.2, BELL, attack=0.003, decay=0.15), k * 0.09, 0.2)
    for key in (60, 72, 76, 79, 84):
        add(buf, note(midi(key), 0.82, BRASS, attack=0.02, release=0.35, decay=1.2,
                      vibrato=(5.5, 0.004)), 0.38, 0.3)
    for k, key in enumerate((91, 96)):
        add(buf, note(midi(key), 0.6, BELL, attack=0.003, decay=0.2), 0.4 + k * 0.12, 0.18)
    write_wav(path, finish(buf))


def write_all(emit):
    emit('se_game_start.wav', game_start)
    emit('se_cheers.wav', cheers)
    emit('se_game_over.wav', game_over)
    emit('se_enemy_attack.wav', enemy_attack)
    emit('se_rotation_button.wav', rotation_button)
    emit('se_join_party1.wav', join_party, (84, 88, 91), 0.07, BELL, 0.16)
    emit('se_join_party2.wav', join_party, (86, 90, 93, 98), 0.055, MARIMBA, 0.12)
    emit('se_game_clear.wav', game_clear)

