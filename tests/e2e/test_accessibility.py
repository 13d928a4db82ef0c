# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Both windows as a screen reader meets them on a desktop with a session bus: a
private dbus-daemon with the AT-SPI bus launcher, read through python3-pyatspi."""

import json
import os
import subprocess
import tempfile
import unittest

from test_support import QUILLON, VISTREL, SessionTestCase, photo
from xsession import poll

PROBE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_probe.py")


class AccessibilityTest(SessionTestCase, unittest.TestCase):

    def setUp(self):
        # The launcher keeps its bus socket in the runtime folder: one of our own.
        runtime = tempfile.TemporaryDirectory()
        self.addCleanup(runtime.cleanup)
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"])
        address = poll(lambda: bus.stdout().strip(), 10, "the session bus").splitlines()[0]
        self.bus_env = {"DBUS_SESSION_BUS_ADDRESS": address, "XDG_RUNTIME_DIR": runtime.name}
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], self.bus_env)

    def probe(self, name, *press):
        done = subprocess.run(["/usr/bin/python3", "-B", PROBE, name, *press],
                              env=dict(self.x.env, **self.bus_env), capture_output=True,
                              text=True, timeout=20, check=True)
        return json.loads(done.stdout)

    def start_announced(self, path):
        """The program and its main window, once its window is on the accessibility bus."""
        app, wid = self.start_main([path], dict(self.bus_env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        name = os.path.basename(path)
        tree = poll(lambda: [node[1:] for node in self.probe(name)], 15, f"{name} on the bus")
        return app, wid, tree

    def test_vistrel_is_read_and_its_button_pressed(self):
        app, wid, tree = self.start_announced(VISTREL)
        self.assertIn(["frame", "Form1", ""], tree)
        self.assertIn(["push button", "Button1", ""], tree)
        self.probe("Vistrel", "--press", "Button1")
        self.wait_picture(wid, photo(), "photo after the press through AT-SPI")
        self.close_main(app, wid)

    def test_quillon_is_read_with_the_memo_text(self):
        app, wid, tree = self.start_announced(QUILLON)
        self.assertIn(["frame", "Form1", ""], tree)
        self.assertIn(["push button", "Button1", ""], tree)
        self.assertIn("Memo1", [text.rstrip("\n") for role, _, text in tree if role == "text"])
        self.close_main(app, wid)


if __name__ == "__main__":
    unittest.main(verbosity=2)
