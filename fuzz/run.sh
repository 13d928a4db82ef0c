#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

# Builds the window fuzz targets with sanitizers and runs each for a bounded time:
# the layout parser alone, the whole road from layout text to each program's shown
# window (handlers, resizes, paints, a press), an exception's road from a handler to
# the error box, the icon group and the placement.
# Usage: fuzz/run.sh [seconds per target] (default FUZZ_SECONDS, else 60). Exits
# non-zero when one finds a problem; names the folder holding the corpora at its end.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
read_seconds "${1:-}"
build_fuzz_targets layout_parser_fuzz layout_quillon_fuzz layout_vistrel_fuzz error_box_fuzz icon_group_fuzz \
    window_placement_fuzz
work=$(mktemp -d "${TMPDIR:-/tmp}/window-fuzz.XXXXXX")

# The fuzzers write what they learn into their corpus folders, so they work on copies and the seeds stay as they are.
# A window target's first byte picks the screen resolution (0: 96, 2: 120 pixels per inch)
# and the show request (0 to 5: normal, 6 to 11: maximised, 12 to 17: minimised).
mkdir "$work/corpus-layout_parser" "$work/corpus-layout_quillon" "$work/corpus-layout_vistrel"
for seed in "$here"/corpus/layout/* "$root/vistrel/Unit1.layout" "$root/quillon/Unit1.layout"; do
    name=$(basename "$(dirname "$seed")")_$(basename "$seed")
    cp "$seed" "$work/corpus-layout_parser/$name"
    for program in quillon vistrel; do
        { printf '\0'; cat "$seed"; } >"$work/corpus-layout_$program/$name"
        { printf '\2'; cat "$seed"; } >"$work/corpus-layout_$program/${name}_120dpi"
        { printf '\6'; cat "$seed"; } >"$work/corpus-layout_$program/${name}_maximized"
    done
done

# Exceptions for the error box: a byte for the resolution (as above), a byte for what
# is raised (twice its number: 0 EResNotFound, 2 EReadError, 4 EInvalidGraphic,
# 6 EOutOfResources, 8 EOSError, 10 EAbort, 12 std::bad_alloc, 14 std::runtime_error,
# 16 an int; plus 1: by the creation handler instead of the button), then the
# program's title, a zero byte and the message.
mkdir "$work/corpus-error_box"
for kind in 0 2 4 6 8 10 12 14 16; do
    printf "\x00\x$(printf %02x $kind)Vistrel\0MyImage_2 リソースが見つかりません" >"$work/corpus-error_box/raised-$kind"
done
printf '\x00\x01Quillon\0TFORM1 の 26 行 3 列: クラス '"'"'TMemoX'"'"' が見つかりません' >"$work/corpus-error_box/at-creation"
printf '\x05\x02Vistrel\0%0400d' 0 >"$work/corpus-error_box/overlong-word-480dpi"
printf '\x02\x0eVistrel\0one line\ntwo lines\n\nand a fourth' >"$work/corpus-error_box/lines-120dpi"
printf '\x00\x00\0a program named all extension has no title' >"$work/corpus-error_box/no-title"

# The program's icon group, the images split by the target's separator; the first byte
# picks the largest width (0: 48, 2: 256).
mkdir "$work/corpus-icon_group"
join_icons() {
    local image separator=""
    for image in "$@"; do
        printf '%s' "$separator"
        cat "$root/frame/resources/MAINICON/$image"
        separator=-ICON-
    done
}
{ printf '\0'; join_icons 256.png 48.dib 32.dib 24.dib 16.dib; } >"$work/corpus-icon_group/MAINICON"
{ printf '\2'; join_icons 48.png 32.png 24.png 16.png; } >"$work/corpus-icon_group/pngs"

# Placements as big-endian fields: the primary screen and a second monitor (x, y, width,
# height; 16 bits each), the client size (16 bits each) and the frame extents (left,
# right, top, bottom; 32 bits each).
mkdir "$work/corpus-window_placement"
printf '\0\0\0\0\4\0\3\0\0\0\0\0\4\0\3\0\0\326\0\242' >"$work/corpus-window_placement/no-frame"
printf '\0\0\0\0\4\0\3\0\373\0\0\0\5\0\4\0\0\326\0\242\0\0\0\5\0\0\0\5\0\0\0\30\0\0\0\5' \
    >"$work/corpus-window_placement/two-monitors"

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
"Scaled: false"
"WindowState: wsMaximized"
"Position: poScreenCenter"
"BorderIcons: []"
"OnCreate: FormCreate"
"OnClick: Button1Click"
"TImage Image1 {"
"Align: alNone"
"Visible: false"
"Enabled: false"
"ParentFont: false"
"TabStop: false"
"Center: true"
"Proportional: true"
"Stretch: true"
"Transparent: true"
"Color: clHighlight"
"Font.Style: [fsBold]"
EOF
cat >"$work/icon.dict" <<'EOF'
"-ICON-"
"\x89PNG\x0d\x0a\x1a\x0a"
"\x00\x00\x00\x0dIHDR"
"IEND"
"\x28\x00\x00\x00"
"\x01\x00\x20\x00"
EOF

export LSAN_OPTIONS=suppressions=$here/lsan.supp
failed=0
fuzz_options=(-use_value_profile=1 -dict="$work/layout.dict")
run_targets layout_parser layout_quillon layout_vistrel || failed=1
fuzz_options=()
run_targets error_box || failed=1
fuzz_options=(-dict="$work/icon.dict")
run_targets icon_group || failed=1
fuzz_options=(-use_value_profile=1)
run_targets window_placement || failed=1
echo "corpora and logs in $work (fuzz/coverage.sh $work measures what they reach)"
exit $failed
