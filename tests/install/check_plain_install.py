"""Checks a build made without tests: its programs folder holds the two programs
and nothing else, and its install prefix exactly the files of an install.
Usage: check_plain_install.py BUILD_DIR PREFIX"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import staging  # noqa: E402


def differences(what, got, want):
    lines = [f"{what}: unexpected {path}" for path in sorted(got - want)]
    return lines + [f"{what}: missing {path}" for path in sorted(want - got)]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build_dir, prefix = sys.argv[1:]
    problems = differences("build", staging.files_below(os.path.join(build_dir, "bin")),
                           set(staging.PROGRAMS))
    problems += differences("install", staging.files_below(prefix), staging.expected_files())
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        sys.exit(1)
    print(f"plain build: {', '.join(staging.PROGRAMS)} and {len(staging.expected_files())} "
          f"installed files, nothing else")


if __name__ == "__main__":
    main()
