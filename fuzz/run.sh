#!/usr/bin/env bash
# Builds the layout parser fuzz target with sanitizers and runs it for a bounded time.
# Usage: fuzz/run.sh [seconds]   (default 60). Exits non-zero when the fuzzer finds a problem.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
require_tools "$compiler"

work=$(mktemp -d "${TMPDIR:-/tmp}/layout-fuzz.XXXXXX")
echo "building into $work"
"$compiler" -std=c++20 -g -O1 -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I"$root/frame" \
    "$root/frame/layout/LayoutError.cpp" "$root/frame/layout/Lexer.cpp" "$root/frame/layout/Parser.cpp" "$here/layout_parser_fuzz.cpp" \
    -o "$work/layout_parser_fuzz"

# The fuzzer writes what it learns into its corpus folder, so it works on a copy and the seeds stay as they are.
mkdir "$work/corpus" "$work/findings"
cp "$here"/corpus/layout/* "$work/corpus/"
# The shipped layouts are seeds as they stand in the tree.
cp "$root/vistrel/Unit1.layout" "$work/corpus/vistrel.layout"
cp "$root/quillon/Unit1.layout" "$work/corpus/quillon.layout"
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

report_run "$work/fuzz.log" "$work/findings" "$status"
