#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

# Builds the bitmap and JPEG picture fuzz targets with sanitizers and runs each
# for a bounded time. Usage: fuzz/run-pictures.sh [seconds per target] (default
# FUZZ_SECONDS, else 60). Prints the executions and findings of each; exits non-zero
# when one finds a problem; names the folder holding the corpora at its end.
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
cjpeg -quality 75 "$work/small.ppm" >"$work/baseline.jpg"
{ printf '\0'; cat "$work/baseline.jpg"; } >"$work/corpus-jpeg/baseline"
cjpeg -progressive -grayscale "$work/small.ppm" | { printf '\x24'; cat; } >"$work/corpus-jpeg/progressive"
cjpeg -grayscale "$work/small.ppm" | { printf '\x80'; cat; } >"$work/corpus-jpeg/greyscale"
cjpeg -arithmetic -restart 1 "$work/small.ppm" | { printf '\x80'; cat; } >"$work/corpus-jpeg/arithmetic"
convert "$work/small.ppm" -colorspace CMYK jpeg:- | { printf '\x80'; cat; } >"$work/corpus-jpeg/cmyk"
convert "$work/small.ppm" -colorspace CMYK jpeg:- | { printf '\x04'; cat; } >"$work/corpus-jpeg/cmyk-8bit"

# Failures once rows have been written: at jpeg_finish_decompress, a second scan in a
# single-scan image (#35) and a DHT segment that defines no table after the scan (#8);
# and in a progressive image 32 rows high shown pass by pass, that segment before the
# second scan: read once the first pass is out (#8), or with smoothing, whose look-ahead
# reads it, while the first pass's last 8 rows are being read.
bad_dht() {
    printf '\xff\xc4\x00\x13\x00'
    printf '\xff%.0s' {1..16}
}
{ printf '\0'; head -c -2 "$work/baseline.jpg"; printf '\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00\xff\xd9'; } \
    >"$work/corpus-jpeg/second-scan-at-finish"
{ printf '\0'; head -c -2 "$work/baseline.jpg"; bad_dht; printf '\xff\xd9'; } >"$work/corpus-jpeg/bad-table-at-finish"
{ printf 'P6\n16 32\n255\n'; head -c 1536 /dev/urandom; } >"$work/tall.ppm"
cjpeg -progressive -grayscale "$work/tall.ppm" >"$work/progressive.jpg"
second_scan=$(LC_ALL=C grep -obUaP '\xff\xda' "$work/progressive.jpg" | sed -n 2p | cut -d: -f1)
for settings in 20:after-the-first-pass 60:in-the-first-pass-smoothed; do
    { printf "\\x${settings%%:*}"; head -c "$second_scan" "$work/progressive.jpg"; bad_dht
      tail -c +"$((second_scan + 1))" "$work/progressive.jpg"; } >"$work/corpus-jpeg/bad-table-${settings#*:}"
done

fuzz_options=()
failed=0
run_targets bitmap jpeg || failed=1
echo "corpora and logs in $work (fuzz/coverage.sh $work measures what they reach)"
exit $failed
