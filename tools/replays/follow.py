#!/usr/bin/env python3
"""Prints where the corps, the hero and the monsters are in a `corps --trace` file, one
line per traced frame, to see what a replay does on a stage:

    build/corps --headless --platform android --level 2 --replay R --scene CorpsGameScene \\
        --frames 3000 --trace /tmp/t.jsonl --trace-every 30
    python3 tools/replays/follow.py /tmp/t.jsonl

Positions are (x, z) on the field; "soldiers" counts the farmers that walk with the corps
(within 8 units of the unit).
"""
import json
import math
import sys


def main(path):
    for line in open(path):
        d = json.loads(line)
        objs = {o['name']: o['position'] for o in d['objects']}
        unit = objs.get('CorpsUnit')
        if unit is None:
            print('%5d  (no corps)' % d['frame'])
            continue
        hero = objs.get('PlayerChara')
        monsters = sorted((n, p) for n, p in objs.items() if n.startswith('Monster_'))
        near = sum(1 for n, p in objs.items() if n.startswith('FarmerChara')
                   and math.hypot(p[0] - unit[0], p[2] - unit[2]) < 8)
        xz = lambda p: '(%5.1f,%6.1f)' % (p[0], p[2]) if p else '-'
        print('%5d unit %s hero %s soldiers %2d  %s' % (
            d['frame'], xz(unit), xz(hero), near,
            ' '.join('%s%s' % (n[8:], xz(p)) for n, p in monsters)))


if __name__ == '__main__':
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    main(sys.argv[1])
