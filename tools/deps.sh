#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

# Installs the Debian packages of the groups named (run, build, headless, test; all
# four when none is named). Arguments that are no group name are packages to install
# along with them.
set -euo pipefail

# The one list of packages, in four groups, one package a line; add a new one to the
# group that needs it.
# To run the programs (the libraries come with the build's -dev packages): the
# window font's stand-in and a Japanese face for the error texts.
RUN=(
    fonts-dejavu-core
    fonts-ipafont-gothic
)
# To build and install the programs: cmake -S . -B build -DBUILD_TESTING=OFF.
BUILD=(
    cmake
    g++
    make
    pkg-config
    qt6-base-dev
    qt6-base-private-dev
    qt6-base-dev-tools
    libxcb1-dev
    libxcb-randr0-dev
    libjpeg62-turbo-dev
)
# To run a program without a display: a private X server with a window manager, and
# what tests/e2e/xsession.py needs to find, photograph and close the window.
HEADLESS=(
    xvfb
    icewm
    python3
    python3-pil
    python3-xlib
)
# To test, benchmark, fuzz, check and package them.
TEST=(
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    libxcb-damage0-dev
    clang-14
    libclang-rt-14-dev
    llvm-14
    imagemagick
    libjpeg-turbo-progs
    nasm
    openbox
    xfwm4
    kwin-x11
    kwin-style-breeze
    fluxbox
    awesome
    xsettingsd
    locales
    fontconfig
    xdotool
    wmctrl
    x11-utils
    x11-xserver-utils
    x11-apps
    xclip
    strace
    valgrind
    dbus-daemon
    at-spi2-core
    python3-pyatspi
    ibus
    ibus-anthy
    libglib2.0-bin
    dconf-gsettings-backend
    desktop-file-utils
    appstream
    appstream-util
    qt6-svg-dev
    dpkg-dev
    debhelper
    file
    lintian
    reprotest
    faketime
    disorderfs
    diffoscope-minimal
    rpm
    reuse
    git
)

groups=()
PACKAGES=()
for arg in "$@"; do
    case "$arg" in
        run | build | headless | test) groups+=("$arg") ;;
        *) PACKAGES+=("$arg") ;;
    esac
done
[ ${#groups[@]} -gt 0 ] || groups=(run build headless test)
for group in "${groups[@]}"; do
    declare -n list=${group^^}
    PACKAGES+=("${list[@]}")
done

# One dpkg-query for the whole list keeps a second run cheap; unknown names print nothing.
installed=$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${PACKAGES[@]}" 2>/dev/null || true)
declare -A ok
while read -r name status; do
    [ "$status" = ii ] && ok[$name]=1
done <<<"$installed"
missing=()
for p in "${PACKAGES[@]}"; do
    [ -n "${ok[${p%%:*}]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

install=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages; as root run: apt-get update && DEBIAN_FRONTEND=noninteractive ${install[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
"${install[@]}"
