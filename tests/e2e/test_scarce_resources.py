# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""The programs started short of processes, descriptors or address space, as
limits set with ulimit leave them: each start ends with one line and exit code 1
or opens a working window, and once the window is open a press of Vistrel's
button gives the photograph or a box, never a signal. Fontconfig runs with a
cache of the test's own, so no fault can rewrite the machine's."""

import os
import re
import tempfile
import unittest

from private_fonts import PrivateFontconfig
from test_support import (MAIN_CLASS, PICTURE_AREA, QUILLON, VISTREL, SessionTestCase, photo,
                          stretch_misses)
from xsession import poll

PROGRAMS = (VISTREL, QUILLON)
DESCRIPTORS_NEEDED = 20  # DescriptorsNeeded
STANDARD = 3


def limited(argv, *limits):
    """argv run under prlimit's limits, e.g. "--nofile=4"."""
    return ["prlimit", *limits, "--", *argv]


class ScarceTestCase(SessionTestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.fonts = PrivateFontconfig().__enter__()
        cls.addClassCleanup(cls.fonts.__exit__, None, None, None)

    def start_limited(self, argv, *limits, env=None):
        return self.start(limited(argv, *limits), env=dict(self.fonts.env, **(env or {})))

    def window_or_exit(self, app, timeout=20):
        """The painted main window, or None once the program has exited without one."""
        def either():
            if not app.running():
                return "exited"
            found = self.x.find_windows(pid=app.pid, wm_class=MAIN_CLASS)
            return found and found[0]
        found = poll(either, timeout, "a window or an exit")
        if found == "exited":
            return None
        self.x.wait_painted(found)
        return found


class ProcessLimitTest(ScarceTestCase, unittest.TestCase):

    def test_a_user_allowed_one_process_gets_one_line_and_exit_1_at_once(self):
        # A user id of no account: no other process of it counts against the limit.
        user = str(40000 + os.getpid() % 20000)
        for path in PROGRAMS:
            with self.subTest(program=os.path.basename(path)), \
                    tempfile.TemporaryDirectory() as home:
                os.chown(home, int(user), int(user))
                app = self.start(["setpriv", f"--reuid={user}", f"--regid={user}", "--clear-groups",
                                  *limited([path], "--nproc=1")],
                                 env=dict(self.fonts.env, HOME=home))
                self.assertEqual(app.wait_exit(5), 1, app.stderr())
                self.assertEqual(app.stderr(), "the toolkit cannot start its threads "
                                               "(Resource temporarily unavailable)\n")


class DescriptorLimitTest(ScarceTestCase, unittest.TestCase):

    def test_too_few_descriptors_give_one_line_and_exit_1_enough_a_working_window(self):
        needed_free = DESCRIPTORS_NEEDED - STANDARD
        for path in PROGRAMS:
            for limit in (4, 5, 8, DESCRIPTORS_NEEDED - 1):
                with self.subTest(program=os.path.basename(path), limit=limit):
                    app = self.start_limited([path], f"--nofile={limit}")
                    self.assertEqual(app.wait_exit(), 1, app.stderr())
                    self.assertEqual(app.stderr(), f"too few file descriptors: {limit - STANDARD} of {limit} "
                                     f"are free, at least {needed_free} free are needed (ulimit -n)\n")
            with self.subTest(program=os.path.basename(path), limit=DESCRIPTORS_NEEDED):
                app = self.start_limited([path], f"--nofile={DESCRIPTORS_NEEDED}")
                wid = self.window_or_exit(app)
                self.assertIsNotNone(wid, app.stderr())
                self.close_main(app, wid)
                self.assertEqual(app.stderr(), "")

    def test_descriptors_the_starter_leaked_are_counted_as_taken(self):
        # Three leaked (3, 4, 5) and a limit of 22: 16 free, one short; 23 leave enough.
        leak = "exec 3</dev/null 4</dev/null 5</dev/null; ulimit -n $0; exec \"$1\""
        for limit, line in ((22, "too few file descriptors: 16 of 22 are free, at least 17 free are needed "
                                  "(ulimit -n)\n"), (23, None)):
            with self.subTest(limit=limit):
                app = self.start(["/bin/sh", "-c", leak, str(limit), VISTREL], env=self.fonts.env)
                wid = self.window_or_exit(app)
                if line:
                    self.assertIsNone(wid)
                    self.assertEqual((app.proc.returncode, app.stderr()), (1, line))
                else:
                    self.assertIsNotNone(wid, app.stderr())
                    self.close_main(app, wid)


NEED = re.compile(r"too little address space: the limit is (\d+) kB, starting the window needs (\d+) kB "
                  r"\(ulimit -v\)\n")


def address_space_outcome(case, app, picture):
    """What a start under an address-space limit came to: ("refused", line), or ("window",
    what a press showed) once the window closed with exit code 0. Anything else fails case."""
    wid = case.window_or_exit(app)
    if wid is None:
        case.assertEqual(app.proc.returncode, 1, app.stderr())
        case.assertEqual(len(app.stderr().splitlines()), 1, app.stderr())
        return "refused", app.stderr()
    seen = press(case, app, wid, picture)
    case.close_main(app, wid)
    return "window", seen


def press(case, app, wid, picture):
    """One press of Vistrel's button: the photograph shown, or a box, which is answered. Which one."""
    case.x.key(wid, "space")

    def outcome():
        case.assertTrue(app.running(), f"ended with {app.proc.returncode}: {app.stderr()}")
        boxes = case.x.find_windows(pid=app.pid, exclude=(wid,))
        if boxes:
            return ("box", boxes[0])
        shot = case.x.screenshot(wid, frame=False).crop(PICTURE_AREA)
        return not stretch_misses(shot, picture) and ("photograph", None)
    seen, box = poll(outcome, 10, "the photograph or a box")
    if box:
        case.x.press_ok(box)
        poll(lambda: box not in case.x.windows(), 5, "the box to close")
    return seen


class AddressSpaceLimitTest(ScarceTestCase, unittest.TestCase):
    """The need is decided before the toolkit starts: every limit below it gives the same
    one line, every limit from it a window that works (bench/startup/address_space_sweep.py
    sweeps 100 to 200 MB in 0.25 MB steps)."""

    def start_under(self, kilobytes):
        return self.start_limited([VISTREL], f"--as={kilobytes * 1024}")

    def test_one_threshold_the_programs_own_line_names_separates_refusals_from_working_windows(self):
        picture = photo()
        kind, line = address_space_outcome(self, self.start_under(100 * 1024), picture)
        self.assertEqual(kind, "refused")
        need = int(NEED.fullmatch(line).group(2))
        # Far below and far above it, and on either side of it in steps down to a page.
        offsets = (-40960, -8192, -1024, -256, -4, 0, 4, 256, 1024, 8192, 61440)
        for offset in offsets:
            limit = need + offset
            with self.subTest(limit_kb=limit):
                kind, seen = address_space_outcome(self, self.start_under(limit), picture)
                if offset < 0:
                    self.assertEqual(kind, "refused", seen)
                    self.assertEqual(NEED.fullmatch(seen).groups(), (str(limit), str(need)))
                else:
                    self.assertEqual(kind, "window")
                    self.assertIn(seen, ("photograph", "box"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
