"""A tiny stroke font of bold rounded capitals, built from raster shapes.

Glyphs are drawn on a unit cap height (y down, 0 = top) as centre lines of a stroke
of half-width W; `word` scales and lays them out into one shape.
"""
from raster import Arc, Capsule, Union, Shape

W = 0.125  # stroke half-width in cap heights: bold and round
T = W     # centre lines stay inside the cap height
B = 1.0 - W


def _line(a, b):
    return ('line', a, b)


def _arc(cx, cy, r, start, sweep):
    return ('arc', cx, cy, r, start, sweep)


_R = 0.5 - W
_BOWL = 0.25  # radius of the P and R bowls

# name -> (advance width, strokes)
GLYPHS = {
    'C': (0.90, [_arc(0.5, 0.5, _R, 42, 276)]),
    'O': (1.00, [_arc(0.5, 0.5, _R, 0, 360)]),
    'P': (0.80, [_line((T, T), (T, B)), _line((T, T), (0.40, T)),
                 _arc(0.40, T + _BOWL, _BOWL, -90, 180),
                 _line((0.40, T + 2 * _BOWL), (T, T + 2 * _BOWL))]),
    'R': (0.83, [_line((T, T), (T, B)), _line((T, T), (0.40, T)),
                 _arc(0.40, T + _BOWL, _BOWL, -90, 180),
                 _line((0.40, T + 2 * _BOWL), (T, T + 2 * _BOWL)),
                 _line((0.40, T + 2 * _BOWL), (0.66, B))]),
    'S': (0.74, [_arc(0.37, 0.5 - 0.175, 0.175, 90, 228),
                 _arc(0.37, 0.5 + 0.175, 0.175, -90, 228)]),
}


class _Scaled(Shape):
    def __init__(self, s, x, y, k):
        self.s, self.x, self.y, self.k = s, x, y, k
        b = s.box
        self.box = (x + b[0] * k, y + b[1] * k, x + b[2] * k, y + b[3] * k)

    def d(self, px, py):
        return self.s.d((px - self.x) / self.k, (py - self.y) / self.k) * self.k


def glyph(ch):
    adv, strokes = GLYPHS[ch]
    parts = []
    for s in strokes:
        if s[0] == 'line':
            parts.append(Capsule(s[1], s[2], W))
        else:
            parts.append(Arc(*s[1:], W))
    return adv, Union(*parts)


def word(text, x_center, y_top, cap, spacing=0.08):
    """One shape for `text` in capitals `cap` pixels tall, centred on x_center."""
    glyphs = [glyph(c) for c in text]
    total = sum(a for a, _ in glyphs) + spacing * (len(glyphs) - 1)
    x = x_center - total * cap * 0.5
    shapes = []
    for adv, g in glyphs:
        shapes.append(_Scaled(g, x, y_top, cap))
        x += (adv + spacing) * cap
    return Union(*shapes)
