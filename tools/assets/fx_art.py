"""Effect sprites and the tiling textures of the 3D scene (white where code tints)."""
import math
import random

from raster import (Canvas, Capsule, Circle, Polygon, RoundRect, hexc, linear,
                    polyline, smoothstep, with_alpha)

WHITE = hexc('#ffffff')


def confetti(path):
    """2x2 atlas of paper pieces (strip, disc, curl, triangle), one per 32 px cell."""
    c = Canvas(64, 64)
    fold = linear((6, 6), (26, 26), WHITE, hexc('#d6d6d6'))
    c.fill(RoundRect(9, 4, 23, 28, 2).rotated(28, 16, 16), fold)
    c.fill(Circle(48, 16, 11), linear((38, 6), (58, 26), WHITE, hexc('#d9d9d9')))
    wave = [(16 + 5 * math.sin(i * 0.8), 37 + i * 2.2) for i in range(11)]
    c.fill(polyline(wave, 3.2), linear((4, 34), (28, 60), WHITE, hexc('#d2d2d2')))
    tri = Polygon([(48, 36), (58, 56), (38, 56)]).grow(1.5).rotated(-15, 48, 48)
    c.fill(tri, linear((40, 36), (56, 58), WHITE, hexc('#d4d4d4')))
    c.save(path)


def particle_soft(path):
    c = Canvas(64, 64)

    def blob(x, y):
        t = math.hypot(x - 32, y - 32) / 31.0
        a = 0.0 if t >= 1 else (1 - t * t) ** 2.2
        return (1.0, 1.0, 1.0, a)
    c.per_pixel(blob)
    c.save(path)


def spark(path):
    """Four-point sparkle: a rounded astroid over a faint glow."""
    c = Canvas(64, 64)
    c.soft(Circle(32, 32, 7), with_alpha(WHITE, 0.45), 9)
    pts = []
    for i in range(96):
        t = 2 * math.pi * i / 96
        co, si = math.cos(t), math.sin(t)
        pts.append((32 + 30 * math.copysign(abs(co) ** 2.6, co),
                    32 + 30 * math.copysign(abs(si) ** 2.6, si)))
    c.fill(Polygon(pts), WHITE)
    c.soft(Circle(32, 32, 3), WHITE, 3)
    c.save(path)


def ring(path):
    """Rounded dashes, four per tile, for the farmers' ring line."""
    c = Canvas(256, 32)
    for k in range(4):
        x = 32 + 64 * k
        c.fill(RoundRect(x - 21, 7, x + 21, 25, 9), linear((0, 7), (0, 25), WHITE, hexc('#e4e4e4')),
               wrap=True)
    c.save(path)


def hull_band(path):
    """Soft chevrons pointing along +u over a faint band."""
    c = Canvas(256, 64)
    c.soft(RoundRect(-40, 10, 296, 54, 20), with_alpha(WHITE, 0.22), 6)
    for k in range(4):
        x = 32 + 64 * k
        chevron = polyline([(x - 12, 15), (x + 10, 32), (x - 12, 49)], 6.5)
        c.soft(chevron, with_alpha(WHITE, 0.8), 2.2, wrap=True)
    c.save(path)


def _periodic_noise(rng, cells, size):
    """Value noise on a `cells` lattice that wraps every `size` pixels."""
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]
    step = size / cells

    def at(x, y):
        gx, gy = x / step, y / step
        ix, iy = int(math.floor(gx)), int(math.floor(gy))
        fx, fy = smoothstep(0, 1, gx - ix), smoothstep(0, 1, gy - iy)
        x0, x1, y0, y1 = ix % cells, (ix + 1) % cells, iy % cells, (iy + 1) % cells
        top = grid[y0][x0] + (grid[y0][x1] - grid[y0][x0]) * fx
        bottom = grid[y1][x0] + (grid[y1][x1] - grid[y1][x0]) * fx
        return top + (bottom - top) * fy
    return at


def ground(path):
    """Seamless light grass: soft patches, fine grain and scattered blades."""
    size = 256
    rng = random.Random(20240611)
    layers = [(_periodic_noise(rng, 4, size), 0.55), (_periodic_noise(rng, 8, size), 0.3),
              (_periodic_noise(rng, 32, size), 0.15)]
    light, dark = hexc('#a6e07a'), hexc('#86cc5e')
    c = Canvas(size, size)

    def field(x, y):
        n = sum(f(x, y) * w for f, w in layers)
        t = smoothstep(0.25, 0.75, n)
        t = round(t * 24) / 24  # a few flat steps keep the tile small and calm
        return (light[0] + (dark[0] - light[0]) * t, light[1] + (dark[1] - light[1]) * t,
                light[2] + (dark[2] - light[2]) * t, 1.0)
    c.per_pixel(field)
    blade_dark, blade_light = hexc('#6db84a', 0.75), hexc('#c4ee9c', 0.8)
    for i in range(70):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        lean = rng.uniform(-0.5, 0.5)
        tall = rng.uniform(5, 10)
        colour = blade_light if i % 3 == 0 else blade_dark
        for dx, dy in ((0, 0), (0, size), (0, -size)):
            for side in (-1, 0, 1):
                tip = (x + side * 3.0 + lean * tall, y - tall * (1.0 - 0.25 * abs(side)))
                blade = Capsule((x + side * 0.8, y), tip, 0.9).moved(dx, dy)
                c.fill(blade, colour, wrap=True)
    c.save(path)


def white(path):
    c = Canvas(4, 4, WHITE)
    c.save(path)


def write_all(emit):
    emit('fx_confetti.png', confetti)
    emit('fx_particle_soft.png', particle_soft)
    emit('fx_spark.png', spark)
    emit('tex_ring.png', ring)
    emit('tex_hull_band.png', hull_band)
    emit('tex_ground.png', ground)
    emit('tex_white.png', white)
