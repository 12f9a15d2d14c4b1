"""The campaign: one short plan per stage, read by battle_scene.py.

A plan is the stage's name, its theme and what it teaches, then one line per thing on the
field, at x across the road (the road runs along x = 0, the field from -12 to 12) and dz
units ahead of the start point:

    ring    X DZ COLOUR FARMERS          a farmers' ring (colour: red blue green orange violet)
    sword   X DZ                         a weapon on the ground (sword or bow)
    monster X DZ LIFE ATTACK [pack N] [size S]
                                         pack N wakes together; size scales the body (and
                                         its reach and view) from the template's
    wall    X DZ WIDTH [DEPTH]           an obstacle the corps walks around
    length  L                            the field's length (else from the furthest thing)

Themes: grass, autumn, stone, snow, sand.
"""

COLOURS = {'red': 1, 'blue': 2, 'green': 3, 'orange': 4, 'violet': 5}
THEMES = ('grass', 'autumn', 'stone', 'snow', 'sand')
KINDS = ('ring', 'sword', 'bow', 'monster', 'wall', 'length')


def num(word):
    """A number as written: 50 stays an integer, 0.8 a float."""
    value = float(word)
    return int(value) if value.is_integer() and '.' not in word else value


def parse(text):
    """The plans in `text`, in order: [{'name', 'theme', 'teaches', 'rings', ...}]."""
    plans = []
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.split('#', 1)[0].strip()
        if not line:
            continue
        words = line.split()
        where = 'stage plans, line %d (%s)' % (number, line)
        if not raw[0].isspace():
            if len(words) < 2 or words[1] not in THEMES:
                raise SystemExit('%s: a plan starts with NAME THEME [what it teaches]; themes: %s' % (where, ', '.join(THEMES)))
            plans.append({'name': words[0], 'theme': words[1], 'teaches': ' '.join(words[2:]), 'length': None,
                          'rings': [], 'items': [], 'monsters': [], 'walls': []})
            continue
        if not plans:
            raise SystemExit('%s: a thing before the first stage' % where)
        plan, kind, args = plans[-1], words[0], words[1:]
        try:
            if kind == 'ring':
                x, dz, colour, farmers = args
                if colour not in COLOURS:
                    raise SystemExit('%s: no ring colour %r (%s)' % (where, colour, ', '.join(COLOURS)))
                plan['rings'].append((num(x), num(dz), COLOURS[colour], int(farmers)))
            elif kind in ('sword', 'bow'):
                x, dz = args
                plan['items'].append((kind.capitalize(), num(x), num(dz)))
            elif kind == 'monster':
                x, dz, life, attack = args[:4]
                extra = dict(zip(args[4::2], args[5::2]))
                if len(args[4:]) % 2 or set(extra) - {'pack', 'size'}:
                    raise SystemExit('%s: after LIFE ATTACK only "pack N" and "size S"' % where)
                plan['monsters'].append((num(x), num(dz), num(life), num(attack), int(extra.get('pack', -1)),
                                         num(extra.get('size', '1'))))
            elif kind == 'wall':
                x, dz, width = args[:3]
                depth = num(args[3]) if len(args) > 3 else 1.2
                if len(args) > 4:
                    raise ValueError
                plan['walls'].append((num(x), num(dz), num(width), depth))
            elif kind == 'length':
                (length,) = args
                plan['length'] = num(length)
            else:
                raise SystemExit('%s: no kind %r (%s)' % (where, kind, ', '.join(KINDS)))
        except ValueError:
            raise SystemExit('%s: wrong numbers for %s' % (where, kind))
    names = [p['name'] for p in plans]
    if len(set(names)) != len(names):
        raise SystemExit('stage plans: a stage name twice')
    return plans


CAMPAIGN = '''
Stage01 grass   steering and rings on the road, then one lone monster that hits softly
  ring       0 12 red 5
  ring       0 48 red 5
  monster    0 108 120 0.5
  length     138

Stage02 grass   several colours: two rings, then two lone monsters
  ring      -4 10 red 5
  ring       4 24 blue 5
  monster    0 56 40 0.8
  monster    0 102 40 0.8
  length     136

Stage03 autumn  weapons on the way: swords for the front, bows for archers at the back; rings off the road
  ring       0 10 red 4
  ring      -7 20 blue 4
  ring       7 30 green 4
  bow       -3 15
  bow        0 25
  sword      2 35
  sword     -2 35
  monster    0 56 40 1
  monster   -3 86 34 1
  monster    3 112 34 1
  length     136

Stage04 stone   packs that wake together: a lone guard, then a pair, then a hard-hitting trio
  ring      -5 10 blue 4
  ring       5 10 green 4
  ring       6 26 orange 5
  ring      -6 40 red 4
  sword     -1 18
  sword      1 18
  bow        6 34
  bow       -6 34
  monster   -1 56 14 0.6
  monster   -3 72 18 0.6 pack 0
  monster    3 72 18 0.6 pack 0
  monster   -5 92 14 0.9 pack 1
  monster    0 94 14 0.9 pack 1
  monster    5 92 14 0.9 pack 1

Stage05 grass   every colour; a big pack round a tough leader who outlasts one row (rotation)
  ring       0 10 red 4
  ring      -6 20 blue 4
  ring       6 20 green 4
  ring      -7 44 orange 5
  ring       7 44 violet 5
  sword     -1 15
  sword      1 15
  bow       -6 30
  bow        6 30
  sword      0 50
  monster   -4 36 20 0.8 pack 0
  monster    4 36 20 0.8 pack 0
  monster    0 62 16 0.7
  monster   -6 96 10 0.7 pack 1
  monster -2.5 98 10 0.7 pack 1
  monster  2.5 98 10 0.7 pack 1
  monster    6 96 10 0.7 pack 1
  monster    0 106 24 1 pack 1
Stage06 snow    a passage: walls close the field's sides, the road stays open
  ring      -6 10 red 5
  ring       6 10 blue 5
  sword     -2 18
  sword      2 18
  wall     -10 38 4 10
  wall      10 38 4 10
  monster    0 56 26 0.8
  monster   -3 84 20 0.8 pack 0
  monster    3 84 20 0.8 pack 0

Stage07 sand    side packs lie in wait off the road
  ring       0 10 red 4
  ring      -8 22 blue 5
  ring       8 22 green 5
  sword     -8 30
  bow        8 30
  monster   -7 48 13 0.8 pack 0
  monster -3.5 50 13 0.8 pack 0
  monster -3.5 84 13 0.9 pack 1
  monster  3.5 84 13 0.9 pack 1

Stage08 stone   set piece: one giant that outlasts every row
  ring      -5 10 red 5
  ring       5 10 blue 5
  ring       0 24 green 4
  sword     -2 17
  sword      2 17
  bow       -5 32
  bow        5 32
  monster    0 80 90 0.9 size 1.6

Stage09 autumn  a pack guards the last rings: take it first
  ring      -6 10 red 4
  ring       6 10 blue 4
  sword      0 16
  bow       -3 20
  monster   -2 40 12 0.9 pack 0
  monster    2 40 12 0.9 pack 0
  ring      -8 48 green 5
  ring       8 48 orange 5
  bow        0 50
  monster   -4 80 14 1 pack 1
  monster    0 82 14 1 pack 1
  monster    4 80 14 1 pack 1

Stage10 sand    two side packs whose views cross the way to the far rings
  ring      -6 10 red 5
  ring       6 10 blue 5
  sword     -2 16
  sword      2 16
  monster   -6 40 10 0.9 pack 0
  monster   -3 40 10 0.9 pack 0
  monster    6 40 10 0.9 pack 1
  monster    3 40 10 0.9 pack 1
  ring      -7 52 green 5
  ring       7 52 orange 5
  bow       -7 60
  bow        7 60
  monster   -3 84 21 1 pack 2
  monster    3 84 21 1 pack 2

Stage11 stone   set piece: a giant and its two guards
  ring      -6 10 red 5
  ring       6 10 blue 5
  ring      -8 26 green 4
  ring       8 26 orange 4
  sword     -3 18
  sword      3 18
  bow       -8 34
  bow        8 34
  monster   -4 56 13 0.9 pack 0
  monster    4 56 13 0.9 pack 0
  monster    0 86 70 0.9 size 1.7

Stage12 snow    ambush: every ring lies between packs
  ring       0 10 red 4
  sword     -2 16
  sword      2 16
  monster   -7 34 13 1 pack 0
  monster -3.5 36 13 1 pack 0
  ring       6 30 blue 5
  monster    7 56 13 1 pack 1
  monster  3.5 58 13 1 pack 1
  ring      -7 52 green 5
  bow       -7 60
  bow        7 42
  monster   -3 86 20 1 pack 2
  monster    3 86 20 1 pack 2

Stage13 grass   long fights: rest the front row or lose it
  ring      -6 10 red 5
  ring       6 10 blue 5
  ring       0 22 green 4
  sword     -3 16
  sword      3 16
  bow       -6 28
  bow        6 28
  monster    0 46 30 1
  monster    2 66 26 1
  monster   -2 86 26 1
  monster   -3 110 22 1 pack 0
  monster    3 110 22 1 pack 0

Stage14 stone   set piece: twin giants
  ring      -6 10 red 5
  ring       6 10 blue 5
  ring      -8 24 green 5
  ring       8 24 orange 4
  sword     -3 17
  sword      3 17
  bow       -8 32
  bow        8 32
  sword      0 36
  monster   -4 70 38 0.8 pack 0 size 1.4
  monster    4 70 38 0.8 pack 0 size 1.4

Stage15 sand    a lone guard, then packs on both sides of the road
  ring      -7 10 red 5
  ring       7 10 blue 5
  sword     -2 18
  sword      2 18
  monster    0 50 22 1
  monster   -7 64 13 0.9 pack 0
  monster -3.5 66 13 0.9 pack 0
  monster    7 64 13 0.9 pack 1
  monster  3.5 66 13 0.9 pack 1
  ring       0 72 green 5
  bow       -2 78
  bow        2 78

Stage16 autumn  a gauntlet: lone brutes one after another
  ring      -7 10 red 5
  ring       7 10 blue 5
  ring       0 22 green 4
  sword     -3 16
  sword      3 16
  bow       -7 30
  bow        7 30
  monster    0 44 28 1.1
  monster   -2 62 28 1.1
  monster    2 80 28 1.1
  monster   -2 98 28 1.1
  monster    2 116 28 1.1
  monster    0 134 28 1.1
  monster   -2 152 28 1.1

Stage17 grass   three packs in a row across the road
  ring      -7 10 red 5
  ring       7 10 blue 5
  ring       0 22 green 4
  sword     -3 16
  sword      3 16
  bow       -7 28
  bow        7 28
  monster   -7 48 17 1 pack 0
  monster -3.5 48 17 1 pack 0
  monster    0 50 22 1
  monster    7 48 17 1 pack 1
  monster  3.5 48 17 1 pack 1
  ring      -6 60 orange 5
  monster    0 90 28 1

Stage18 stone   set piece: a giant among a pack
  ring      -7 10 red 5
  ring       7 10 blue 5
  ring      -8 24 green 5
  ring       8 24 orange 5
  sword     -3 16
  sword      3 16
  bow       -8 32
  bow        8 32
  sword      0 36
  monster   -6 78 14 0.9 pack 0
  monster    0 80 57 0.8 pack 0 size 1.6
  monster    6 78 14 0.9 pack 0

Stage19 snow    a file of tough pairs and brutes
  ring      -6 10 red 5
  ring       6 10 blue 5
  ring       0 22 green 4
  sword     -3 16
  sword      3 16
  bow       -6 28
  bow        6 28
  monster   -3 44 22 1.1 pack 0
  monster    3 44 22 1.1 pack 0
  monster    0 64 28 1.1
  monster    2 82 28 1.1
  monster   -2 100 28 1.1
  monster   -3 122 22 1.1 pack 1
  monster    3 122 22 1.1 pack 1

Stage20 sand    side packs off the road guard the last ring, then a lone brute
  ring      -7 10 red 5
  ring       7 10 blue 5
  sword     -2 16
  sword      2 16
  monster   -7 38 15 1 pack 0
  monster -3.5 40 15 1 pack 0
  monster    7 38 15 1 pack 1
  monster  3.5 40 15 1 pack 1
  ring      -7 54 green 5
  bow       -2 46
  bow        2 46
  monster    0 86 43 1

Stage21 grass   three brutes, a long pack that wakes as one, another brute
  ring      -7 10 red 5
  ring       7 10 blue 5
  ring      -8 24 green 5
  ring       8 24 orange 5
  sword     -3 16
  sword      3 16
  bow       -3 30
  bow        3 30
  monster    0 40 28 1.1
  monster    2 56 28 1.1
  monster   -2 72 28 1.1
  monster    2 88 28 1.1
  monster   -6 110 18 1 pack 0
  monster   -2 112 18 1 pack 0
  monster    2 112 18 1 pack 0
  monster    6 110 18 1 pack 0
  monster    0 134 32 1.1

Stage22 stone   set piece: three giants
  ring      -7 10 red 5
  ring       7 10 blue 5
  ring      -8 24 green 5
  ring       8 24 orange 5
  ring       0 76 violet 4
  sword     -3 16
  sword      3 16
  bow       -8 30
  bow        8 30
  monster    0 60 42 0.9 size 1.4
  monster   -4 96 42 0.9 pack 0 size 1.4
  monster    4 96 42 0.9 pack 0 size 1.4

Stage23 autumn  ambushes all the way
  ring       0 10 red 5
  sword     -2 16
  sword      2 16
  monster   -7 32 16 1 pack 0
  monster -3.5 34 16 1 pack 0
  ring       7 30 blue 5
  monster    7 52 16 1 pack 1
  monster  3.5 54 16 1 pack 1
  ring      -7 50 green 5
  bow       -7 58
  bow        7 40
  monster   -7 74 16 1 pack 2
  monster -3.5 76 16 1 pack 2
  ring       7 72 orange 5
  monster    0 100 35 1

Stage24 snow    the last fort: brutes on the way, a gate, a pack and a giant
  ring      -7 10 red 5
  ring       7 10 blue 5
  ring      -8 24 green 5
  ring       8 24 orange 5
  sword     -3 16
  sword      3 16
  bow       -5 32
  bow        5 32
  monster    0 44 28 1.1
  monster    0 62 28 1.1
  wall     -10 76 4 6
  wall      10 76 4 6
  monster   -3 92 19 1 pack 0
  monster    3 92 19 1 pack 0
  ring       0 100 violet 5
  monster    0 130 70 0.9 size 1.6

Stage25 autumn  long fights again, mirrored and tougher
  ring       6 10 red 5
  ring      -6 10 blue 5
  ring       0 22 green 4
  sword      3 16
  sword     -3 16
  bow        6 28
  bow       -6 28
  monster    0 44 26 1
  monster   -2 62 26 1
  monster    2 80 26 1
  monster   -2 98 26 1
  monster    2 116 26 1
  monster    0 134 26 1
  monster   -2 152 26 1

Stage26 snow    twin giants again, tougher
  ring       6 10 red 5
  ring      -6 10 blue 5
  ring       8 24 green 5
  ring      -8 24 orange 4
  sword      3 17
  sword     -3 17
  bow        8 32
  bow       -8 32
  sword      0 36
  monster    4 70 42 0.8 pack 0 size 1.4
  monster   -4 70 42 0.8 pack 0 size 1.4

Stage27 sand    brute after brute, mirrored and tougher
  ring       7 10 red 5
  ring      -7 10 blue 5
  ring       0 22 green 4
  sword      3 16
  sword     -3 16
  bow        7 30
  bow       -7 30
  monster    0 44 28 1.1
  monster    2 62 28 1.1
  monster   -2 80 28 1.1
  monster    2 98 28 1.1
  monster   -2 116 28 1.1
  monster    0 134 28 1.1
  monster   -2 152 28 1.1

Stage28 grass   a giant among a pack, mirrored and tougher
  ring       7 10 red 5
  ring      -7 10 blue 5
  ring       8 24 green 5
  ring      -8 24 orange 5
  sword      3 16
  sword     -3 16
  bow        8 32
  bow       -8 32
  sword      0 36
  monster    6 78 13 0.8 pack 0
  monster    0 80 48 0.7 pack 0 size 1.45
  monster   -6 78 13 0.8 pack 0

Stage29 autumn  side packs guard the last ring, then brute after brute, mirrored and tougher
  ring       7 10 red 5
  ring      -7 10 blue 5
  sword      2 16
  sword     -2 16
  monster    7 36 13 1 pack 0
  monster  3.5 38 13 1 pack 0
  monster   -7 36 13 1 pack 1
  monster -3.5 38 13 1 pack 1
  ring       7 54 green 4
  bow        2 46
  bow       -2 46
  monster    0 74 28 1.1
  monster    2 92 28 1.1
  monster   -2 110 28 1.1
  monster    0 128 28 1.1

Stage30 stone   finale: three giants, mirrored and tougher
  ring       7 10 red 5
  ring      -7 10 blue 5
  ring       8 24 green 5
  ring      -8 24 orange 5
  sword      3 16
  sword     -3 16
  bow        8 30
  bow       -8 30
  monster    0 60 39 0.8 size 1.4
  monster    4 96 39 0.8 pack 0 size 1.4
  monster   -4 96 39 0.8 pack 0 size 1.4
  ring       0 112 violet 4
'''
