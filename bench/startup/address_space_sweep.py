#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Starts a program under every address-space limit of a range and tells what each start
came to: one line and exit code 1, or a window that painted, whose press showed the
photograph or a box (Vistrel; Quillon's takes a key) and that closed with exit code 0.
Anything else (a hang, a signal, another code, more lines) is a fault. Ends by saying
whether one limit separates the refusals from the windows.

    bench/startup/address_space_sweep.py [--build DIR] [--program Vistrel|Quillon]
                                         [--from MB] [--to MB] [--step MB]
"""

import argparse
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from private_fonts import PrivateFontconfig  # noqa: E402
from test_support import MAIN_CLASS, PICTURE_AREA, photo, stretch_misses  # noqa: E402
from xsession import XSession, poll  # noqa: E402

MB = 1 << 20


def outcome(x, env, program, limit, picture):
    """("refused", line), ("window", what the press showed) or ("fault", what happened)."""
    app = x.start(["prlimit", f"--as={limit}", "--", program], env=env)
    try:
        def either():
            if not app.running():
                return "exited"
            found = x.find_windows(pid=app.pid, wm_class=MAIN_CLASS)
            return found and found[0]
        try:
            wid = poll(either, 20, "a window or an exit")
        except TimeoutError:
            return "fault", "no window and no exit in 20 s"
        if wid == "exited":
            lines = app.stderr().splitlines()
            if app.proc.returncode == 1 and len(lines) == 1:
                return "refused", lines[0]
            return "fault", f"exit {app.proc.returncode}: {lines}"
        x.wait_painted(wid)
        seen = press(x, app, wid, picture)
        x.close(wid)
        code = app.wait_exit(10)
        if seen not in ("photograph", "box", "typed") or code != 0:
            return "fault", f"{seen}, then exit {code}: {app.stderr().splitlines()}"
        return "window", seen
    except (TimeoutError, RuntimeError) as error:
        return "fault", str(error)
    finally:
        app.stop()


def press(x, app, wid, picture):
    if picture is None:
        x.key(wid, "a")
        return "typed" if app.running() else f"ended with {app.proc.returncode}"
    x.key(wid, "space")

    def shown():
        if not app.running():
            return f"ended with {app.proc.returncode}"
        boxes = x.find_windows(pid=app.pid, exclude=(wid,))
        if boxes:
            x.press_ok(boxes[0])
            return "box"
        shot = x.screenshot(wid, frame=False).crop(PICTURE_AREA)
        return not stretch_misses(shot, picture) and "photograph"
    return poll(shown, 10, "the photograph or a box")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--program", default="Vistrel", choices=("Vistrel", "Quillon"))
    parser.add_argument("--from", dest="low", type=float, default=100)
    parser.add_argument("--to", dest="high", type=float, default=200)
    parser.add_argument("--step", type=float, default=0.25)
    args = parser.parse_args()
    program = os.path.join(args.build, "bin", args.program)
    picture = photo() if args.program == "Vistrel" else None
    steps = int(round((args.high - args.low) / args.step)) + 1
    seen = []
    with PrivateFontconfig() as fonts, XSession() as x:
        for step in range(steps):
            megabytes = args.low + step * args.step
            kind, what = outcome(x, fonts.env, program, int(megabytes * MB), picture)
            seen.append((megabytes, kind, what))
            print(f"{megabytes:8.2f} MB  {kind:<8} {what}", flush=True)
    counts = {}
    for _, kind, what in seen:
        key = kind if kind != "window" else f"window, {what}"
        counts[key] = counts.get(key, 0) + 1
    print("\n" + ", ".join(f"{n} {key}" for key, n in sorted(counts.items())))
    refused = [mb for mb, kind, _ in seen if kind == "refused"]
    windows = [mb for mb, kind, _ in seen if kind == "window"]
    lines = {what.split(", starting")[1] if ", starting" in what else what for _, kind, what in seen
             if kind == "refused"}
    faults = [mb for mb, kind, _ in seen if kind == "fault"]
    one = not faults and (not refused or not windows or max(refused) < min(windows))
    if refused and windows:
        print(f"highest refused {max(refused):.2f} MB, lowest window {min(windows):.2f} MB; "
              f"refusal lines differing only in the limit: {len(lines)}")
    print("one threshold" if one else f"NOT one threshold (faults at {faults})")
    return 0 if one else 1


if __name__ == "__main__":
    sys.exit(main())
