#!/usr/bin/env python3
"""Shows a screenshot, or a few colours, as players with protanopia and deuteranopia see them.

  colour_vision.py shot.png OUTDIR        writes OUTDIR/shot-protanopia.png and -deuteranopia.png
  colour_vision.py --colours 34c759 d62839 f4f6fc
                                          prints each colour as simulated, and the contrast of each pair

Uses the full-severity matrices of Machado, Oliveira and Fernandes (2009) on linear RGB. Reads and
writes 8-bit RGB or RGBA PNGs without interlacing (what the app's screenshots are), with the
standard library only.
"""
import itertools
import os
import struct
import sys
import zlib

MATRICES = {
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
}


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_byte(c):
    c = min(max(c, 0.0), 1.0)
    c = c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055
    return round(c * 255)


LINEAR = [to_linear(float(i)) for i in range(256)]


def simulate(rgb, matrix):
    lin = [LINEAR[v] for v in rgb]
    return tuple(to_byte(sum(m * v for m, v in zip(row, lin))) for row in matrix)


def luminance(rgb):
    r, g, b = (LINEAR[v] for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path}: only 8-bit RGB or RGBA without interlacing is read")
    channels = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up, corner = previous[x], previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def write_png(path, width, height, channels, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if channels == 4 else 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def simulate_shot(path, outdir):
    width, height, channels, rows = read_png(path)
    stem = os.path.splitext(os.path.basename(path))[0]
    for name, matrix in MATRICES.items():
        cache, result = {}, []
        for row in rows:
            line = bytearray(row)
            for x in range(0, len(line), channels):
                rgb = tuple(line[x:x + 3])
                if rgb not in cache:
                    cache[rgb] = simulate(rgb, matrix)
                line[x:x + 3] = bytes(cache[rgb])
            result.append(line)
        target = os.path.join(outdir, f"{stem}-{name}.png")
        write_png(target, width, height, channels, result)
        print(target)


def report_colours(hexes):
    colours = [tuple(int(h[i:i + 2], 16) for i in (0, 2, 4)) for h in hexes]
    for name, matrix in [("normal", None)] + list(MATRICES.items()):
        seen = [c if matrix is None else simulate(c, matrix) for c in colours]
        print(name + ": " + "  ".join("%s->%02x%02x%02x" % (h, *s) for h, s in zip(hexes, seen)))
        for (i, a), (j, b) in itertools.combinations(enumerate(seen), 2):
            print(f"  contrast {hexes[i]} / {hexes[j]}: {contrast(a, b):.2f}")


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "--colours":
        report_colours(sys.argv[2:])
    elif len(sys.argv) == 3:
        simulate_shot(sys.argv[1], sys.argv[2])
    else:
        sys.exit(__doc__)
