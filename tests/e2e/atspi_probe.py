# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Reads a program's windows through AT-SPI, as a screen reader does, and prints them
as JSON: [[depth, role, name, text], ...] (an empty list while the program has not
shown up on the bus). With --press NAME it then presses that push button through its
action. Run it with Debian's /usr/bin/python3 (python3-pyatspi), on the bus named
by DBUS_SESSION_BUS_ADDRESS."""

import argparse
import json

import pyatspi


def text_of(accessible):
    try:
        return accessible.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


def walk(accessible, depth, found):
    found.append([depth, accessible.getRoleName(), accessible.name, text_of(accessible)])
    for child in accessible:
        if child is not None:
            walk(child, depth + 1, found)


def find(accessible, role, name):
    if accessible.getRoleName() == role and accessible.name == name:
        return accessible
    for child in accessible:
        hit = find(child, role, name) if child is not None else None
        if hit is not None:
            return hit
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("application")
    parser.add_argument("--press", metavar="NAME")
    args = parser.parse_args()
    apps = [a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == args.application]
    found = []
    if apps:
        walk(apps[0], 0, found)
        if args.press:
            find(apps[0], "push button", args.press).queryAction().doAction(0)
    print(json.dumps(found))


if __name__ == "__main__":
    main()
