# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""The known ways in which a stream may end otherwise than with release 6b, each
with a test on the stream's bytes; the README's table of known differences gives
the reasons. The matrix fails on any difference none of these explains."""


def _segments(stream):
    """(marker code, payload) of each segment with a length, found as libjpeg finds
    markers: a run of FF bytes and a code; entropy-coded data holds no other."""
    i = 0
    while True:
        i = stream.find(b"\xff", i)
        if i < 0:
            return
        while i < len(stream) and stream[i] == 0xFF:
            i += 1
        if i + 3 > len(stream):
            return
        code = stream[i]
        i += 1
        if code in (0x00, 0x01) or 0xD0 <= code <= 0xD9:
            continue
        length = (stream[i] << 8) | stream[i + 1]
        yield code, stream[i + 2:i + length]
        i += length


def scan_names_a_component_twice(stream):
    for code, payload in _segments(stream):
        if code == 0xDA and payload:
            ids = payload[1:1 + 2 * payload[0]:2]
            if len(set(ids)) < len(ids):
                return True
    return False


KNOWN = [
    ("a scan names one component twice (libjpeg-turbo refuses it with #5 when it reads the scan header)",
     scan_names_a_component_twice),
]


def reason(stream):
    """Why the stream may end otherwise than with release 6b, or None."""
    return next((text for text, applies in KNOWN if applies(stream)), None)
