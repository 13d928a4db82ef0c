# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

# Shared by the fuzz scripts: the time argument, the tools, the build of the fuzz
# targets, and the report of a run. Sets here, root and fuzz_bin.

here=$(cd "$(dirname "${BASH_SOURCE[1]}")" && pwd)
root=$(dirname "$here")
compiler=clang++-14
# The fuzz build has a folder of its own: every library in it carries the sanitizers.
fuzz_build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
fuzz_bin=$fuzz_build/bin
fuzz_configure=()

# Sets seconds, the time per target: the argument, else FUZZ_SECONDS, else 60.
read_seconds() {
    seconds=${1:-${FUZZ_SECONDS:-60}}
    if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
        echo "usage: $0 [seconds per target] (or FUZZ_SECONDS)" >&2
        exit 2
    fi
}

# Fails with a hint when one of the named tools is missing.
require_tools() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "$tool not found; see tools/deps.sh" >&2
            exit 2
        fi
    done
}

# Configures the fuzz build in fuzz_build and builds the named fuzz targets (see
# fuzz/CMakeLists.txt); the array fuzz_configure adds to the configuration.
build_fuzz_targets() {
    require_tools "$compiler" cmake
    cmake -S "$root" -B "$fuzz_build" --log-level=WARNING -DCMAKE_CXX_COMPILER="$compiler" \
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
        -DBUILD_TESTING=OFF -DVISTREL_HARDENING=OFF -DVISTREL_FUZZ=ON -DVISTREL_FUZZ_COVERAGE=OFF \
        "${fuzz_configure[@]}"
    cmake --build "$fuzz_build" -j "${JOBS:-$(nproc)}" --target "$@"
}

# Prints the executions and findings of one run; returns 1 when it found a problem.
# Usage: report_run LOG FINDINGS_DIR STATUS [INDENT]
report_run() {
    local log=$1 findings_dir=$2 status=$3 indent=${4:-}
    local runs findings
    runs=$(grep -oE 'number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
    echo "${indent}executions: ${runs:-unknown}"
    echo "${indent}last status: $(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)"
    grep -E 'stat::(average_exec_per_sec|peak_rss_mb)' "$log" | sed "s/^/${indent}/" || true
    findings=$(find "$findings_dir" -type f | sort)
    if [[ -n $findings ]]; then
        echo "${indent}findings:"
        echo "$findings" | sed "s/^/${indent}  /"
    else
        echo "${indent}findings: none"
    fi
    if [[ $status -ne 0 || -n $findings ]]; then
        echo "fuzzer failed with status $status; end of $log:" >&2
        tail -n 40 "$log" >&2
        return 1
    fi
}

# Runs each named target on its corpus in $work for $seconds and reports it;
# extra libFuzzer options come from the array fuzz_options. Returns 1 when one found a problem.
# Usage: run_targets TARGET...
run_targets() {
    local target status failed=0
    for target in "$@"; do
        echo "fuzzing $target for $seconds s"
        mkdir "$work/findings-$target"
        status=0
        "$fuzz_bin/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            "${fuzz_options[@]}" -artifact_prefix="$work/findings-$target/" "$work/corpus-$target" \
            >"$work/$target.log" 2>&1 || status=$?
        report_run "$work/$target.log" "$work/findings-$target" "$status" "  " || failed=1
    done
    return $failed
}
