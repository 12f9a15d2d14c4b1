#!/usr/bin/env python3
"""Writes an input replay for `corps --replay` from a short plan of a player's moves.

    python3 tools/replays/compose.py tests/data/replays/stage01_clear.plan

writes stage01_clear.txt beside the plan. A plan is JSON:

    {"start": 70, "steps": [["tap"], ["wait", 30], ["steer", 240, 0, 160], ["rotate"], ["lift"]]}

The steps run one after the other from frame `start`:
  ["tap"]                  a tap in the middle of the screen (two frames)
  ["wait", n]              n frames; a finger that is down stays where it is
  ["steer", n, dx, dy]     n frames with the finger held dx, dy pixels from where it went
                           down (y up; 160 pixels is full speed); the finger goes down first
                           if it is up, and glides to a new offset over a few frames, as a
                           thumb does
  ["lift"]                 the finger comes up (one frame)
  ["rotate"]               lifts the finger if needed and taps the rotation button
Positions are bottom-left-origin pixels of the 720 x 1280 screen.
"""
import json
import os
import sys

CENTRE = (360, 640)
DRAG_START = (360, 400)
ROTATION_BUTTON = (612, 250)
GLIDE_FRAMES = 6


class Composer:
    def __init__(self, start):
        self.frame = start
        self.lines = []
        self.down = False
        self.offset = (0.0, 0.0)

    def touch(self, phase, x, y):
        self.lines.append({'f': self.frame, 'touches': [{'id': 0, 'phase': phase, 'x': round(x), 'y': round(y)}]})
        self.frame += 1

    def position(self):
        return DRAG_START[0] + self.offset[0], DRAG_START[1] + self.offset[1]

    def tap(self, at=CENTRE):
        self.lift()
        self.touch('began', *at)
        self.touch('ended', *at)

    def wait(self, n):
        for _ in range(n):
            if self.down:
                self.touch('moved', *self.position())
            else:
                self.frame += 1

    def steer(self, n, dx, dy):
        if not self.down:
            self.offset = (0.0, 0.0)
            self.touch('began', *DRAG_START)
            self.down = True
            n -= 1
        x0, y0 = self.offset
        for k in range(n):
            t = min(1.0, (k + 1) / GLIDE_FRAMES)
            self.offset = (x0 + (dx - x0) * t, y0 + (dy - y0) * t)
            self.touch('moved', *self.position())

    def lift(self):
        if self.down:
            self.touch('ended', *self.position())
            self.down = False

    def rotate(self):
        self.tap(ROTATION_BUTTON)


def compose(plan):
    c = Composer(int(plan.get('start', 70)))
    actions = {'tap': c.tap, 'wait': c.wait, 'steer': c.steer, 'lift': c.lift, 'rotate': c.rotate}
    for i, step in enumerate(plan['steps']):
        if not step or step[0] not in actions:
            raise SystemExit('step %d: unknown action %r' % (i, step[:1]))
        try:
            actions[step[0]](*step[1:])
        except TypeError as e:
            raise SystemExit('step %d (%s): %s' % (i, step[0], e))
    c.lift()
    return c.lines


def main(paths):
    if not paths:
        raise SystemExit(__doc__)
    for path in paths:
        with open(path) as f:
            lines = compose(json.load(f))
        out = os.path.splitext(path)[0] + '.txt'
        with open(out, 'w') as f:
            for line in lines:
                f.write(json.dumps(line) + '\n')
        print('%s: %d lines, last frame %d' % (out, len(lines), lines[-1]['f'] if lines else 0))


if __name__ == '__main__':
    main(sys.argv[1:])
