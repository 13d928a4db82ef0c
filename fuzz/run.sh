#!/usr/bin/env bash
# Builds the layout fuzz targets with sanitizers and runs each for a bounded time:
# the parser alone, and the whole road from layout text to Quillon's built window.
# Usage: fuzz/run.sh [seconds per target] (default 60). Exits non-zero when one finds a problem.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
require_tools "$compiler" pkg-config

work=$(mktemp -d "${TMPDIR:-/tmp}/layout-fuzz.XXXXXX")
echo "building into $work"
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
layout_sources=("$root"/frame/layout/*.cpp)
"$compiler" "${flags[@]}" -I"$root/frame" "${layout_sources[@]}" "$here/layout_parser_fuzz.cpp" \
    -o "$work/layout_parser_fuzz"

# The window target takes the whole frame and Quillon's window unit; Qt wants
# position-independent code.
qt_flags=(-fPIC -I"$root" -I"$root/frame" $(pkg-config --cflags Qt6Widgets))
mkdir "$work/objects"
for source in "$root"/frame/*.cpp "${layout_sources[@]}" "$root/quillon/Unit1.cpp"; do
    "$compiler" "${flags[@]/-fsanitize=fuzzer,/-fsanitize=fuzzer-no-link,}" "${qt_flags[@]}" -c "$source" \
        -o "$work/objects/$(basename "$(dirname "$source")")_$(basename "$source" .cpp).o"
done
"$compiler" "${flags[@]}" "${qt_flags[@]}" -I"$root/quillon" "$here/layout_window_fuzz.cpp" "$work"/objects/*.o \
    $(pkg-config --libs Qt6Widgets xcb) -ldl -o "$work/layout_window_fuzz"

# The fuzzers write what they learn into their corpus folders, so they work on copies and the seeds stay as they are.
# The window target's first byte picks the screen resolution (0: 96, 2: 120 pixels per inch).
mkdir "$work/corpus-layout_parser" "$work/corpus-layout_window"
for seed in "$here"/corpus/layout/* "$root/vistrel/Unit1.layout" "$root/quillon/Unit1.layout"; do
    name=$(basename "$(dirname "$seed")")_$(basename "$seed")
    cp "$seed" "$work/corpus-layout_parser/$name"
    { printf '\0'; cat "$seed"; } >"$work/corpus-layout_window/$name"
done
{ printf '\2'; cat "$root/quillon/Unit1.layout"; } >"$work/corpus-layout_window/quillon_120dpi"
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
run_targets layout_parser layout_window
