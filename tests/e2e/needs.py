# SPDX-FileCopyrightText: 2026 The Vistrel developers
# SPDX-License-Identifier: MIT
"""Runs a Python test when what it needs is installed; otherwise names what is missing
and exits with SKIPPED, which ctest reports as a skipped test.

    needs.py [TOOL | python:MODULE]... -- PYTHON ARGUMENTS...

A TOOL is a program looked up on PATH (or an absolute path), a MODULE one that the
test imports."""

import importlib.util
import os
import shutil
import sys

SKIPPED = 77


def missing(needs):
    gone = []
    for need in needs:
        if need.startswith("python:"):
            if importlib.util.find_spec(need[len("python:"):]) is None:
                gone.append(need)
        elif not (os.access(need, os.X_OK) if os.path.isabs(need) else shutil.which(need)):
            gone.append(need)
    return gone


def main():
    if "--" not in sys.argv:
        sys.exit(__doc__)
    split = sys.argv.index("--")
    needs, argv = sys.argv[1:split], sys.argv[split + 1:]
    gone = missing(needs)
    if gone:
        print(f"skipped: not installed: {' '.join(gone)} (tools/deps.sh installs them)")
        sys.exit(SKIPPED)
    os.execv(sys.executable, [sys.executable, *argv])


if __name__ == "__main__":
    main()
