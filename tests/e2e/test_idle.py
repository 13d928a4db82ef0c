# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""An idle program sleeps: once keyboard and mouse have been left alone for the
caret's pause, neither program makes a system call, whatever has the focus."""

import time
import unittest

from syscalls import NotTraced, SystemCalls
from test_support import QUILLON, VISTREL, SessionTestCase

CARET_PAUSE = 10  # seconds without input after which the caret stands still


class IdleTest(SessionTestCase, unittest.TestCase):

    def test_after_the_caret_pause_no_program_makes_a_system_call(self):
        try:
            self.check_idle_programs_make_no_calls()
        except NotTraced as e:
            raise unittest.SkipTest(str(e))

    def check_idle_programs_make_no_calls(self):
        caretless = {"Vistrel": self.start_main([VISTREL])[0],
                     "Quillon, the button focused": self.start_main([QUILLON])[0]}
        memo, wid = self.start_main([QUILLON])
        # Started last, so its window stays the active one.
        self.x.key(wid, "Tab")
        typed = time.monotonic()
        # With no caret in the focus nothing blinks: they sleep from now on, pause or not.
        quiet = SystemCalls([app.pid for app in caretless.values()])
        # While the user works the caret blinks, and each blink is a wake-up.
        blinking = SystemCalls([memo.pid])
        time.sleep(2)
        self.assertGreater(blinking.counts()[memo.pid], 0)
        time.sleep(max(0.0, typed + CARET_PAUSE + 1 - time.monotonic()))
        still = SystemCalls([memo.pid])
        time.sleep(5)
        counts = quiet.counts()
        calls = {name: counts[app.pid] for name, app in caretless.items()}
        calls["Quillon, the text box focused, after the pause"] = still.counts()[memo.pid]
        self.assertEqual(calls, dict.fromkeys(calls, 0))
        self.assertTrue(memo.running() and all(app.running() for app in caretless.values()))


if __name__ == "__main__":
    unittest.main(verbosity=2)
