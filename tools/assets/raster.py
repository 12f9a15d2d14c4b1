"""Tiny vector rasteriser: signed-distance shapes and a float RGBA canvas.

Every shape answers d(x, y): the signed distance in pixels to its edge (negative
inside). Distances only need to be Lipschitz-1 bounds, which lets the canvas decide
most pixels from one sample and supersample (4x4) only those near an edge.
"""
import math

from pngfile import write_png

# ----------------------------------------------------------------------------- colours


def hexc(code, a=1.0):
    """'#rrggbb' -> (r, g, b, a) floats."""
    code = code.lstrip('#')
    return (int(code[0:2], 16) / 255.0, int(code[2:4], 16) / 255.0,
            int(code[4:6], 16) / 255.0, a)


def mixc(c0, c1, t):
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


def linear(p0, p1, c0, c1):
    """Paint: linear gradient from c0 at p0 to c1 at p1."""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    inv = 1.0 / (dx * dx + dy * dy)

    def paint(x, y):
        t = ((x - p0[0]) * dx + (y - p0[1]) * dy) * inv
        return mixc(c0, c1, 0.0 if t < 0 else 1.0 if t > 1 else t)
    return paint


def radial(center, radius, c0, c1):
    """Paint: radial gradient from c0 at the centre to c1 at the radius."""
    def paint(x, y):
        t = math.hypot(x - center[0], y - center[1]) / radius
        return mixc(c0, c1, 1.0 if t > 1 else t)
    return paint


def smoothstep(e0, e1, x):
    t = (x - e0) / (e1 - e0)
    t = 0.0 if t < 0 else 1.0 if t > 1 else t
    return t * t * (3 - 2 * t)

# ------------------------------------------------------------------------------ shapes


class Shape:
    box = (0.0, 0.0, 0.0, 0.0)  # x0, y0, x1, y1 enclosing the inside

    def d(self, x, y):
        raise NotImplementedError

    def grow(self, r):
        return Offset(self, r)

    def __or__(self, other):
        return Union(self, other)

    def __and__(self, other):
        return Intersect(self, other)

    def __sub__(self, other):
        return Subtract(self, other)

    def moved(self, dx, dy):
        return Transform(self, dx=dx, dy=dy)

    def rotated(self, degrees, cx, cy):
        return Transform(self, angle=degrees, cx=cx, cy=cy)


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r
        self.box = (cx - r, cy - r, cx + r, cy + r)

    def d(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        self.k = min(rx, ry)
        self.box = (cx - rx, cy - ry, cx + rx, cy + ry)

    def d(self, x, y):
        return (math.hypot((x - self.cx) / self.rx, (y - self.cy) / self.ry) - 1.0) * self.k


class RoundRect(Shape):
    """Axis-aligned rectangle (x0, y0)-(x1, y1) with corner radius r."""

    def __init__(self, x0, y0, x1, y1, r):
        self.cx, self.cy = (x0 + x1) * 0.5, (y0 + y1) * 0.5
        self.hx, self.hy = (x1 - x0) * 0.5 - r, (y1 - y0) * 0.5 - r
        self.r = r
        self.box = (x0, y0, x1, y1)

    def d(self, x, y):
        qx = abs(x - self.cx) - self.hx
        qy = abs(y - self.cy) - self.hy
        out = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return out + min(max(qx, qy), 0.0) - self.r


def _seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy
    t = 0.0 if ll == 0 else ((px - ax) * dx + (py - ay) * dy) / ll
    t = 0.0 if t < 0 else 1.0 if t > 1 else t
    return math.hypot(px - ax - dx * t, py - ay - dy * t)


class Capsule(Shape):
    """Segment a-b with radius r: a line with round caps."""

    def __init__(self, a, b, r):
        self.a, self.b, self.r = a, b, r
        self.box = (min(a[0], b[0]) - r, min(a[1], b[1]) - r,
                    max(a[0], b[0]) + r, max(a[1], b[1]) + r)

    def d(self, x, y):
        return _seg_dist(x, y, self.a[0], self.a[1], self.b[0], self.b[1]) - self.r


def polyline(points, r):
    """A line of joined round-capped segments."""
    shape = Capsule(points[0], points[1], r)
    for a, b in zip(points[1:], points[2:]):
        shape = shape | Capsule(a, b, r)
    return shape


class Polygon(Shape):
    def __init__(self, points):
        self.pts = list(points)
        xs = [p[0] for p in self.pts]
        ys = [p[1] for p in self.pts]
        self.box = (min(xs), min(ys), max(xs), max(ys))
        self.edges = list(zip(self.pts, self.pts[1:] + self.pts[:1]))

    def d(self, x, y):
        best = 1e9
        inside = False
        for (ax, ay), (bx, by) in self.edges:
            best = min(best, _seg_dist(x, y, ax, ay, bx, by))
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -best if inside else best


class Arc(Shape):
    """Circular arc stroke: centre, radius, start angle and sweep in degrees
    (screen angles: 0 = +x, 90 = down), half-width w, round caps."""

    def __init__(self, cx, cy, r, start, sweep, w):
        self.cx, self.cy, self.r, self.w = cx, cy, r, w
        self.a0 = math.radians(start)
        self.span = math.radians(sweep)
        a1 = self.a0 + self.span
        self.e0 = (cx + r * math.cos(self.a0), cy + r * math.sin(self.a0))
        self.e1 = (cx + r * math.cos(a1), cy + r * math.sin(a1))
        self.box = (cx - r - w, cy - r - w, cx + r + w, cy + r + w)

    def d(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        rel = (math.atan2(dy, dx) - self.a0) % (2 * math.pi)
        if rel <= self.span:
            return abs(math.hypot(dx, dy) - self.r) - self.w
        return min(math.hypot(x - self.e0[0], y - self.e0[1]),
                   math.hypot(x - self.e1[0], y - self.e1[1])) - self.w


class Offset(Shape):
    """Grows (r > 0) or shrinks the shape; growing also rounds its corners."""

    def __init__(self, s, r):
        self.s, self.r = s, r
        b = s.box
        self.box = (b[0] - r, b[1] - r, b[2] + r, b[3] + r)

    def d(self, x, y):
        return self.s.d(x, y) - self.r


class Stroke(Shape):
    """Band of half-width w centred on the shape's edge."""

    def __init__(self, s, w):
        self.s, self.w = s, w
        b = s.box
        self.box = (b[0] - w, b[1] - w, b[2] + w, b[3] + w)

    def d(self, x, y):
        return abs(self.s.d(x, y)) - self.w


class Union(Shape):
    def __init__(self, *shapes):
        self.parts = shapes
        self.box = (min(s.box[0] for s in shapes), min(s.box[1] for s in shapes),
                    max(s.box[2] for s in shapes), max(s.box[3] for s in shapes))

    def d(self, x, y):
        return min(s.d(x, y) for s in self.parts)


class Intersect(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b
        self.box = (max(a.box[0], b.box[0]), max(a.box[1], b.box[1]),
                    min(a.box[2], b.box[2]), min(a.box[3], b.box[3]))

    def d(self, x, y):
        return max(self.a.d(x, y), self.b.d(x, y))


class Subtract(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b
        self.box = a.box

    def d(self, x, y):
        return max(self.a.d(x, y), -self.b.d(x, y))


class Transform(Shape):
    """Moves and/or rotates (degrees, about cx, cy) a shape."""

    def __init__(self, s, dx=0.0, dy=0.0, angle=0.0, cx=0.0, cy=0.0):
        self.s, self.dx, self.dy, self.cx, self.cy = s, dx, dy, cx, cy
        a = math.radians(angle)
        self.c, self.sn = math.cos(a), math.sin(a)
        b = s.box
        corners = [self._fwd(px, py) for px in (b[0], b[2]) for py in (b[1], b[3])]
        self.box = (min(p[0] for p in corners), min(p[1] for p in corners),
                    max(p[0] for p in corners), max(p[1] for p in corners))

    def _fwd(self, x, y):
        x, y = x - self.cx, y - self.cy
        return (x * self.c - y * self.sn + self.cx + self.dx,
                x * self.sn + y * self.c + self.cy + self.dy)

    def d(self, x, y):
        x, y = x - self.dx - self.cx, y - self.dy - self.cy
        return self.s.d(x * self.c + y * self.sn + self.cx, -x * self.sn + y * self.c + self.cy)


def star_points(cx, cy, r_out, r_in, n, rot=-90.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts

# ------------------------------------------------------------------------------ canvas


_SUB = [((i + 0.5) / 4 - 0.5, (j + 0.5) / 4 - 0.5) for j in range(4) for i in range(4)]
_EDGE = 0.75  # beyond half a pixel diagonal a pixel is wholly on one side


class Canvas:
    def __init__(self, w, h, background=(0.0, 0.0, 0.0, 0.0)):
        self.w, self.h = w, h
        n = w * h
        self.r = [background[0]] * n
        self.g = [background[1]] * n
        self.b = [background[2]] * n
        self.a = [background[3]] * n

    def blend(self, i, col, cov):
        sa = col[3] * cov
        if sa <= 0.0:
            return
        da = self.a[i] * (1.0 - sa)
        oa = sa + da
        self.r[i] = (col[0] * sa + self.r[i] * da) / oa
        self.g[i] = (col[1] * sa + self.g[i] * da) / oa
        self.b[i] = (col[2] * sa + self.b[i] * da) / oa
        self.a[i] = oa

    def _rows(self, box, pad, wrap):
        """Pixel ranges to visit and the x shifts that tile the shape horizontally."""
        shifts = (-self.w, 0, self.w) if wrap else (0,)
        y0 = max(0, int(math.floor(box[1] - pad)))
        y1 = min(self.h, int(math.ceil(box[3] + pad)))
        for s in shifts:
            x0 = max(0, int(math.floor(box[0] + s - pad)))
            x1 = min(self.w, int(math.ceil(box[2] + s + pad)))
            if x0 < x1 and y0 < y1:
                yield s, x0, x1, y0, y1

    def fill(self, shape, paint, opacity=1.0, wrap=False):
        """Antialiased fill; paint is an RGBA tuple or a function (x, y) -> RGBA."""
        flat = isinstance(paint, tuple)
        d = shape.d
        for s, x0, x1, y0, y1 in self._rows(shape.box, 1, wrap):
            for py in range(y0, y1):
                cy = py + 0.5
                row = py * self.w
                for px in range(x0, x1):
                    cx = px + 0.5 - s
                    v = d(cx, cy)
                    if v >= _EDGE:
                        continue
                    if v <= -_EDGE:
                        cov = 1.0
                    else:
                        cov = sum(1 for ox, oy in _SUB if d(cx + ox, cy + oy) < 0.0) / 16.0
                        if cov == 0.0:
                            continue
                    self.blend(row + px, paint if flat else paint(cx, cy), cov * opacity)

    def soft(self, shape, paint, blur, opacity=1.0, wrap=False):
        """Fill whose edge fades over `blur` pixels either side (shadows, glows)."""
        flat = isinstance(paint, tuple)
        d = shape.d
        for s, x0, x1, y0, y1 in self._rows(shape.box, blur + 1, wrap):
            for py in range(y0, y1):
                cy = py + 0.5
                row = py * self.w
                for px in range(x0, x1):
                    cx = px + 0.5 - s
                    cov = smoothstep(blur, -blur, d(cx, cy))
                    if cov > 0.0:
                        self.blend(row + px, paint if flat else paint(cx, cy), cov * opacity)

    def outlined(self, shape, paint, line, width):
        """The casual look: a dark rim of `width` around a filled shape."""
        self.fill(shape.grow(width), line)
        self.fill(shape, paint)

    def per_pixel(self, fn):
        """Sets each pixel from fn(x, y) -> RGBA (textures made of noise)."""
        for py in range(self.h):
            for px in range(self.w):
                c = fn(px + 0.5, py + 0.5)
                i = py * self.w + px
                self.r[i], self.g[i], self.b[i], self.a[i] = c

    def save(self, path):
        raw = bytearray()
        for i in range(self.w * self.h):
            a = self.a[i]
            if a <= 0.0:
                raw += b'\0\0\0\0'  # keeps fully clear pixels identical so they pack well
                continue
            raw += bytes((_byte(self.r[i]), _byte(self.g[i]), _byte(self.b[i]), _byte(a)))
        write_png(path, self.w, self.h, bytes(raw))


def _byte(v):
    v = int(v * 255.0 + 0.5)
    return 0 if v < 0 else 255 if v > 255 else v
