#!/usr/bin/env python3
"""Makes the built-in palettes of the core library.

Every palette is defined here by our own colour stops or formulas. The script
writes each one in the file form the palette list expects of it (binary table,
binary with stops and extension, counted or sectioned text) to
resources/palettes/, and the same bytes as the table of built-in palettes to
core/palette/BuiltinPaletteData.cpp.

    scripts/make-palettes.py           write the files
    scripts/make-palettes.py --check   exit 1 when a file differs from what
                                       would be written
"""

import math
import os
import struct
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
RESOURCE_DIR = os.path.join(ROOT, "resources", "palettes")
SOURCE_PATH = os.path.join(ROOT, "core", "palette", "BuiltinPaletteData.cpp")


# ---------------------------------------------------------------------------
# Colour helpers


def clamp01(x):
    return 0.0 if x < 0.0 else 1.0 if x > 1.0 else x


def byte(x):
    """A channel 0..1 as a byte, rounded."""
    return int(math.floor(clamp01(x) * 255.0 + 0.5))


def smoothstep(a, b, t):
    u = clamp01((t - a) / (b - a))
    return u * u * (3.0 - 2.0 * u)


def hsv(h, s, v):
    """Hue in degrees, saturation and value 0..1, as a byte triple."""
    h = (h % 360.0) / 60.0
    i = int(math.floor(h))
    f = h - i
    p, q, t = v * (1.0 - s), v * (1.0 - s * f), v * (1.0 - s * (1.0 - f))
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i % 6]
    return (byte(r), byte(g), byte(b))


def ramp(points, t):
    """Piecewise linear between (t, (r, g, b)) points with t ascending, channels in bytes."""
    if t <= points[0][0]:
        return points[0][1]
    for (t0, c0), (t1, c1) in zip(points, points[1:]):
        if t <= t1:
            u = (t - t0) / (t1 - t0)
            return tuple(int(math.floor(a + (b - a) * u + 0.5)) for a, b in zip(c0, c1))
    return points[-1][1]


def table_of(colour):
    """256 entries from a function of t = i / 255."""
    return [tuple(colour(i / 255.0)) for i in range(256)]


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def table_from_stops(stops):
    """The table the library's UpdateFromStops makes: single precision,
    division first, truncated; each pair's ends take the stop colours."""
    table = [(0, 0, 0)] * 256
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if p0 < p1:
            for j in range(max(p0, 0), min(p1 - 1, 255) + 1):
                entry = []
                for a, b in zip(c0, c1):
                    step = f32(f32(float(b - a)) / f32(float(p1 - p0)))
                    v = f32(f32(step * f32(float(j - p0))) + f32(float(a)))
                    entry.append(int(v) & 0xFF)
                table[j] = tuple(entry)
        for p, c in ((p0, c0), (p1, c1)):
            if 0 <= p <= 255:
                table[p] = tuple(c)
    return table


def rgb_to_ycrcb(c):
    """Studio-range luma and colour differences of an RGB byte triple."""
    r, g, b = c
    y = 16.0 + (65.481 * r + 128.553 * g + 24.966 * b) / 255.0
    cb = 128.0 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255.0
    cr = 128.0 + (112.0 * r - 93.786 * g - 18.214 * b) / 255.0
    clip = lambda v, lo, hi: max(lo, min(hi, int(math.floor(v + 0.5))))
    return (clip(y, 16, 235), clip(cr, 16, 240), clip(cb, 16, 240))


# ---------------------------------------------------------------------------
# File forms


def binary_table(table):
    return bytes(channel for entry in table for channel in entry)


def binary_extended(table, stops, special_colours, special_palettes, tags):
    out = bytearray(binary_table(table))
    out += bytes([1]) + struct.pack("<i", len(stops))
    for position, colour in stops:
        out += struct.pack("<i", position) + bytes(colour)
    out += b"_XMRPAL_" + bytes([1, 0])
    out += struct.pack("<I", len(special_colours))
    for name, colour in special_colours:
        n = name.encode()
        out += struct.pack("<II", 11 + len(n), len(n)) + n + bytes(colour)
    out += struct.pack("<I", len(special_palettes))
    for name, colours in special_palettes:
        n = name.encode()
        out += struct.pack("<II", 12 + len(n) + 3 * len(colours), len(n)) + n
        out += struct.pack("<I", len(colours)) + bytes(channel for c in colours for channel in c)
    out += struct.pack("<I", len(tags))
    for name, value in tags:
        n, v = name.encode(), value.encode()
        out += struct.pack("<II", 12 + len(n) + len(v), len(n)) + n + struct.pack("<I", len(v)) + v
    return bytes(out)


def counted_text(title, specials, colours):
    """The counted form: a header "S, N", S special colours, N palette colours."""
    lines = ["# %s: palette colours spread over the 256 entries" % title]
    lines.append("%d, %d" % (len(specials), len(colours)))
    lines += ["%d %d %d" % c for c in specials]
    lines += ["%d %d %d" % c for c in colours]
    return ("\r\n".join(lines) + "\r\n").encode()


def sectioned_text(title, specials, colours):
    """The sectioned form: special colours as RGB, palette colours as Y, Cr, Cb."""
    lines = ["[version]", "1", "name=%s" % title, "[noOfColors]", str(len(colours)), "[specialColors]"]
    lines += ["%d, %d, %d" % c for c in specials]
    lines.append("[palette]")
    lines += ["%d, %d, %d" % rgb_to_ycrcb(c) for c in colours]
    return ("\r\n".join(lines) + "\r\n").encode()


# ---------------------------------------------------------------------------
# The palettes (our own stops and formulas)

ISOTHERMS = [("isotherm1", (0, 255, 255)), ("isotherm2", (255, 0, 255)), ("analysis", (255, 255, 0))]
ROI_COLOURS = [(255, 64, 64), (64, 200, 64), (64, 128, 255), (255, 200, 0), (200, 64, 255), (0, 200, 200),
               (255, 128, 0), (160, 160, 160)]


def extension_parts(title, extra_colours=()):
    specials = ISOTHERMS + list(extra_colours)
    palettes = [("roi", ROI_COLOURS)]
    tags = [("title", title), ("origin", "qor palette generator")]
    return specials, palettes, tags


def banded(colours):
    """Equal bands of flat colours, each brightening slightly towards its end."""
    n = len(colours)

    def colour(t):
        i = min(int(t * n), n - 1)
        u = t * n - i
        k = 0.82 + 0.18 * u
        return tuple(byte(k * c / 255.0) for c in colours[i])

    return colour


def wheel(steps, value):
    return lambda t: hsv(360.0 * min(int(t * steps), steps - 1) / steps, 1.0, value)


def grey_tint(invert):
    def colour(t):
        u = 1.0 - t if invert else t
        return (byte(u ** 0.93), byte(u), byte(u ** 1.18))

    return colour


def ironbow(t):
    r = clamp01(1.65 * t ** 0.8)
    g = clamp01((t - 0.36) / 0.64) ** 1.35
    b = 0.58 * math.sin(math.pi * min(t / 0.56, 1.0)) * (1.0 - t) ** 0.4 + 0.85 * smoothstep(0.82, 1.0, t)
    return (byte(r), byte(g), byte(b))


def flames(t):
    return (byte(smoothstep(0.0, 0.46, t)), byte(smoothstep(0.28, 0.86, t) ** 1.3),
            byte(0.92 * smoothstep(0.68, 1.0, t) ** 1.5))


def neon_sin(t):
    k = 0.25 + 0.75 * t ** 0.35
    a = 2.0 * math.pi * 1.5 * t
    return tuple(byte(k * 0.5 * (1.0 + math.sin(a + phase))) for phase in (0.0, 2.1, 4.2))


def cycles(count, start, span):
    return lambda t: hsv(start - span * ((t * count) % 1.0), 1.0, 0.55 + 0.45 * t)


BLUE_LILA_FLAME = [(0.0, (0, 0, 40)), (0.27, (40, 40, 200)), (0.51, (170, 90, 220)), (0.75, (255, 120, 60)),
                   (0.9, (255, 200, 40)), (1.0, (255, 255, 200))]
FIRE_AND_ICE = [(0.0, (200, 255, 255)), (0.37, (0, 60, 200)), (0.498, (0, 0, 0)), (0.502, (0, 0, 0)),
                (0.7, (200, 0, 0)), (0.86, (255, 160, 0)), (1.0, (255, 255, 180))]
ARCTIC = [(0.0, (10, 20, 60)), (0.3, (40, 90, 160)), (0.6, (110, 200, 230)), (0.85, (240, 250, 255)),
          (1.0, (250, 225, 150))]
LAVA = [(0.0, (0, 0, 0)), (0.3, (110, 10, 0)), (0.55, (210, 60, 0)), (0.8, (255, 170, 20)),
        (1.0, (255, 250, 220))]
STOPS_12345 = [(0, (10, 10, 70)), (64, (0, 120, 170)), (128, (90, 200, 80)), (191, (250, 170, 20)),
               (255, (255, 250, 235))]
STOPS_RAINBOW_HC = [(0, (0, 0, 0)), (32, (60, 0, 120)), (64, (0, 0, 255)), (96, (0, 200, 255)), (128, (0, 220, 60)),
                    (160, (230, 240, 0)), (192, (255, 140, 0)), (224, (255, 0, 0)), (255, (255, 255, 255))]


def greyred_colours():
    colours = []
    for i in range(256):
        if i < 216:
            colours.append((i, i, i))
        else:
            u = (i - 216) / 39.0
            grey = int(math.floor(216 * (1.0 - u) + 0.5))
            colours.append((byte((216 + 39 * u) / 255.0), grey, grey))
    return colours


def sectioned_colours(points, count):
    return [ramp(points, k / (count - 1)) for k in range(count)]


SECTION_SPECIALS = [(255, 255, 255), (0, 0, 0), (255, 0, 255), (0, 0, 255), (0, 255, 255), (255, 0, 255),
                    (255, 255, 0)]
COUNTED_SPECIALS = [(0, 255, 255), (255, 0, 255), (255, 255, 0), (0, 0, 128), (128, 0, 0), (0, 0, 255),
                    (96, 96, 96), (255, 0, 0)]


def build():
    """(name, resource file name, bytes) in the order of the built-in table."""
    palettes = []

    def table(name, colour):
        palettes.append((name, name + ".pal", binary_table(table_of(colour))))

    def extended(name, tab, stops=(), resource=None):
        specials, sets, tags = extension_parts(name)
        data = binary_extended(tab, list(stops), specials, sets, tags)
        palettes.append((name, (resource or name) + ".rpal", data))

    table("1234", banded([(20, 40, 120), (30, 150, 90), (230, 200, 40), (210, 40, 40)]))
    extended("12345", table_from_stops(STOPS_12345), STOPS_12345)
    palettes.append(("Arctic", "Arctic.pal", sectioned_text("Arctic", SECTION_SPECIALS,
                                                            sectioned_colours(ARCTIC, 240))))
    table("BlackHot", lambda t: (byte(1.0 - t),) * 3)
    extended("Blue Lila Flame", table_of(lambda t: ramp(BLUE_LILA_FLAME, t)))
    extended("Color Wheel 12", table_of(wheel(12, 1.0)))
    table("Color Wheel 26", wheel(26, 0.92))
    extended("Color Wheel 6", table_of(wheel(6, 1.0)))
    extended("Double Rainbow", table_of(cycles(2, 300.0, 300.0)))
    table("Fire and Ice", lambda t: ramp(FIRE_AND_ICE, t))
    extended("Flames", table_of(flames))
    table("YV Black Hot", grey_tint(True))
    table("YV White Hot", grey_tint(False))
    table("Grayscale", lambda t: (byte(t),) * 3)
    palettes.append(("Greyred", "Greyred.pal", counted_text("Greyred", COUNTED_SPECIALS, greyred_colours())))
    table("Ironbow", ironbow)
    palettes.append(("Lava", "Lava.pal", sectioned_text("Lava", SECTION_SPECIALS, sectioned_colours(LAVA, 240))))
    extended("Neon Sin", table_of(neon_sin))
    extended("Rainbow HC", table_from_stops(STOPS_RAINBOW_HC), STOPS_RAINBOW_HC, "Rainbow High Contrast")
    table("Rainbow", lambda t: hsv(270.0 * (1.0 - t), 1.0, 1.0))
    table("Triple Rainbow", cycles(3, 330.0, 330.0))

    for name, _, data in palettes:
        # Built-in palettes are loaded without a file extension: binary data
        # must show itself as such in the first bytes.
        if not data.startswith(b"[version]") and not data.startswith(b"#"):
            assert any(b >= 0x80 for b in data[:2048]), name
    assert len(palettes) == 21
    return palettes


def source_text(palettes):
    lines = [
        "// The built-in palettes. Made by scripts/make-palettes.py from its own",
        "// stops and formulas, together with resources/palettes/; do not edit.",
        "",
        "// clang-format off",
        "#include \"core/palette/BuiltinPaletteData.h\"",
        "",
        "namespace qor::reduce::detail {",
        "",
        "namespace {",
        "",
    ]
    for index, (name, _, data) in enumerate(palettes):
        lines.append("// %s" % name)
        lines.append("const uint8_t kPalette%d[] = {" % index)
        for at in range(0, len(data), 16):
            lines.append("  " + ", ".join("0x%02X" % b for b in data[at:at + 16]) + ",")
        lines.append("};")
        lines.append("")
    lines.append("} // namespace")
    lines.append("")
    lines.append("const SBuiltinPalette kBuiltinPaletteTable[] = {")
    for index, (name, _, data) in enumerate(palettes):
        lines.append("  {\"%s\", kPalette%d, sizeof kPalette%d}," % (name, index, index))
    lines.append("  {nullptr, nullptr, 0},")
    lines.append("};")
    lines.append("")
    lines.append("} // namespace qor::reduce::detail")
    lines.append("// clang-format on")
    return ("\n".join(lines) + "\n").encode()


def main(argv):
    check = "--check" in argv[1:]
    palettes = build()
    outputs = [(os.path.join(RESOURCE_DIR, file_name), data) for _, file_name, data in palettes]
    outputs.append((SOURCE_PATH, source_text(palettes)))
    stale = []
    for path, data in outputs:
        current = None
        if os.path.exists(path):
            with open(path, "rb") as f:
                current = f.read()
        if current == data:
            continue
        if check:
            stale.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if check:
        expected = {os.path.basename(path) for path, _ in outputs[:-1]}
        present = {name for name in os.listdir(RESOURCE_DIR) if not name.startswith(".")} \
            if os.path.isdir(RESOURCE_DIR) else set()
        stale += sorted(os.path.join(RESOURCE_DIR, name) for name in present - expected)
        for path in stale:
            print("out of date: %s" % os.path.relpath(path, ROOT))
        return 1 if stale else 0
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
