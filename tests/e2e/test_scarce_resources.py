# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""The programs started short of processes, descriptors or address space, as
limits set with ulimit leave them: each start ends with one line and exit code 1
or opens a working window, and once the window is open a press of Vistrel's
button gives the photograph or a box, never a signal. Fontconfig runs with a
cache of the test's own, so no fault can rewrite the machine's."""

import os
import tempfile
import unittest

from private_fonts import PrivateFontconfig
from test_support import (MAIN_CLASS, PICTURE_AREA, QUILLON, VISTREL, SessionTestCase, photo,
                          stretch_misses)
from xsession import poll

PROGRAMS = (VISTREL, QUILLON)
DESCRIPTORS_NEEDED = 20  # descriptor_check::Needed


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
        for path in PROGRAMS:
            for limit in (4, 5, 8, DESCRIPTORS_NEEDED - 1):
                with self.subTest(program=os.path.basename(path), limit=limit):
                    app = self.start_limited([path], f"--nofile={limit}")
                    self.assertEqual(app.wait_exit(), 1, app.stderr())
                    self.assertEqual(app.stderr(), f"too few file descriptors: {limit} may be open, "
                                     f"at least {DESCRIPTORS_NEEDED} are needed (ulimit -n)\n")
            with self.subTest(program=os.path.basename(path), limit=DESCRIPTORS_NEEDED):
                app = self.start_limited([path], f"--nofile={DESCRIPTORS_NEEDED}")
                wid = self.window_or_exit(app)
                self.assertIsNotNone(wid, app.stderr())
                self.close_main(app, wid)
                self.assertEqual(app.stderr(), "")


class AddressSpaceLimitTest(ScarceTestCase, unittest.TestCase):

    MB = 1024 * 1024
    PRESSES = 3

    def opens(self, megabytes):
        app = self.start_limited([VISTREL], f"--as={int(megabytes * self.MB)}")
        wid = self.window_or_exit(app)
        app.stop()
        return wid is not None

    def lowest_opening_limit(self):
        """The smallest limit, to a megabyte, under which the window opens."""
        low, high = 32, 1024
        self.assertTrue(self.opens(high))
        while high - low > 1:
            middle = (low + high) // 2
            low, high = (low, middle) if self.opens(middle) else (middle, high)
        return high

    def press(self, app, wid, picture):
        """One press: the photograph shown, or a box, which is answered. Which one."""
        self.x.key(wid, "space")

        def outcome():
            self.assertTrue(app.running(), f"ended with {app.proc.returncode}: {app.stderr()}")
            boxes = self.x.find_windows(pid=app.pid, exclude=(wid,))
            if boxes:
                return ("box", boxes[0])
            shot = self.x.screenshot(wid, frame=False).crop(PICTURE_AREA)
            return not stretch_misses(shot, picture) and ("photograph", None)
        seen, box = poll(outcome, 10, "the photograph or a box")
        if box:
            self.x.press_ok(box)
            poll(lambda: box not in self.x.windows(), 5, "the box to close")
        return seen

    def test_at_every_limit_the_window_opens_under_a_press_gives_the_photograph_or_a_box(self):
        picture = photo()
        lowest = self.lowest_opening_limit()
        seen = {}
        for step in range(16):
            megabytes = lowest + step / 2
            with self.subTest(limit_mb=megabytes):
                app = self.start_limited([VISTREL], f"--as={int(megabytes * self.MB)}")
                wid = self.window_or_exit(app)
                if wid is None:
                    continue
                for _ in range(self.PRESSES):
                    result = self.press(app, wid, picture)
                    seen[result] = seen.get(result, 0) + 1
                self.close_main(app, wid)
        print(f"window from {lowest} MB; presses: {seen}")
        self.assertTrue(seen, "the window opened under none of the limits")


if __name__ == "__main__":
    unittest.main(verbosity=2)
