#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Configuring against a Qt older than the oldest supported stops with one message
naming what was found and what is needed: a stand-in Qt 6.1 package is found first.

    test_old_qt.py BUILD_DIR SOURCE_DIR
"""

import os
import subprocess
import sys
import tempfile

PACKAGE = """set(Qt6_FOUND TRUE)
set(Qt6_VERSION 6.1.0)
"""
VERSION = """set(PACKAGE_VERSION 6.1.0)
set(PACKAGE_VERSION_COMPATIBLE TRUE)
"""


def main():
    source = sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        qt = os.path.join(tmp, "qt", "lib", "cmake", "Qt6")
        os.makedirs(qt)
        with open(os.path.join(qt, "Qt6Config.cmake"), "w") as f:
            f.write(PACKAGE)
        with open(os.path.join(qt, "Qt6ConfigVersion.cmake"), "w") as f:
            f.write(VERSION)
        done = subprocess.run(["cmake", "-S", source, "-B", os.path.join(tmp, "build"), f"-DQt6_DIR={qt}"],
                              capture_output=True, text=True, timeout=120)
    errors = [line for line in done.stderr.splitlines() if line.startswith("CMake Error")]
    expected = f"Qt 6.1.0 found ({qt}); Vistrel needs Qt 6.2 or later"
    if done.returncode == 0 or len(errors) != 1 or expected not in " ".join(done.stderr.split()):
        print(f"exit {done.returncode}, wanted one error saying: {expected}\n{done.stderr}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
