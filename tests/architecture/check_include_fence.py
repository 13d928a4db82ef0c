#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Fails unless the compiler itself refuses an include that runs back up the frame.

For each folder of the frame, in the order of frame/CMakeLists.txt, a source compiled
with that library's own flags (from compile_commands.json) must compile when it
includes the header of that source, and must fail to find one of the next
folder's headers.
"""
import json
import pathlib
import shlex
import subprocess
import sys
import tempfile

from check_layers import layer_order


def flags_for(commands: list[dict], folder: pathlib.Path) -> tuple[list[str], str]:
    """The compile flags of a source in the folder, and the header of that source."""
    for entry in commands:
        source_file = pathlib.Path(entry["file"])
        if source_file.parent == folder and source_file.with_suffix(".h").exists():
            words = shlex.split(entry["command"])
            # Everything but the output and the source: the library's own view of the tree.
            source = words.index("-c")
            out = words.index("-o")
            flags = [w for i, w in enumerate(words) if i not in (out, out + 1, source, source + 1)]
            return flags, f"frame/{folder.name}/{source_file.stem}.h"
    raise SystemExit(f"no compile command for a source in {folder}")


def compiles(flags: list[str], directory: str, header: str) -> tuple[bool, str]:
    with tempfile.NamedTemporaryFile("w", suffix=".cpp") as source:
        source.write(f'#include "{header}"\n')
        source.flush()
        run = subprocess.run(flags + ["-fsyntax-only", source.name], cwd=directory,
                             capture_output=True, text=True)
    return run.returncode == 0, run.stderr


def first_header(folder: pathlib.Path) -> str:
    return f"frame/{folder.name}/{sorted(folder.glob('*.h'))[0].name}"


def main() -> int:
    frame, build = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    commands = json.loads((build / "compile_commands.json").read_text())
    order = layer_order(frame)
    problems = []
    for lower, upper in zip(order, order[1:]):
        flags, own_header = flags_for(commands, frame / lower)
        own, errors = compiles(flags, str(build), own_header)
        if not own:
            problems.append(f"{lower}/ cannot include its own {own_header}:\n{errors}")
        up, _ = compiles(flags, str(build), first_header(frame / upper))
        if up:
            problems.append(f"{lower}/ compiles an include of {first_header(frame / upper)}, which lies above it")
    for line in problems:
        print(line)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
