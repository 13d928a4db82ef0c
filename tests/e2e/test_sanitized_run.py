# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Both programs as a user drives them: start, 200 presses of the button, close. On
the sanitizer build (tools/test --sanitize) any report, leaks included, ends the
program with an error code and shows on its stderr."""

import os
import unittest

from test_support import QUILLON, QUILLON_BUTTON, VISTREL, VISTREL_BUTTON, SessionTestCase

PRESSES = 200
REPORTS = ("Sanitizer", "runtime error:")


class SanitizedRunTest(SessionTestCase, unittest.TestCase):

    def test_start_presses_and_close_end_with_zero_and_no_report(self):
        for path, button in ((VISTREL, VISTREL_BUTTON), (QUILLON, QUILLON_BUTTON)):
            with self.subTest(program=os.path.basename(path)):
                app, wid = self.start_main([path])
                self.x.run(["xdotool", "mousemove", "--window", str(wid),
                            str(button.x + button.width // 2), str(button.y + button.height // 2),
                            "click", "--repeat", str(PRESSES), "--delay", "5", "1"], timeout=60)
                self.assertTrue(app.running(), app.stderr())
                self.close_main(app, wid)
                self.assertFalse([line for line in app.stderr().splitlines()
                                  if any(report in line for report in REPORTS)], app.stderr())


if __name__ == "__main__":
    unittest.main(verbosity=2)
