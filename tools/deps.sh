#!/bin/bash
# Installs the Debian packages needed to build, test and run the programs.
# Extra package names given as arguments are installed along with the list.
set -euo pipefail

# The one list of packages, in three groups; add new ones to the group that needs them.
# To run the programs (the libraries come with the build's -dev packages): the
# window font's stand-in and a Japanese face for the error texts.
RUN=(fonts-dejavu-core fonts-ipafont-gothic)
# To build and install the programs: cmake -S . -B build -DBUILD_TESTING=OFF.
BUILD=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libxcb1-dev
    libjpeg62-turbo-dev
)
# To test, benchmark, fuzz and package them.
TEST=(
    libgtest-dev libgmock-dev libbenchmark-dev libxcb-damage0-dev
    clang-14 libclang-rt-14-dev
    libjpeg-turbo-progs
    xvfb icewm xdotool wmctrl x11-utils x11-xserver-utils x11-apps
    imagemagick xclip
    fontconfig
    python3 strace valgrind
    dbus-daemon at-spi2-core python3-pyatspi
    desktop-file-utils appstream dpkg-dev file lintian
)
PACKAGES=("${RUN[@]}" "${BUILD[@]}" "${TEST[@]}")
PACKAGES+=("$@")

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
