# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""A corpus of JPEG streams for comparing decoders' outcomes: valid streams of many
kinds (sampling mixes, progressive, restart intervals, greyscale, arithmetic coding,
12-bit and lossless frames, the program's photograph), each also cut short and with
single bytes altered, in the headers byte by byte and in the coded data here and
there. The same seed gives the same corpus."""

import os
import random
import subprocess

SEED = 20270103
# Bytes past the first scan header that still count as header for cuts and alterations.
HEADER_MARGIN = 16
ALTERED_HEADER_BYTES = 120
ALTERED_DATA_BYTES = 30
CUT_DATA_POSITIONS = 20

# (name, encoder, options, picture): encoder "6b" is release 6b's cjpeg, "turbo" a
# libjpeg-turbo 3.x cjpeg for what 6b cannot write.
STREAMS = [
    ("baseline", "6b", [], "colour"),
    ("q100", "6b", ["-quality", "100"], "colour"),
    ("q5", "6b", ["-quality", "5", "-baseline"], "odd"),
    ("optimized", "6b", ["-optimize"], "odd"),
    ("s444", "6b", ["-sample", "1x1"], "colour"),
    ("s422", "6b", ["-sample", "2x1"], "odd"),
    ("s440", "6b", ["-sample", "1x2"], "odd"),
    ("s22-21-11", "6b", ["-sample", "2x2,2x1,1x1"], "colour"),
    ("s22-12-11", "6b", ["-sample", "2x2,1x2,1x1"], "odd"),
    ("s32", "6b", ["-sample", "3x2"], "odd"),
    ("s41", "6b", ["-sample", "4x1"], "colour"),
    ("s14", "6b", ["-sample", "1x4"], "odd"),
    ("s21-22-11", "6b", ["-sample", "2x1,2x2,1x1"], "colour"),
    ("restart1", "6b", ["-restart", "1"], "colour"),
    ("restart3b", "6b", ["-restart", "3B", "-sample", "1x1"], "odd"),
    ("grey", "6b", ["-grayscale"], "odd"),
    ("grey-progressive", "6b", ["-grayscale", "-progressive"], "colour"),
    ("progressive", "6b", ["-progressive"], "colour"),
    ("progressive-444", "6b", ["-progressive", "-sample", "1x1"], "odd"),
    ("progressive-422", "6b", ["-progressive", "-sample", "2x1", "-restart", "1"], "odd"),
    # One row of coding units: libjpeg-turbo 2.1.2's smoothing of it once failed.
    ("progressive-strip", "6b", ["-progressive"], "strip"),
    ("smoothed", "6b", ["-smooth", "40", "-dct", "float"], "odd"),
    ("rgb", "turbo", ["-rgb"], "odd"),
    ("arithmetic", "turbo", ["-arithmetic"], "colour"),
    ("arithmetic-progressive", "turbo", ["-arithmetic", "-progressive"], "odd"),
    ("precision12", "turbo", ["-precision", "12"], "colour"),
    ("lossless", "turbo", ["-lossless", "1"], "odd"),
]


def _picture(kind):
    """A PPM or PGM with edges, gradients and noise, of a size that is no multiple of 16."""
    width, height = {"colour": (48, 40), "odd": (37, 29), "strip": (40, 16)}[kind]
    rng = random.Random(f"{SEED}-{kind}")
    pixels = bytearray()
    for y in range(height):
        for x in range(width):
            edge = 200 if (x // 7 + y // 5) % 2 else 40
            pixels += bytes(((x * 255 // width + rng.randrange(24)) % 256,
                             (edge + rng.randrange(16)) % 256,
                             (y * 255 // height) % 256))
    return b"P6\n%d %d\n255\n" % (width, height) + bytes(pixels)


def _first_scan_end(stream):
    """The offset just past the first scan header, or the length when there is none."""
    i = 2
    while i + 4 <= len(stream):
        if stream[i] != 0xFF:
            return len(stream)
        marker = stream[i + 1]
        length = (stream[i + 2] << 8) | stream[i + 3]
        i += 2 + length
        if marker == 0xDA:
            return min(i, len(stream))
    return len(stream)


def _variants(name, stream, rng):
    yield f"{name}.jpg", stream
    header = min(_first_scan_end(stream) + HEADER_MARGIN, len(stream))
    for cut in range(header):
        yield f"{name}-cut{cut}.jpg", stream[:cut]
    for cut in sorted(rng.sample(range(header, len(stream)), min(CUT_DATA_POSITIONS, len(stream) - header))):
        yield f"{name}-cut{cut}.jpg", stream[:cut]
    positions = sorted(rng.sample(range(header), min(ALTERED_HEADER_BYTES, header)))
    positions += sorted(rng.sample(range(header, len(stream)), min(ALTERED_DATA_BYTES, len(stream) - header)))
    for at in positions:
        value = rng.choice((0x00, 0xFF, stream[at] ^ 0x01, stream[at] ^ 0x80, rng.randrange(256)))
        if value == stream[at]:
            value ^= 0x10
        altered = bytearray(stream)
        altered[at] = value
        yield f"{name}-at{at}-{value:02x}.jpg", bytes(altered)


def write(folder, cjpeg_6b, cjpeg_turbo, photograph):
    """Writes the corpus into folder (made afresh) and returns the paths, sorted."""
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        os.remove(os.path.join(folder, old))
    rng = random.Random(SEED)
    pictures = {kind: _picture(kind) for kind in ("colour", "odd", "strip")}
    with open(photograph, "rb") as f:
        bases = [("photograph", f.read())]
    for name, encoder, options, kind in STREAMS:
        cjpeg = cjpeg_6b if encoder == "6b" else cjpeg_turbo
        bases.append((name, subprocess.run([cjpeg, *options], input=pictures[kind], capture_output=True,
                                           check=True).stdout))
    paths = []
    for name, stream in bases:
        for file_name, data in _variants(name, stream, rng):
            path = os.path.join(folder, file_name)
            with open(path, "wb") as f:
                f.write(data)
            paths.append(path)
    return sorted(paths)
