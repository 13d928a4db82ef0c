# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Counts the system calls that running processes make, through strace -c."""

import re
import signal
import subprocess

# strace prints no table when no call was made; otherwise its last line is the total.
TOTAL = re.compile(r"^\s*[\d.]+\s+[\d.]+\s+\d+\s+(\d+)\s+(?:\d+\s+)?total$", re.M)


class NotTraced(RuntimeError):
    """strace could not attach to a process (no ptrace permission here)."""


class SystemCalls:
    """Counts the system calls that processes, all their threads, make from now on."""

    def __init__(self, pids):
        self.tracers = {pid: subprocess.Popen(["strace", "-c", "-f", "-p", str(pid)],
                                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                              text=True) for pid in pids}
        self.summaries = {}

    def counts(self):
        """Stops counting: pid -> calls; strace's own tables stay in summaries."""
        for tracer in self.tracers.values():
            tracer.send_signal(signal.SIGINT)
        self.summaries = {pid: tracer.communicate(timeout=10)[1] for pid, tracer in self.tracers.items()}
        for summary in self.summaries.values():
            if "attached" not in summary:
                raise NotTraced(f"strace cannot trace here: {summary.strip()}")
        totals = {pid: TOTAL.search(summary) for pid, summary in self.summaries.items()}
        return {pid: int(total.group(1)) if total else 0 for pid, total in totals.items()}
