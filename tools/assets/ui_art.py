"""The logo and the interface sprites."""
import math

import glyphs
from raster import (Arc, Canvas, Capsule, Circle, Ellipse, Polygon, RoundRect, Stroke, Union,
                    Intersect, hexc, linear, mixc, polyline, star_points, with_alpha)

NAVY = hexc('#263056')
WHITE = hexc('#ffffff')
BLUE_TOP, BLUE_BOTTOM = hexc('#4fb0ff'), hexc('#2563eb')
GOLD_TOP, GOLD_BOTTOM, GOLD_DEEP = hexc('#ffe35a'), hexc('#ffb21c'), hexc('#f08400')
RED, RED_DARK = hexc('#ff5a64'), hexc('#d93848')
SKIN = hexc('#ffd8b0')
GREEN, GREEN_DARK = hexc('#6fd86a'), hexc('#3fae48')


def shield(cx, top, hw, h, steps=24):
    """Crest outline: straight sides, then two arcs meeting in a point at the bottom."""
    ym = top + h * 0.48
    length = top + h - ym
    r = (hw * hw + length * length) / (2 * hw)
    pts = [(cx - hw, top), (cx + hw, top)]
    # right side arc: centre left of the axis, from the side (angle 0) down to the point
    ccx = cx + hw - r
    end = math.atan2(length, cx - ccx)
    for i in range(steps + 1):
        a = end * i / steps
        pts.append((ccx + r * math.cos(a), ym + r * math.sin(a)))
    pts += [(2 * cx - x, y) for x, y in reversed(pts[2:])]
    return Polygon(pts)


def figure(c, x, foot, s, body, helmet=None, plume=None):
    """A little rounded character: gumdrop body, round head, optional helmet."""
    line = 6 * s
    b = RoundRect(x - 30 * s, foot - 62 * s, x + 30 * s, foot, 24 * s)
    hy = foot - 84 * s
    head = Circle(x, hy, 25 * s)
    c.fill(Union(b, head).grow(line), NAVY)
    c.fill(b, linear((x, foot - 62 * s), (x, foot), body[0], body[1]))
    c.fill(Ellipse(x - 12 * s, foot - 46 * s, 7 * s, 9 * s), with_alpha(WHITE, 0.45))
    c.fill(head.grow(line * 0.6), NAVY)
    c.fill(head, SKIN)
    for ex in (-9, 9):
        c.fill(Ellipse(x + ex * s, hy + 2 * s, 3.6 * s, 4.6 * s), NAVY)
    c.fill(Arc(x, hy + 6 * s, 8 * s, 30, 120, 1.9 * s), NAVY)
    if helmet:
        dome = Intersect(Circle(x, hy + 2 * s, 28 * s), RoundRect(x - 40 * s, hy - 40 * s,
                                                                  x + 40 * s, hy - 6 * s, 0))
        brim = Capsule((x - 28 * s, hy - 6 * s), (x + 28 * s, hy - 6 * s), 5 * s)
        helm = Union(dome, brim)
        if plume:
            tuft = Ellipse(x, hy - 36 * s, 9 * s, 13 * s)
            c.fill(tuft.grow(line * 0.6), NAVY)
            c.fill(tuft, linear((x, hy - 50 * s), (x, hy - 24 * s), plume[0], plume[1]))
        c.fill(helm.grow(line * 0.6), NAVY)
        c.fill(helm, linear((x, hy - 30 * s), (x, hy), helmet[0], helmet[1]))
        c.fill(Ellipse(x - 9 * s, hy - 19 * s, 7 * s, 4 * s), with_alpha(WHITE, 0.5))


def logo(path):
    c = Canvas(512, 512)
    crest = shield(256, 36, 112, 298)
    c.soft(crest.grow(26).moved(0, 12), with_alpha(NAVY, 0.18), 10)
    c.fill(crest.grow(28), NAVY)
    c.fill(crest.grow(20), linear((0, 20), (0, 360), GOLD_TOP, GOLD_DEEP))
    c.fill(crest.grow(6), NAVY)
    c.fill(crest, linear((0, 40), (0, 340), BLUE_TOP, BLUE_BOTTOM))
    c.fill(shield(256, 36, 112, 298).grow(-12).moved(0, -6) - Circle(256, 560, 330),
           with_alpha(WHITE, 0.16))
    # the column: two soldiers behind, the hero in front carrying the flag
    figure(c, 196, 228, 0.82, (WHITE, hexc('#cfdcf2')), (GREEN, GREEN_DARK))
    figure(c, 316, 228, 0.82, (WHITE, hexc('#cfdcf2')), (GREEN, GREEN_DARK))
    pole = Capsule((226, 306), (226, 72), 5)
    cloth = Polygon([(226, 70), (262, 62), (300, 76), (330, 70), (312, 98), (330, 126),
                     (300, 130), (262, 116), (226, 124)])
    c.fill(Union(pole, cloth).grow(6), NAVY)
    c.fill(pole, hexc('#8a5a3c'))
    c.fill(cloth.grow(1), linear((226, 0), (330, 0), RED, RED_DARK))
    c.fill(polyline([(252, 80), (278, 96), (252, 112)], 6), WHITE)
    c.fill(Circle(226, 66, 9).grow(5), NAVY)
    c.fill(Circle(226, 66, 9), GOLD_TOP)
    figure(c, 256, 318, 1.0, (RED, RED_DARK), (GOLD_TOP, GOLD_DEEP), (RED, RED_DARK))
    hand = Circle(230, 258, 10)
    c.fill(hand.grow(5), NAVY)
    c.fill(hand, SKIN)
    # the name
    text = glyphs.word('CORPS', 256, 380, 92)
    c.fill(text.grow(8).moved(0, 8), NAVY)
    c.fill(text.grow(8), NAVY)
    c.fill(text, linear((0, 380), (0, 472), GOLD_TOP, GOLD_DEEP))
    c.fill(text - text.moved(0, -6).grow(-1.5), with_alpha(GOLD_DEEP, 0.6))
    c.save(path)


def gauge_frame(path):
    c = Canvas(128, 24)
    c.fill(RoundRect(0.5, 0.5, 127.5, 23.5, 11.5), NAVY)
    c.fill(RoundRect(3.5, 3.5, 124.5, 20.5, 8.5), hexc('#141a33'))
    c.fill(RoundRect(3.5, 12, 124.5, 20.5, 8.5) - RoundRect(3.5, 3.5, 124.5, 18.5, 8.5),
           with_alpha(WHITE, 0.18))
    c.save(path)


def gauge_fill(path):
    c = Canvas(128, 24)
    bar = RoundRect(3.5, 3.5, 124.5, 20.5, 8.5)
    c.fill(bar, linear((0, 4), (0, 20), WHITE, hexc('#c4c4c4')))
    c.fill(RoundRect(8, 5.5, 120, 10.5, 2.5), with_alpha(WHITE, 0.85))
    c.save(path)


def _arrow(cx, cy, r, start, sweep, w):
    """Curved arrow along a circle, its head at the end of the sweep."""
    body = Arc(cx, cy, r, start, sweep - 14, w)
    a = math.radians(start + sweep - 14)
    ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
    nx, ny = math.cos(a), math.sin(a)
    tx, ty = -ny, nx
    head = Polygon([(ex + tx * 34, ey + ty * 34), (ex + nx * 25 - tx * 4, ey + ny * 25 - ty * 4),
                    (ex - nx * 25 - tx * 4, ey - ny * 25 - ty * 4)])
    return Union(body, head.grow(4))


def rotation_button(path):
    c = Canvas(256, 256)
    top, lip = Circle(128, 120, 106), Circle(128, 134, 106)
    c.soft(Circle(128, 138, 112), with_alpha(NAVY, 0.25), 6)
    c.fill(Union(top, lip).grow(8), NAVY)
    c.fill(lip, hexc('#1b49b8'))
    c.fill(top, linear((0, 14), (0, 226), BLUE_TOP, BLUE_BOTTOM))
    c.fill(Ellipse(128, 62, 70, 34) - Circle(128, 150, 92), with_alpha(WHITE, 0.35))
    arrows = Union(_arrow(128, 120, 58, 200, 130, 12), _arrow(128, 120, 58, 20, 130, 12))
    c.fill(arrows.moved(0, 6), with_alpha(hexc('#123a96'), 0.55))
    c.fill(arrows, WHITE)
    c.save(path)


def tutorial_hand(path):
    c = Canvas(256, 256)
    tilt = lambda s: s.rotated(-12, 140, 150).moved(-4, -16)  # noqa: E731  (leaning reads livelier)
    index = tilt(Capsule((110, 42), (110, 156), 21))
    folded = [tilt(Capsule((x, top), (x, 170), r))
              for x, top, r in ((149, 122, 18), (183, 130, 17), (213, 142, 15))]
    palm = tilt(RoundRect(89, 142, 228, 224, 34))
    thumb = tilt(Capsule((104, 198), (66, 156), 19))
    cuff = tilt(RoundRect(100, 214, 218, 250, 12))
    glove = linear((60, 40), (210, 230), WHITE, hexc('#dfe6f2'))
    line = 7
    hand = Union(index, palm, thumb, cuff, *folded)
    c.soft(hand.moved(6, 8), with_alpha(NAVY, 0.22), 5)
    c.fill(hand.grow(line), NAVY)
    c.fill(cuff, linear((0, 214), (0, 250), hexc('#e9eef7'), hexc('#c3cde0')))
    c.fill(tilt(Capsule((112, 234), (206, 234), 2.5)), hexc('#aeb9d0'))
    c.fill(palm, glove)
    knuckles = tilt(RoundRect(0, 0, 256, 168, 0))
    for f in reversed(folded):
        c.fill(f.grow(line * 0.55) & knuckles, NAVY)
        c.fill(f, glove)
    c.fill(index.grow(line * 0.55) & knuckles, NAVY)
    c.fill(index, glove)
    c.fill(thumb.grow(line * 0.55), NAVY)
    c.fill(thumb, glove)
    c.fill(tilt(Ellipse(102, 76, 6.5, 18)), with_alpha(WHITE, 0.9))
    c.fill(tilt(Capsule((96, 128), (118, 128), 2.2)), hexc('#b8c3d8'))
    c.save(path)


def star(path, lit):
    c = Canvas(128, 128)
    base = Polygon(star_points(64, 69, 52, 24, 5))
    if lit:
        line, deep, top, bottom, shine = NAVY, GOLD_DEEP, GOLD_TOP, GOLD_BOTTOM, 0.7
    else:
        line, deep = hexc('#4c556c'), hexc('#9aa3b5')
        top, bottom, shine = hexc('#dde1e9'), hexc('#bcc3d0'), 0.45
    c.fill(base.grow(12), line)
    c.fill(base.grow(5), deep)
    c.fill(base.grow(1).moved(0, -3), linear((0, 20), (0, 110), top, bottom))
    c.fill(Ellipse(48, 50, 9, 5).rotated(-35, 48, 50), with_alpha(WHITE, shine))
    c.fill(Circle(62, 36, 3.5), with_alpha(WHITE, shine))
    c.save(path)


def face(path):
    c = Canvas(128, 128)
    line, ink = hexc('#3b404c'), hexc('#2b2f38')
    head = Circle(64, 72, 46)
    c.fill(head.grow(5), line)
    c.fill(head, linear((0, 30), (0, 118), hexc('#fbfbfb'), hexc('#d9d9d9')))
    for ex in (-26, 26):
        c.fill(Ellipse(64 + ex, 90, 9, 6), with_alpha(hexc('#b8b8b8'), 0.6))
    for ex in (-16, 16):
        c.fill(Ellipse(64 + ex, 77, 6.5, 8.5), ink)
        c.fill(Circle(66 + ex, 73.5, 2.4), WHITE)
    c.fill(Arc(64, 86, 13, 25, 130, 3.2), ink)
    dome = Intersect(Circle(64, 66, 50), RoundRect(0, 0, 128, 54, 0))
    brim = Capsule((16, 54), (112, 54), 7)
    helm = Union(dome, brim)
    c.fill(helm.grow(5), line)
    c.fill(helm, linear((0, 14), (0, 62), hexc('#f2f2f2'), hexc('#b9b9b9')))
    c.fill(brim - Capsule((16, 50), (112, 50), 7), with_alpha(hexc('#8f8f8f'), 0.6))
    c.fill(Ellipse(46, 30, 12, 6).rotated(-20, 46, 30), with_alpha(WHITE, 0.8))
    c.save(path)


# The farmers' shirt colours by colour id (the battle scene's model colour table).
FARMER_COLORS = ['#F2C84B', '#E4524B', '#3E8BE6', '#4FBF5A', '#F39A2E', '#A565DD']
STRAW = hexc('#f3d98a')


def _shade(c, t):
    """Colour c pulled towards black by t (0..1)."""
    return mixc(c, (0.0, 0.0, 0.0, c[3]), t)


def _farmer(c, shirt, skin, straw, line):
    """Shoulders in the shirt colour, a round face and a straw hat whose band is the shirt
    colour too; the features are left to the caller."""
    body = RoundRect(20, 102, 108, 150, 30)
    c.fill(body.grow(5), line)
    c.fill(body, linear((0, 102), (0, 128), shirt, _shade(shirt, 0.22)))
    collar = Polygon([(46, 100), (64, 118), (82, 100)])
    c.fill(collar.grow(3), line)
    c.fill(collar, skin)
    head = Circle(64, 72, 37)
    c.fill(head.grow(5), line)
    c.fill(head, linear((0, 40), (0, 110), skin, _shade(skin, 0.08)))
    crown = Intersect(Ellipse(64, 50, 31, 30), RoundRect(0, 0, 128, 50, 0))
    brim = Ellipse(64, 50, 56, 11)
    hat = Union(crown, brim)
    c.fill(hat.grow(5), line)
    c.fill(brim, linear((0, 40), (0, 61), straw, _shade(straw, 0.18)))
    c.fill(crown, linear((0, 20), (0, 50), straw, _shade(straw, 0.12)))
    band = Intersect(crown, RoundRect(0, 36, 128, 49, 0))
    c.fill(band.grow(0.5), shirt)
    c.fill(Stroke(band, 1.4) & crown, _shade(shirt, 0.35))
    c.fill(Arc(64, 50, 31, 200, 140, 1.4) & RoundRect(0, 0, 128, 50, 0), with_alpha(_shade(straw, 0.3), 0.5))
    c.fill(Ellipse(52, 27, 8, 4).rotated(-25, 52, 27), with_alpha(WHITE, 0.7))


def farmer_face(path, color_id):
    c = Canvas(128, 128)
    line, ink = hexc('#3b404c'), hexc('#2b2f38')
    _farmer(c, hexc(FARMER_COLORS[color_id]), SKIN, STRAW, line)
    for ex in (-22, 22):
        c.fill(Ellipse(64 + ex, 86, 7, 4.5), with_alpha(hexc('#ff8a7a'), 0.45))
    for ex in (-14, 14):
        c.fill(Ellipse(64 + ex, 74, 5, 6.5), ink)
        c.fill(Circle(65.5 + ex, 71.5, 1.9), WHITE)
    c.fill(Arc(64, 82, 10, 25, 130, 2.8), ink)
    c.save(path)


def farmer_face_dead(path):
    c = Canvas(128, 128)
    line, ink = hexc('#2c3038'), hexc('#262a31')
    _farmer(c, hexc('#7d828c'), hexc('#b3aea8'), hexc('#a39d92'), line)
    for ex in (-14, 14):
        x, y, r = 64 + ex, 74, 5.5
        c.fill(Union(Capsule((x - r, y - r), (x + r, y + r), 2.4),
                     Capsule((x - r, y + r), (x + r, y - r), 2.4)), ink)
    c.fill(polyline([(53, 91), (57.4, 88), (61.8, 91), (66.2, 88), (70.6, 91), (75, 88)], 2.3), ink)
    # a sticking plaster across the cheek
    plaster = RoundRect(79, 88, 99, 97, 4).rotated(-30, 89, 92.5)
    c.fill(plaster.grow(2.5), line)
    c.fill(plaster, hexc('#e9e1d4'))
    c.fill(RoundRect(85.5, 89.5, 92.5, 95.5, 1.5).rotated(-30, 89, 92.5), hexc('#cfc3b0'))
    c.save(path)


def face_mask(path):
    c = Canvas(128, 128)
    c.fill(Circle(64, 72, 51), WHITE)
    c.save(path)


def panel(path):
    c = Canvas(256, 256)
    c.soft(RoundRect(14, 22, 242, 248, 44), with_alpha(NAVY, 0.28), 7)
    c.fill(RoundRect(10, 12, 246, 242, 40), hexc('#d3dbeb'))
    c.fill(RoundRect(10, 10, 246, 234, 40), WHITE)
    c.save(path)


def write_all(emit):
    emit('logo.png', logo)
    emit('ui_gauge_frame.png', gauge_frame)
    emit('ui_gauge_fill.png', gauge_fill)
    emit('ui_rotation_button.png', rotation_button)
    emit('ui_tutorial_hand.png', tutorial_hand)
    emit('ui_star_on.png', star, True)
    emit('ui_star_off.png', star, False)
    emit('ui_face.png', face)
    emit('ui_face_mask.png', face_mask)
    for k in range(len(FARMER_COLORS)):
        emit('ui_face_%d.png' % k, farmer_face, k)
    emit('ui_face_dead.png', farmer_face_dead)
    emit('ui_panel.png', panel)
