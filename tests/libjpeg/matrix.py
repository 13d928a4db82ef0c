# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""The libjpeg matrix: builds each release of ARCHIVE_DIR into a cached prefix (see
releases.py), builds the JPEG decoder, its tests and Vistrel against each and against
the system's libjpeg, runs the
tests and the end-to-end runs of Vistrel, and compares where each stream of a
generated corpus ends (stage and message number) with release 6b's answers. Prints
a table per release; fails when a test fails or a stream ends otherwise than 6b's
does for no reason known_differences.py knows.
Usage: matrix.py ARCHIVE_DIR"""

import collections
import concurrent.futures
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import corpus  # noqa: E402
import known_differences  # noqa: E402
import releases  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
# What each release's build needs: the graphics tests, the outcome printer and
# Vistrel with the variants its end-to-end runs start.
TESTS = ["graphics_test", "scan_check_fence_test", "picture_window_test"]
TARGETS = TESTS + ["jpeg_outcomes", "Vistrel", "Vistrel_NoLayout", "Vistrel_NoBitmap", "Vistrel_NoPhoto",
                   "Vistrel_NoHuffmanTables", "Vistrel_NoPictureControl"]
E2E_MODULES = ["test_vistrel", "test_variants"]


def run(command, log, **kwargs):
    """Runs command with its output in log; True when it succeeded."""
    with open(log, "a", encoding="utf-8") as out:
        out.write("$ " + " ".join(command) + "\n")
        out.flush()
        return subprocess.run(command, stdout=out, stderr=subprocess.STDOUT, **kwargs).returncode == 0


def outcomes(command, paths, env=None):
    """path -> (stage, code), as the outcome printers write them."""
    result = subprocess.run(command, input="\n".join(paths) + "\n", capture_output=True, text=True,
                            check=True, env=env)
    lines = [line.rsplit(" ", 2) for line in result.stdout.splitlines()]
    return {path: (stage, code) for path, stage, code in lines}


class Result:
    def __init__(self, release):
        self.release = release
        self.steps = []          # (what, ok)
        self.differences = []    # (stream, 6b outcome, our outcome, known reason or None)
        self.agreeing = 0
        self.seconds = 0.0

    @property
    def ok(self):
        return all(ok for _, ok in self.steps)


def check_release(release, prefix, build_root, paths, reference, reasons, jobs):
    """prefix: the release's, or None for the system's libjpeg."""
    started = time.monotonic()
    result = Result(release)
    build = os.path.join(build_root, release.name)
    log = os.path.join(build_root, f"{release.name}.log")
    open(log, "w").close()
    configure = ["cmake", "-S", ROOT, "-B", build, "--log-level=WARNING", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                 "-DBUILD_TESTING=ON", "-DVISTREL_BENCHMARKS=OFF"]
    if prefix:
        configure.append(f"-DCMAKE_PREFIX_PATH={prefix}")
    if os.environ.get("CI") == "true":
        configure.append("-DCMAKE_COMPILE_WARNING_AS_ERROR=ON")
    built = run(configure, log) and run(["cmake", "--build", build, "-j", str(jobs), "--target", *TARGETS], log)
    result.steps.append(("build", built))
    if not built:
        result.seconds = time.monotonic() - started
        return result
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    outcome_tool = os.path.join(build, "bin", "jpeg_outcomes")
    if prefix:
        env["PATH"] = os.path.join(prefix, "bin") + os.pathsep + os.environ["PATH"]
        # The programs must load this release's library, not the system's of the same name.
        loaded = subprocess.run(["ldd", outcome_tool], capture_output=True, text=True).stdout
        result.steps.append(("loads its libjpeg", os.path.join(prefix, "lib", "libjpeg.so") in loaded))
    for test in TESTS:
        result.steps.append((test, run([os.path.join(build, "bin", test)], log, env=env)))
    ours = outcomes([outcome_tool], paths, env)
    for path in paths:
        if ours[path] == reference[path]:
            result.agreeing += 1
        else:
            result.differences.append((os.path.basename(path), reference[path], ours[path], reasons[path]))
    result.steps.append(("6b's answers", all(reason for *_, reason in result.differences)))
    # The programs under Xvfb, with this release's own djpeg for the expected photograph.
    e2e_env = dict(env, VISTREL=os.path.join(build, "bin", "Vistrel"),
                   VARIANTS=os.path.join(build, "tests", "e2e", "variants"))
    del e2e_env["QT_QPA_PLATFORM"]
    result.steps.append(("end to end", run([sys.executable, "-B", "-m", "unittest", *E2E_MODULES], log,
                                           env=e2e_env, cwd=os.path.join(ROOT, "tests", "e2e"))))
    result.seconds = time.monotonic() - started
    return result


def outcome_text(outcome):
    stage, code = outcome
    return stage if stage == "ok" else f"{stage} #{code}"


def report(result, total):
    print(f"\nlibjpeg {result.release.name}: {result.seconds:.0f} s; "
          + ", ".join(f"{what} {'passed' if ok else 'FAILED'}" for what, ok in result.steps))
    if not any(what == "6b's answers" for what, _ in result.steps):
        return
    print(f"  {result.agreeing} of {total} streams end as with release 6b")
    kinds = collections.Counter()
    examples = {}
    for stream, reference, ours, reason in result.differences:
        kind = (reason or "NOT KNOWN", outcome_text(reference), outcome_text(ours))
        kinds[kind] += 1
        examples.setdefault(kind, stream)
    for (reason, reference, ours), count in sorted(kinds.items()):
        print(f"  {count:5} 6b: {reference:10} here: {ours:10} {reason} (e.g. {examples[(reason, reference, ours)]})")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    archive_dir = os.path.abspath(sys.argv[1])
    wanted = sorted({r.archive for r in releases.TURBO + [releases.RELEASE_6B]})
    if not os.path.isdir(archive_dir):
        sys.exit(f"libjpeg matrix: no folder {sys.argv[1]} (it should hold {', '.join(wanted)})")
    missing = [a for a in wanted if not os.path.exists(os.path.join(archive_dir, a))]
    if missing:
        sys.exit(f"libjpeg matrix: {sys.argv[1]} lacks {', '.join(missing)}")
    jobs = int(os.environ.get("JOBS") or os.cpu_count())
    build_root = os.path.join(os.environ.get("BUILD_DIR", os.path.join(ROOT, "build")), "libjpeg")
    os.makedirs(build_root, exist_ok=True)
    started = time.monotonic()

    everything = releases.TURBO + [releases.RELEASE_6B]
    with concurrent.futures.ThreadPoolExecutor(len(everything)) as pool:
        prefixes = dict(zip(everything, pool.map(
            lambda r: releases.prefix(r, archive_dir, max(1, jobs // len(everything))), everything)))
    print(f"libjpeg matrix: {len(everything)} prefixes in {releases.cache_dir()} "
          f"({time.monotonic() - started:.0f} s)")

    release_6b = prefixes[releases.RELEASE_6B]
    reference_tool = os.path.join(build_root, "release6b_outcomes")
    subprocess.run(["cc", "-O2", "-I", release_6b, os.path.join(HERE, "release6b_outcomes.c"),
                    os.path.join(release_6b, "libjpeg.a"), "-o", reference_tool], check=True)
    newest = prefixes[releases.TURBO[-1]]
    paths = corpus.write(os.path.join(build_root, "corpus"), os.path.join(release_6b, "cjpeg"),
                         os.path.join(newest, "bin", "cjpeg"), os.path.join(ROOT, "vistrel", "resources",
                                                                             "MyImage_2.jpg"))
    reference = outcomes([reference_tool], paths)
    print(f"libjpeg matrix: {len(paths)} streams; release 6b: "
          + ", ".join(f"{n} {stage}" for stage, n in sorted(collections.Counter(
              s for s, _ in reference.values()).items())))

    reasons = {}
    for path in paths:
        with open(path, "rb") as f:
            reasons[path] = known_differences.reason(f.read())
    at_once = max(1, min(len(releases.TURBO) + 1, jobs // 4))
    prefixes[releases.SYSTEM] = None
    checked = [releases.SYSTEM] + releases.TURBO
    with concurrent.futures.ThreadPoolExecutor(at_once) as pool:
        results = list(pool.map(lambda r: check_release(r, prefixes[r], build_root, paths, reference, reasons,
                                                        max(1, jobs // at_once)), checked))
    for result in results:
        report(result, len(paths))
    failed = [r.release.name for r in results if not r.ok]
    print(f"\nlibjpeg matrix: {time.monotonic() - started:.0f} s; "
          + (f"FAILED on {', '.join(failed)} (logs in {build_root})" if failed else "passed on every release"))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
