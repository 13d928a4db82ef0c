#!/usr/bin/env bash
# Builds the layout fuzz targets with sanitizers and runs each for a bounded time:
# the parser alone, and the whole road from layout text to each program's built window.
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

# The window targets take the whole frame and a program's window unit (Vistrel's
# with its picture classes); Qt wants position-independent code.
qt_flags=(-fPIC -I"$root" -I"$root/frame" $(pkg-config --cflags Qt6Widgets))
compile() {
    local folder=$work/objects/$1 source
    shift
    mkdir -p "$folder"
    for source in "$@"; do
        "$compiler" "${flags[@]/-fsanitize=fuzzer,/-fsanitize=fuzzer-no-link,}" "${qt_flags[@]}" -c "$source" \
            -o "$folder/$(basename "$source" .cpp).o"
    done
}
compile frame "$root"/frame/*.cpp "${layout_sources[@]}"
compile quillon "$root/quillon/Unit1.cpp"
compile vistrel "$root/vistrel/Unit1.cpp" "$root"/vistrel/graphics/*.cpp
for program in quillon vistrel; do
    "$compiler" "${flags[@]}" "${qt_flags[@]}" -I"$root/$program" "$here/layout_window_fuzz.cpp" \
        "$work"/objects/frame/*.o "$work/objects/$program"/*.o $(pkg-config --libs Qt6Widgets xcb) -ljpeg -ldl \
        -o "$work/layout_${program}_fuzz"
done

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
