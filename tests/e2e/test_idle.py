"""An idle program sleeps: once keyboard and mouse have been left alone for the
caret's pause, neither program makes a system call, whatever has the focus."""

import re
import signal
import subprocess
import time
import unittest

from test_support import QUILLON, VISTREL, SessionTestCase

CARET_PAUSE = 10  # seconds without input after which the caret stands still
# strace prints no table when no call was made; otherwise its last line is the total.
TOTAL = re.compile(r"^\s*[\d.]+\s+[\d.]+\s+\d+\s+(\d+)\s+(?:\d+\s+)?total$", re.M)


class SystemCalls:
    """Counts the system calls that processes, all their threads, make from now on."""

    def __init__(self, pids):
        self.tracers = {pid: subprocess.Popen(["strace", "-c", "-f", "-p", str(pid)],
                                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                              text=True) for pid in pids}

    def counts(self):
        """Stops counting: pid -> calls."""
        for tracer in self.tracers.values():
            tracer.send_signal(signal.SIGINT)
        summaries = {pid: tracer.communicate(timeout=10)[1] for pid, tracer in self.tracers.items()}
        for summary in summaries.values():
            if "attached" not in summary:
                raise unittest.SkipTest(f"strace cannot trace here: {summary.strip()}")
        totals = {pid: TOTAL.search(summary) for pid, summary in summaries.items()}
        return {pid: int(total.group(1)) if total else 0 for pid, total in totals.items()}


class IdleTest(SessionTestCase, unittest.TestCase):

    def test_after_the_caret_pause_no_program_makes_a_system_call(self):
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
