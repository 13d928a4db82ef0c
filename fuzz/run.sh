#!/usr/bin/env bash
# Builds the layout parser fuzz target with sanitizers and runs it for a bounded time.
# Usage: fuzz/run.sh [seconds]   (default 60). Exits non-zero when the fuzzer finds a problem.
set -euo pipefail

seconds=${1:-60}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [seconds]" >&2
    exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
compiler=clang++-14
if ! command -v "$compiler" >/dev/null; then
    echo "$compiler not found; install the Debian package clang-14" >&2
    exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/layout-fuzz.XXXXXX")
echo "building into $work"
"$compiler" -std=c++20 -g -O1 -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I"$root/frame" \
    "$root/frame/layout/Lexer.cpp" "$root/frame/layout/Parser.cpp" "$here/layout_parser_fuzz.cpp" \
    -o "$work/layout_parser_fuzz"

# The fuzzer writes what it learns into its corpus folder, so it works on a copy and the seeds stay as they are.
mkdir "$work/corpus" "$work/findings"
cp "$here"/corpus/layout/* "$work/corpus/"
cat >"$work/layout.dict" <<'EOF'
"{"
"}"
"["
"]"
"("
")"
":"
"."
","
"#"
"\""
"\\\""
"\\\\"
"\\n"
"\\t"
"\\u{"
"\\u{10FFFF}"
"\\u{D800}"
"true"
"false"
"-"
"+"
"2147483647"
"2147483648"
"-2147483648"
"\x0d\x0a"
"\xe6\x97\xa5"
"\xf0\x9f\x98\x80"
"TForm1 Form1 {"
"Font.Height:"
EOF

echo "fuzzing for $seconds s"
status=0
"$work/layout_parser_fuzz" -max_total_time="$seconds" -timeout=10 -use_value_profile=1 -print_final_stats=1 \
    -dict="$work/layout.dict" -artifact_prefix="$work/findings/" "$work/corpus" >"$work/fuzz.log" 2>&1 || status=$?

runs=$(grep -oE 'number_of_executed_units: *[0-9]+' "$work/fuzz.log" | grep -oE '[0-9]+$' || true)
echo "executions: ${runs:-unknown}"
echo "last status: $(grep -E '^#[0-9]+' "$work/fuzz.log" | tail -n 1 || true)"
grep -E 'stat::(average_exec_per_sec|peak_rss_mb)' "$work/fuzz.log" || true
findings=$(find "$work/findings" -type f | sort)
if [[ -n $findings ]]; then
    echo "findings:"
    echo "$findings"
else
    echo "findings: none"
fi
if [[ $status -ne 0 || -n $findings ]]; then
    echo "fuzzer failed with status $status; end of $work/fuzz.log:" >&2
    tail -n 40 "$work/fuzz.log" >&2
    exit 1
fi
