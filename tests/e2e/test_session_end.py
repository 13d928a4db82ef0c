# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""The ways a desktop session ends a program: the X server going away, SIGHUP and
SIGTERM all leave with exit code 0 and nothing on stderr, at any moment from the
start to the exit; SIGINT still interrupts, and a signal that the starter ignored
stays ignored. A loop too busy to answer SIGTERM is ended within the stated second
all the same, and a start without XDG_RUNTIME_DIR makes no folder and says nothing."""

import os
import random
import signal
import sys
import tempfile
import time
import unittest

from test_support import MAIN_CLASS, QUILLON, VISTREL, SessionTestCase, variant
from xsession import XSession, poll

PROGRAMS = (VISTREL, QUILLON)
# EndingSignals::AnswerTime, and room for a loaded machine to deliver the signals.
ANSWER_TIME = 1.0
SLACK = 1.5
# Starts killed at a random moment each, per program.
EARLY_STARTS = 12
# The latest moment chosen, after the handler is in place: well past the window's first paint.
EARLY_SPAN = 0.15
# Ends signalled at each moment, per program and signal.
LATE_ATTEMPTS = 3


def signal_set(pid, field):
    """The signals that /proc/PID/status lists under field (SigIgn, SigCgt)."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                mask = int(line.split()[1], 16)
                return {sig for sig in signal.Signals if mask >> (sig - 1) & 1}
    return set()


def has_socket(pid):
    """Whether the process has a socket open: the first is the toolkit's connection to the display."""
    try:
        return any(os.readlink(f"/proc/{pid}/fd/{fd}").startswith("socket:") for fd in os.listdir(f"/proc/{pid}/fd"))
    except (FileNotFoundError, ProcessLookupError):
        return False


def ignoring(sig, argv):
    """argv started with sig ignored, as a starter that means it to be does."""
    code = "import os, signal, sys; signal.signal(int(sys.argv[1]), signal.SIG_IGN); os.execv(sys.argv[2], sys.argv[2:])"
    return [sys.executable, "-c", code, str(int(sig)), *argv]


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


    def test_the_x_server_going_away_while_a_box_is_open_ends_with_the_programs_code(self):
        # A failed creation handler's box comes before the window; the last-chance box
        # belongs to a program that has failed.
        cases = [("Vistrel_NoBitmap", "Vistrel_nobitmap", 0), ("Vistrel_NoLayout", "アプリケーション エラー", 1)]
        for name, title, code in cases:
            with self.subTest(program=name), XSession() as x:
                app = x.start([variant(name)])
                x.wait_painted(x.wait_window(pid=app.pid, title=title, app=app))
                os.kill(x.server_pid, signal.SIGKILL)
                self.assertEqual(app.wait_exit(), code, app.stderr())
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

    def test_a_signal_the_starter_ignored_stays_ignored(self):
        cases = [("nohup", signal.SIGHUP, lambda argv: ["nohup", *argv]),
                 ("SIGTERM ignored", signal.SIGTERM, lambda argv: ignoring(signal.SIGTERM, argv))]
        for name, sig, start in cases:
            for path in PROGRAMS:
                with self.subTest(program=os.path.basename(path), starter=name):
                    app, wid = self.start_main(start([path]))
                    self.assertIn(sig, signal_set(app.pid, "SigIgn"))
                    os.kill(app.pid, sig)
                    self.x.wait_caught_up(wid)
                    self.assertTrue(app.running())
                    self.close_main(app, wid)
                    self.assertEqual(app.stderr(), "")

    def test_sigterm_is_handled_before_the_toolkit_starts_and_ends_any_moment_of_the_start_with_0(self):
        # Before the program's own code runs the dynamic loader is at work, where no
        # program can handle a signal; from the toolkit's first connection on, it must be.
        seed = random.randrange(1 << 32)
        print(f"seed {seed}")
        chosen = random.Random(seed)
        for path in PROGRAMS:
            for start in range(EARLY_STARTS):
                with self.subTest(program=os.path.basename(path), start=start):
                    app = self.start([path])
                    deadline = time.monotonic() + 5
                    while not has_socket(app.pid):
                        self.assertLess(time.monotonic(), deadline, "no connection to the display")
                    self.assertIn(signal.SIGTERM, signal_set(app.pid, "SigCgt"))
                    time.sleep(chosen.uniform(0, EARLY_SPAN))
                    os.kill(app.pid, signal.SIGTERM)
                    self.assertEqual(app.wait_exit(), 0, app.stderr())
                    self.assertEqual(app.stderr(), "")

    def test_a_signal_during_the_end_leaves_with_0(self):
        # The window gone, the program is in its clean-up; its connections closed, in its last steps.
        moments = {
            "window gone": lambda app, wid: wid not in self.x.windows(),
            "connections closed": lambda app, wid: not has_socket(app.pid),
        }
        landed = 0
        for sig in (signal.SIGTERM, signal.SIGHUP):
            for moment, reached in moments.items():
                for path in PROGRAMS:
                    for attempt in range(LATE_ATTEMPTS):
                        with self.subTest(program=os.path.basename(path), signal=sig.name, moment=moment):
                            app, wid = self.start_main([path])
                            self.x.close(wid)
                            while app.proc.poll() is None and not reached(app, wid):
                                pass
                            if app.proc.poll() is None:
                                os.kill(app.pid, sig)
                                landed += 1
                            self.assertEqual(app.wait_exit(), 0, app.stderr())
                            self.assertEqual(app.stderr(), "")
        print(f"{landed} signals sent before the exit")

    def test_sigterm_while_the_last_chance_box_is_open_gives_1_as_the_failed_start_does(self):
        app = self.start([variant("Vistrel_NoLayout")])
        self.x.wait_window(pid=app.pid, title="アプリケーション エラー", app=app)
        os.kill(app.pid, signal.SIGTERM)
        self.assertEqual(app.wait_exit(ANSWER_TIME + SLACK), 1, app.stderr())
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
