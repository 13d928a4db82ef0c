#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

# Measures what the corpora of fuzz runs reach: builds the fuzz targets with clang's
# source-based coverage (-fprofile-instr-generate -fcoverage-mapping) instead of the
# sanitizers, replays each corpus once, merges the profiles with llvm-profdata-14 and
# prints llvm-cov-14's report of the programs' own sources (frame/, vistrel/, quillon/).
# Usage: fuzz/coverage.sh WORK_FOLDER... (the folders fuzz/run.sh and
# fuzz/run-pictures.sh name at their end, holding corpus-<target> folders).
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
if [ $# -eq 0 ]; then
    echo "usage: $0 WORK_FOLDER..." >&2
    exit 2
fi
require_tools llvm-profdata-14 llvm-cov-14
fuzz_build=${FUZZ_COVERAGE_BUILD_DIR:-$root/build-fuzz-coverage}
fuzz_bin=$fuzz_build/bin

corpora=()
targets=()
for work in "$@"; do
    for corpus in "$work"/corpus-*; do
        [ -d "$corpus" ] || continue
        corpora+=("$corpus")
        targets+=("${corpus##*/corpus-}_fuzz")
    done
done
if [ ${#corpora[@]} -eq 0 ]; then
    echo "no corpus-<target> folders in $*" >&2
    exit 2
fi
readarray -t targets < <(printf '%s\n' "${targets[@]}" | sort -u)
# The folders stay in the coverage mapping as they are, not mapped to "." as in the
# other builds (cmake/Reproducible.cmake), so that llvm-cov finds the sources.
fuzz_configure=(-DVISTREL_FUZZ_COVERAGE=ON
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$root=$root -ffile-prefix-map=$fuzz_build=$fuzz_build")
build_fuzz_targets "${targets[@]}" >/dev/null

profiles=$(mktemp -d "${TMPDIR:-/tmp}/fuzz-coverage.XXXXXX")
trap 'rm -rf "$profiles"' EXIT
export LSAN_OPTIONS=suppressions=$here/lsan.supp
for corpus in "${corpora[@]}"; do
    target=${corpus##*/corpus-}_fuzz
    echo "replaying $corpus ($(find "$corpus" -type f | wc -l) inputs)" >&2
    # -runs=0: each input once, no mutation.
    LLVM_PROFILE_FILE="$profiles/$target-%p.profraw" "$fuzz_bin/$target" -runs=0 "$corpus" \
        >"$profiles/$target.log" 2>&1 || {
        echo "replaying $corpus failed; end of its log:" >&2
        tail -n 20 "$profiles/$target.log" >&2
        exit 1
    }
done
llvm-profdata-14 merge -sparse "$profiles"/*.profraw -o "$profiles/fuzz.profdata"
# The first target is llvm-cov's binary, the others its further objects.
objects=("$fuzz_bin/${targets[0]}")
for target in "${targets[@]:1}"; do
    objects+=(-object "$fuzz_bin/$target")
done
llvm-cov-14 report "${objects[@]}" -instr-profile="$profiles/fuzz.profdata" \
    "$root/frame" "$root/vistrel" "$root/quillon"
