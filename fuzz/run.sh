#!/usr/bin/env bash
# Builds the layout fuzz targets with sanitizers and runs each for a bounded time:
# the parser alone, and the whole road from layout text to each program's built window.
# Usage: fuzz/run.sh [seconds per target] (default 60). Exits non-zero when one finds a problem.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build_fuzz_targets layout_parser_fuzz layout_quillon_fuzz layout_vistrel_fuzz
work=$(mktemp -d "${TMPDIR:-/tmp}/layout-fuzz.XXXXXX")

# The fuzzers write what they learn into their corpus folders, so they work on copies and the seeds stay as they are.
# A window target's first byte picks the screen resolution (0: 96, 2: 120 pixels per inch).
mkdir "$work/corpus-layout_parser" "$work/corpus-layout_quillon" "$work/corpus-layout_vistrel"
for seed in "$here"/corpus/layout/* "$root/vistrel/Unit1.layout" "$root/quillon/Unit1.layout"; do
    name=$(basename "$(dirname "$seed")")_$(basename "$seed")
    cp "$seed" "$work/corpus-layout_parser/$name"
    for program in quillon vistrel; do
        { printf '\0'; cat "$seed"; } >"$work/corpus-layout_$program/$name"
        { printf '\2'; cat "$seed"; } >"$work/corpus-layout_$program/${name}_120dpi"
    done
done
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
"TButton Button1 {"
"TMemo Memo1 {"
"PixelsPerInch:"
"TextHeight:"
"ClientWidth:"
"Align: alClient"
"Anchors: [akLeft, akTop, akRight, akBottom]"
"Lines.Strings:"
"TabOrder:"
"32767"
"-32768"
"2048"
EOF

fuzz_options=(-use_value_profile=1 -dict="$work/layout.dict")
export LSAN_OPTIONS=suppressions=$here/lsan.supp
run_targets layout_parser layout_quillon layout_vistrel
