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


def system_calls(pids, seconds):
    """The system calls that each process, all its threads, makes in the next seconds."""
    tracers = {pid: subprocess.Popen(["strace", "-c", "-f", "-p", str(pid)], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, text=True) for pid in pids}
    time.sleep(seconds)
    counts = {}
    for pid, tracer in tracers.items():
        tracer.send_signal(signal.SIGINT)
        summary = tracer.communicate(timeout=10)[1]
        if "attached" not in summary:
            raise unittest.SkipTest(f"strace cannot trace here: {summary.strip()}")
        total = TOTAL.search(summary)
        counts[pid] = int(total.group(1)) if total else 0
    return counts


class IdleTest(SessionTestCase, unittest.TestCase):

    def test_after_the_caret_pause_no_program_makes_a_system_call(self):
        programs = {"Vistrel": self.start_main([VISTREL])[0],
                    "Quillon, the button focused": self.start_main([QUILLON])[0]}
        memo, wid = self.start_main([QUILLON])
        # Started last, so its window stays the active one.
        self.x.key(wid, "Tab")
        typed = time.monotonic()
        programs["Quillon, the text box focused"] = memo
        # While the user works the caret blinks, and each blink is a wake-up.
        self.assertGreater(system_calls([memo.pid], 2)[memo.pid], 0)
        time.sleep(max(0.0, typed + CARET_PAUSE + 1 - time.monotonic()))
        counts = system_calls([app.pid for app in programs.values()], 5)
        self.assertEqual({name: counts[app.pid] for name, app in programs.items()},
                         dict.fromkeys(programs, 0))
        self.assertTrue(all(app.running() for app in programs.values()))


if __name__ == "__main__":
    unittest.main(verbosity=2)
