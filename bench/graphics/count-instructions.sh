#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

# Counts, under callgrind, the instructions of one decode of the photograph
# through the JPEG picture (loading included) and through plain libjpeg with
# the same parameters, and prints both and their ratio.
# Usage: bench/graphics/count-instructions.sh [build folder] (default build).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build}
tool=$build/bin/decode_instructions
decodes=10
command -v valgrind >/dev/null || { echo "valgrind not found; see tools/deps.sh" >&2; exit 2; }
[ -x "$tool" ] || { echo "$tool not built: cmake --build $build --target decode_instructions" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/decode-instructions.XXXXXX")
trap 'rm -rf "$work"' EXIT
declare -A counts
for road in picture plain; do
    valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*Counted*Decodes*' \
        --callgrind-out-file="$work/$road.out" "$tool" "$road" "$decodes" >"$work/$road.txt" 2>"$work/$road.log"
    collected=$(grep -oE 'Collected : [0-9]+' "$work/$road.log" | grep -oE '[0-9]+$')
    counts[$road]=$((collected / decodes))
done
cat "$work/picture.txt"
awk -v picture="${counts[picture]}" -v plain="${counts[plain]}" 'BEGIN {
    printf "instructions per decode: JPEG picture %.3f M, plain libjpeg %.3f M, ratio %.4f\n",
           picture / 1e6, plain / 1e6, picture / plain
}'
