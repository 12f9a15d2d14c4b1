#!/usr/bin/env python3
"""Counts the pixels of a screenshot near a colour inside a rectangle, for the program tests:

    pngcolor.py FILE X0 Y0 X1 Y1 RRGGBB [TOLERANCE]

Rows count from the top of the image. Reads 8-bit RGB or RGBA PNGs without interlace (what
the engine's screenshots are); prints the count.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise SystemExit('%s: not a PNG file' % path)
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit('%s: only 8-bit RGB/RGBA without interlace is read' % path)
    bpp = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def main(args):
    if len(args) not in (6, 7):
        raise SystemExit(__doc__)
    width, height, bpp, rows = read_png(args[0])
    x0, y0, x1, y1 = (int(v) for v in args[1:5])
    want = [int(args[5][i:i + 2], 16) for i in (0, 2, 4)]
    tolerance = int(args[6]) if len(args) == 7 else 24
    count = 0
    for y in range(max(0, y0), min(height, y1)):
        row = rows[y]
        for x in range(max(0, x0), min(width, x1)):
            px = row[x * bpp:x * bpp + 3]
            if all(abs(px[k] - want[k]) <= tolerance for k in range(3)):
                count += 1
    print(count)


if __name__ == '__main__':
    main(sys.argv[1:])
