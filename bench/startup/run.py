#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Start-up of Vistrel against the same window as a plain Qt program, and Vistrel's system calls while idle.

    bench/startup/run.py [--build DIR] [--runs N]    time each to its first paint
    bench/startup/run.py --instructions              count each one's instructions to it
    bench/startup/run.py --idle [--seconds S]        strace an idle Vistrel

The programs start in turn, in alternating order, in one Xvfb session with
icewm. startup_timer kills each at its first paint, so wall time, CPU time and
peak RSS all cover start-up to that paint. The goals compare medians as
Vistrel / picture_window, the same window (a captioned button and the same
bitmap stretched to 138 x 110) written as a plain Qt Widgets program. The
ratios against minimal_window (an empty window) and text_window (one button)
show how much of it is the toolkit's own start-up and its font set-up.

Times swing by several per cent on a busy machine; the instruction counts
(valgrind's callgrind, from the start up to a dump taken once the window is
painted) do not, and the output files show where they go (callgrind_annotate).
"""

import argparse
import glob
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from syscalls import SystemCalls  # noqa: E402
from xsession import XSession  # noqa: E402

PROGRAMS = ("minimal_window", "text_window", "picture_window", "Vistrel")
YARDSTICKS = PROGRAMS[:-1]
BASELINE = "picture_window"
# Wall time to the map and to the first paint, CPU time and peak RSS, all up to that paint.
FIELDS = ("map_ms", "paint_ms", "cpu_ms", "rss_kib")
# (figure, goal for Vistrel / picture_window)
GOALS = (("paint_ms", 0.90), ("cpu_ms", 0.90), ("rss_kib", 1.00))


def time_once(x, bin_dir, program):
    done = subprocess.run([os.path.join(bin_dir, "startup_timer"), os.path.join(bin_dir, program)],
                          env=x.env, capture_output=True, text=True, timeout=60, check=False)
    if done.returncode != 0:
        raise RuntimeError(f"startup_timer {program} failed ({done.returncode}):\n{done.stderr}")
    values = [float(v) for v in done.stdout.split()]
    return dict(zip(FIELDS, values, strict=True))


def startup(bin_dir, runs, warmup):
    samples = {p: [] for p in PROGRAMS}
    # Other work on the machine stretches wall times: say how busy it was.
    print(f"load average {os.getloadavg()[0]:.1f} at the start")
    print(f"{'run':>5} {'program':<15}" + "".join(f"{f:>10}" for f in FIELDS))
    with XSession() as x:
        for run in range(-warmup, runs):
            # Alternate the order, so that neither program always follows the other.
            for program in PROGRAMS if run % 2 == 0 else reversed(PROGRAMS):
                figures = time_once(x, bin_dir, program)
                label = "warm" if run < 0 else str(run + 1)
                print(f"{label:>5} {program:<15}" + "".join(f"{figures[f]:>10.1f}" for f in FIELDS))
                if run >= 0:
                    samples[program].append(figures)
    print(f"load average {os.getloadavg()[0]:.1f} at the end")
    medians = {p: {f: statistics.median(s[f] for s in samples[p]) for f in FIELDS} for p in PROGRAMS}
    print(f"\nmedians of {runs} runs")
    for program in PROGRAMS:
        print(f"{'':>5} {program:<15}" + "".join(f"{medians[program][f]:>10.1f}" for f in FIELDS))
    print(f"\n{'Vistrel /':<18}" + "".join(f"{p:>16}" for p in YARDSTICKS))
    all_met = True
    for figure, goal in GOALS:
        ratios = {p: medians["Vistrel"][figure] / medians[p][figure] for p in YARDSTICKS}
        met = ratios[BASELINE] <= goal
        all_met &= met
        print(f"{figure:<18}" + "".join(f"{ratios[p]:>16.3f}" for p in YARDSTICKS) +
              f"   goal <= {goal:.2f} against {BASELINE}: {'met' if met else 'NOT met'}")
    print(f"all goals {'met' if all_met else 'NOT met'}")


def instructions_once(x, bin_dir, program, out_dir):
    out = os.path.join(out_dir, f"{program}.callgrind")
    app = x.start(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", os.path.join(bin_dir, program)])
    try:
        wid = x.wait_window(pid=app.pid, title="Form1", timeout=60, app=app)
        x.wait_painted(wid, timeout=60)
        # A dump now, while the window sits idle: the count up to its first paint.
        subprocess.run(["callgrind_control", "--dump", str(app.pid)], env=x.env, capture_output=True,
                       timeout=60, check=True)
    finally:
        app.proc.kill()
        app.proc.wait()
    dumps = glob.glob(out + ".*")
    if len(dumps) != 1:
        raise RuntimeError(f"expected one callgrind dump of {program}, found {dumps}")
    with open(dumps[0], encoding="utf-8") as f:
        total = next(int(line.split()[1]) for line in f if line.startswith("summary:"))
    return total, dumps[0]


def instructions(bin_dir):
    programs = ("picture_window", "Vistrel")
    counts = {}
    out_dir = tempfile.mkdtemp(prefix="startup-callgrind.")
    with XSession() as x:
        for program in programs:
            counts[program], dump = instructions_once(x, bin_dir, program, out_dir)
            print(f"{program:<15}{counts[program]:>15,} instructions to the first paint   {dump}")
    ratio = counts["Vistrel"] / counts[BASELINE]
    print(f"Vistrel / {BASELINE}: {ratio:.3f}")


def idle(bin_dir, seconds):
    with XSession() as x:
        app = x.start([os.path.join(bin_dir, "Vistrel")])
        wid = x.wait_window(pid=app.pid, wm_class="TForm1", app=app)
        x.wait_painted(wid)
        counter = SystemCalls([app.pid])
        time.sleep(seconds)
        calls = counter.counts()[app.pid]
        app.stop()
    print(f"strace -c -f -p {app.pid} over {seconds} s of an idle Vistrel:")
    print(counter.summaries[app.pid].rstrip())
    print(f"\nidle system calls: {calls}  goal: none: {'met' if calls == 0 else 'NOT met'}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"),
                        help="build folder holding bin/ (default: build/ in the source tree)")
    parser.add_argument("--runs", type=int, default=15, help="timed runs of each program")
    parser.add_argument("--warmup", type=int, default=1, help="untimed runs of each first")
    parser.add_argument("--instructions", action="store_true",
                        help="count instructions to the first paint under callgrind instead")
    parser.add_argument("--idle", action="store_true", help="count Vistrel's idle system calls instead")
    parser.add_argument("--seconds", type=float, default=5, help="how long --idle traces")
    args = parser.parse_args()
    bin_dir = os.path.join(args.build, "bin")
    if args.idle:
        idle(bin_dir, args.seconds)
    elif args.instructions:
        instructions(bin_dir)
    else:
        startup(bin_dir, args.runs, args.warmup)


if __name__ == "__main__":
    main()
