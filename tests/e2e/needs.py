# SPDX-FileCopyrightText: 2026 The Vistrel developers
# SPDX-License-Identifier: MIT
"""Runs a Python test when what it needs is installed; otherwise names what is missing
and exits with SKIPPED, which ctest reports as a skipped test. A test run that passes
with a test skipped (unittest's skipTest, SkipTest, skipUnless) exits with SKIPPED too.

    needs.py [TOOL | python:MODULE]... -- -m unittest [UNITTEST ARGUMENTS]...
    needs.py [TOOL | python:MODULE]... -- PYTHON ARGUMENTS...

A TOOL is a program looked up on PATH (or an absolute path), a MODULE one that the
test imports. The first form runs unittest here; the second runs Python, whose
script ends with sys.exit(outcome(result)) to report its skips the same way."""

import importlib.util
import os
import shutil
import sys
import unittest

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


def outcome(result):
    """The exit status of a unittest run: 1 when a test failed, else SKIPPED when one
    was skipped, else 0."""
    if not result.wasSuccessful():
        return 1
    return SKIPPED if result.skipped else 0


def run_unittest(argv):
    # As "python3 -m unittest" finds them: modules in the working folder.
    sys.path.insert(0, os.getcwd())
    program = unittest.main(module=None, argv=["python3 -m unittest", *argv], exit=False)
    sys.exit(outcome(program.result))


def main():
    if "--" not in sys.argv:
        sys.exit(__doc__)
    split = sys.argv.index("--")
    needs, argv = sys.argv[1:split], sys.argv[split + 1:]
    gone = missing(needs)
    if gone:
        print(f"skipped: not installed: {' '.join(gone)} (tools/deps.sh installs them)")
        sys.exit(SKIPPED)
    if argv[:2] == ["-m", "unittest"]:
        run_unittest(argv[2:])
    os.execv(sys.executable, [sys.executable, *argv])


if __name__ == "__main__":
    main()
