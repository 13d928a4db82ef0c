# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""A stored layout that cannot make a working window ends the start in the
last-chance box and exit code 1, before any window shows."""

import unittest

from test_support import MAIN_CLASS, SessionTestCase, variant
from test_variants import has_stop_icon


class LayoutErrorTest(SessionTestCase, unittest.TestCase):

    def test_layout_without_the_picture_control_shows_the_application_error_and_exits_with_1(self):
        # Its text, naming Image1, is checked on the same window offscreen.
        app = self.start([variant("Vistrel_NoPictureControl")])
        box = self.x.wait_window(pid=app.pid, app=app)
        self.assertEqual(self.x.title(box), "アプリケーション エラー")
        self.assertTrue(has_stop_icon(self.x.wait_painted(box)))
        self.assertEqual(self.x.find_windows(pid=app.pid, wm_class=MAIN_CLASS), [])
        self.x.press_ok(box)
        self.assertEqual(app.wait_exit(), 1, app.stderr())
        self.assertEqual(self.x.find_windows(pid=app.pid), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
