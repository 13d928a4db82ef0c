# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Starts installed programs the way their desktop entries say, under a private
X server, and checks that each shows its window and exits cleanly on close."""

import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))
import staging  # noqa: E402
from xsession import XSession  # noqa: E402

WINDOW_CLASS = "TForm1"


def assert_programs_start(test, prefix):
    """For each program: runs the Exec command of its entry from prefix/bin, finds the
    window by pid and class, checks its WM_CLASS against StartupWMClass, closes it."""
    bin_dir = os.path.join(prefix, "bin")
    with XSession() as x:
        for program in staging.PROGRAMS:
            with test.subTest(program=program):
                entry = staging.desktop_entry(os.path.join(
                    prefix, "share", "applications", f"{staging.app_id(program)}.desktop"))
                argv = entry["Exec"].split()
                path = shutil.which(argv[0], path=bin_dir)
                test.assertEqual(path, os.path.join(bin_dir, program))
                app = x.start([path] + argv[1:])
                wid = x.wait_window(pid=app.pid, wm_class=WINDOW_CLASS, app=app)
                test.assertEqual(x.wm_class(wid), (entry["StartupWMClass"], WINDOW_CLASS))
                x.close(wid)
                test.assertEqual(app.wait_exit(), 0, app.stderr())
