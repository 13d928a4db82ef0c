#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Writes a stored device-independent bitmap as a .bmp file: the DIB with a file header in front.

    dib_to_bmp.py IN.dib OUT.bmp
"""

import struct
import sys


def main():
    source, target = sys.argv[1:]
    with open(source, "rb") as f:
        dib = f.read()
    header_size, bit_count, colours_used = (struct.unpack_from("<I", dib, 0)[0],
                                            struct.unpack_from("<H", dib, 14)[0],
                                            struct.unpack_from("<I", dib, 32)[0])
    palette = colours_used or (1 << bit_count if bit_count <= 8 else 0)
    offset = 14 + header_size + 4 * palette
    with open(target, "wb") as f:
        f.write(struct.pack("<2sIHHI", b"BM", 14 + len(dib), 0, 0, offset))
        f.write(dib)


if __name__ == "__main__":
    main()
