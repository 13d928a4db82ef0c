#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Fails when a folder of the frame includes a header of a folder above it.

The order is that of the add_subdirectory lines in frame/CMakeLists.txt: a folder
may include its own headers and those of the folders added before it. With
--selftest it checks itself on a small tree with one include that runs back up.
"""
import pathlib
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+"frame/([^/"]+)/', re.M)
SUBDIRECTORY = re.compile(r"^add_subdirectory\((\w+)\)", re.M)


def layer_order(frame: pathlib.Path) -> list[str]:
    return SUBDIRECTORY.findall((frame / "CMakeLists.txt").read_text())


def violations(frame: pathlib.Path) -> list[str]:
    order = layer_order(frame)
    rank = {name: i for i, name in enumerate(order)}
    found = []
    for folder in order:
        for source in sorted((frame / folder).rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            for used in INCLUDE.findall(source.read_text()):
                if used not in rank:
                    found.append(f"{source}: includes frame/{used}/, which is no folder of the frame")
                elif rank[used] > rank[folder]:
                    found.append(f"{source}: {folder}/ includes {used}/, which lies above it")
    return found


def selftest() -> list[str]:
    with tempfile.TemporaryDirectory() as tmp:
        frame = pathlib.Path(tmp)
        (frame / "CMakeLists.txt").write_text("add_subdirectory(low)\nadd_subdirectory(high)\n")
        for folder, text in (("low", '#include "frame/high/Up.h"\n'), ("high", '#include "frame/low/Down.h"\n')):
            (frame / folder).mkdir()
            (frame / folder / "File.cpp").write_text(text)
        found = violations(frame)
    if len(found) == 1 and "low/ includes high/" in found[0]:
        return []
    return [f"the check saw {found}, not the one include of low/ that runs up to high/"]


def main() -> int:
    if sys.argv[1:] == ["--selftest"]:
        found = selftest()
    else:
        found = violations(pathlib.Path(sys.argv[1]))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
