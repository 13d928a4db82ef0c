# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Checks a build configured without the test libraries: its configure said once that
it leaves the tests out and why, its programs folder holds the two programs and
nothing else, and its install prefix exactly the files of an install.
Usage: check_plain_install.py BUILD_DIR PREFIX CONFIGURE_LOG"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import staging  # noqa: E402


def differences(what, got, want):
    lines = [f"{what}: unexpected {path}" for path in sorted(got - want)]
    return lines + [f"{what}: missing {path}" for path in sorted(want - got)]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    build_dir, prefix, log = sys.argv[1:]
    with open(log, encoding="utf-8") as f:
        said = " ".join(f.read().split())  # CMake wraps its messages
    problems = [] if said.count("Left out: the unit, widget and end-to-end tests") == 1 \
        and "GoogleTest and GoogleMock not found" in said else \
        [f"configure: not one message that it leaves the tests out:\n{said}"]
    problems += differences("build", staging.files_below(os.path.join(build_dir, "bin")),
                           set(staging.PROGRAMS))
    problems += differences("install", staging.files_below(prefix), staging.expected_files())
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        sys.exit(1)
    print(f"plain build: tests left out with one message; {', '.join(staging.PROGRAMS)} and {len(staging.expected_files())} "
          f"installed files, nothing else")


if __name__ == "__main__":
    main()
