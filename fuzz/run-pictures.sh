#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

# Builds the bitmap and JPEG picture fuzz targets with sanitizers and runs each
# for a bounded time. Usage: fuzz/run-pictures.sh [seconds per target] (default 60).
# Prints the executions and findings of each; exits non-zero when one finds a problem.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
read_seconds "${1:-}"
require_tools cjpeg convert
build_fuzz_targets bitmap_fuzz jpeg_fuzz
work=$(mktemp -d "${TMPDIR:-/tmp}/picture-fuzz.XXXXXX")

# Seeds: the embedded pictures where they exist, and small ones made here.
mkdir -p "$work/corpus-bitmap" "$work/corpus-jpeg"
[ -f "$root/vistrel/resources/MyImage_1.dib" ] && cp "$root/vistrel/resources/MyImage_1.dib" "$work/corpus-bitmap/"
# The photograph both ways: decoded with the settings byte's, and as a holder's copy.
if [ -f "$root/vistrel/resources/MyImage_2.jpg" ]; then
    { printf '\0'; cat "$root/vistrel/resources/MyImage_2.jpg"; } >"$work/corpus-jpeg/MyImage_2"
    { printf '\x80'; cat "$root/vistrel/resources/MyImage_2.jpg"; } >"$work/corpus-jpeg/MyImage_2-copy"
fi
# A 3 x 2 bitmap of 4 bits per pixel with a 2-colour table.
printf '\x28\0\0\0\x03\0\0\0\x02\0\0\0\x01\0\x04\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x02\0\0\0\0\0\0\0' \
    >"$work/corpus-bitmap/small.dib"
printf '\0\0\0\0\xff\xff\xff\0\x01\x10\0\0\x10\x01\0\0' >>"$work/corpus-bitmap/small.dib"
{ printf 'P6\n8 8\n255\n'; head -c 192 /dev/urandom; } >"$work/small.ppm"
cjpeg -quality 75 "$work/small.ppm" | { printf '\0'; cat; } >"$work/corpus-jpeg/baseline"
cjpeg -progressive -grayscale "$work/small.ppm" | { printf '\x24'; cat; } >"$work/corpus-jpeg/progressive"
cjpeg -grayscale "$work/small.ppm" | { printf '\x80'; cat; } >"$work/corpus-jpeg/greyscale"
cjpeg -arithmetic -restart 1 "$work/small.ppm" | { printf '\x80'; cat; } >"$work/corpus-jpeg/arithmetic"
convert "$work/small.ppm" -colorspace CMYK jpeg:- | { printf '\x80'; cat; } >"$work/corpus-jpeg/cmyk"
convert "$work/small.ppm" -colorspace CMYK jpeg:- | { printf '\x04'; cat; } >"$work/corpus-jpeg/cmyk-8bit"

fuzz_options=()
run_targets bitmap jpeg
