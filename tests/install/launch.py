# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Starts installed programs the way their desktop entries say, and by their lower-case
commands, under a private X server, and checks that each shows its window with its own
icon at every size and exits cleanly on close."""

import os
import shutil
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))
import staging  # noqa: E402
from xsession import XSession  # noqa: E402

WINDOW_CLASS = "TForm1"


def window_icons(x, wid):
    """_NET_WM_ICON as {size: [ARGB words]}: width, height, then the pixels, per image."""
    words = x.prop(wid, "_NET_WM_ICON", "32c") or []
    icons = {}
    while len(words) >= 2:
        width, height = words[0], words[1]
        icons[(width, height)] = words[2:2 + width * height]
        words = words[2 + width * height:]
    return icons


def opaque_pixels(path):
    """The installed PNG's fully opaque pixels as ARGB words by index; the ones with
    partial alpha may round differently on their way through the toolkit."""
    with Image.open(path) as image:
        rgba = image.convert("RGBA").getdata()
    return {i: 0xff000000 | r << 16 | g << 8 | b for i, (r, g, b, a) in enumerate(rgba) if a == 255}


def assert_programs_start(test, prefix):
    """For each program, by the Exec command of its entry and by the lower-case command,
    both from prefix/bin: finds the window by pid and class, checks its WM_CLASS against
    StartupWMClass and its icon against the installed one, closes it."""
    bin_dir = os.path.join(prefix, "bin")
    icons_seen = {}
    with XSession() as x:
        for program in staging.PROGRAMS:
            entry = staging.desktop_entry(os.path.join(
                prefix, "share", "applications", f"{staging.app_id(program)}.desktop"))
            argv = entry["Exec"].split()
            test.assertEqual(shutil.which(argv[0], path=bin_dir), os.path.join(bin_dir, program))
            for command in (argv[0], program.lower()):
                with test.subTest(program=program, command=command):
                    app = x.start([os.path.join(bin_dir, command)] + argv[1:])
                    wid = x.wait_window(pid=app.pid, wm_class=WINDOW_CLASS, app=app)
                    test.assertEqual(x.wm_class(wid), (entry["StartupWMClass"], WINDOW_CLASS))
                    icons = window_icons(x, wid)
                    test.assertEqual(sorted(icons), [(s, s) for s in staging.ICON_SIZES])
                    for size in staging.ICON_SIZES:
                        installed = opaque_pixels(os.path.join(
                            prefix, "share", "icons", "hicolor", f"{size}x{size}", "apps",
                            f"{staging.app_id(program)}.png"))
                        got = icons[(size, size)]
                        test.assertEqual({i: got[i] for i in installed}, installed, size)
                    icons_seen[program] = icons
                    x.close(wid)
                    test.assertEqual(app.wait_exit(), 0, app.stderr())
    test.assertNotEqual(icons_seen["Vistrel"][(48, 48)], icons_seen["Quillon"][(48, 48)])
