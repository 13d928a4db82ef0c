# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""A client that owns CLIPBOARD and PRIMARY and serves neither: it refuses every
request (a SelectionNotify with property None) or, with --exit, goes away at the
first one without answering. It prints "owning" once both are its own.

    /usr/bin/python3 clipboard_owner.py [--exit]    (DISPLAY names the server)
"""

import sys

import Xlib.display
import Xlib.protocol.event
from Xlib import X

SELECTIONS = ("CLIPBOARD", "PRIMARY")


def main():
    exit_at_first = sys.argv[1:] == ["--exit"]
    display = Xlib.display.Display()
    window = display.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    for name in SELECTIONS:
        selection = display.intern_atom(name)
        window.set_selection_owner(selection, X.CurrentTime)
        if display.get_selection_owner(selection) != window:
            print(f"could not take {name}", file=sys.stderr)
            return 1
    print("owning", flush=True)
    while True:
        event = display.next_event()
        if event.type != X.SelectionRequest:
            continue
        if exit_at_first:
            return 0
        refusal = Xlib.protocol.event.SelectionNotify(
            time=event.time, requestor=event.requestor, selection=event.selection,
            target=event.target, property=X.NONE)
        event.requestor.send_event(refusal)
        display.flush()


if __name__ == "__main__":
    sys.exit(main())
