# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""The ways a desktop session ends a program: the X server going away, SIGHUP and
SIGTERM all leave with exit code 0 and nothing on stderr; SIGINT still interrupts.
A loop too busy to answer SIGTERM is ended within the stated second all the same,
and a start without XDG_RUNTIME_DIR makes no folder and says nothing."""

import os
import signal
import tempfile
import time
import unittest

from test_support import MAIN_CLASS, QUILLON, VISTREL, SessionTestCase
from xsession import XSession, poll

PROGRAMS = (VISTREL, QUILLON)
# SessionEnd::AnswerTime, and room for a loaded machine to deliver the signals.
ANSWER_TIME = 1.0
SLACK = 1.5


def cpu_seconds(pid):
    """User and system time the process has used so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class ServerGoneTest(unittest.TestCase):

    def test_the_x_server_going_away_ends_each_program_with_0_and_nothing_said(self):
        for wm in (True, False):
            for path in PROGRAMS:
                with self.subTest(program=os.path.basename(path), wm=wm), XSession(wm=wm) as x:
                    app = x.start([path])
                    x.wait_painted(x.wait_window(pid=app.pid, wm_class=MAIN_CLASS, app=app))
                    os.kill(x.server_pid, signal.SIGKILL)
                    self.assertEqual(app.wait_exit(), 0, app.stderr())
                    self.assertEqual(app.stderr(), "")


class SignalTest(SessionTestCase, unittest.TestCase):

    def test_sighup_and_sigterm_end_with_0_and_sigint_interrupts(self):
        cases = [(signal.SIGHUP, 0), (signal.SIGTERM, 0), (signal.SIGINT, -signal.SIGINT)]
        for sig, code in cases:
            for path in PROGRAMS:
                with self.subTest(program=os.path.basename(path), signal=sig.name):
                    app, wid = self.start_main([path])
                    os.kill(app.pid, sig)
                    self.assertEqual(app.wait_exit(), code, app.stderr())
                    self.assertEqual(app.stderr(), "")

    def test_a_memo_busy_with_a_large_paste_ends_on_sigterm_within_the_stated_time(self):
        with tempfile.NamedTemporaryFile("w", suffix=".txt") as text:
            line = "x" * 99 + "\n"
            text.write(line * (50 * 1024 * 1024 // len(line)))
            text.flush()
            server = self.start(["xclip", "-quiet", "-selection", "clipboard", "-i", text.name])
            poll(lambda: "UTF8_STRING" in self.x.run(
                ["xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"], check=False),
                10, "xclip to own the clipboard")
            app, wid = self.start_main([QUILLON])
            self.x.key(wid, "Tab", "ctrl+v")
            # Busy once it has spent a while on the paste without getting anywhere.
            before = cpu_seconds(app.pid)
            poll(lambda: cpu_seconds(app.pid) - before > 0.5, 20, "Quillon to be busy pasting")
            started = time.monotonic()
            os.kill(app.pid, signal.SIGTERM)
            self.assertEqual(app.wait_exit(ANSWER_TIME + SLACK), 0, app.stderr())
            print(f"SIGTERM to exit while busy: {time.monotonic() - started:.2f} s")
            self.assertEqual(app.stderr(), "")
            server.stop()


class RuntimeFolderTest(SessionTestCase, unittest.TestCase):

    def test_without_xdg_runtime_dir_no_folder_is_made_and_nothing_said(self):
        for path in PROGRAMS:
            with self.subTest(program=os.path.basename(path)), \
                    tempfile.TemporaryDirectory() as temporary, tempfile.TemporaryDirectory() as home:
                app, wid = self.start_main([path], env={"XDG_RUNTIME_DIR": None, "TMPDIR": temporary,
                                                        "HOME": home})
                self.close_main(app, wid)
                self.assertEqual(app.stderr(), "")
                self.assertEqual(os.listdir(temporary), [])
                self.assertEqual(os.listdir(home), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
