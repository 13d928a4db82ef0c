# SPDX-FileCopyrightText: 2026 The Vistrel developers
# SPDX-License-Identifier: MIT
"""Builds the Debian package twice, from two clones of the last commit in two folders
of different names and depths, one after the other, and checks that the two .deb
files are the same bytes. Only what the package needs is built (the package preset).
Usage: check_reproducible.py SOURCE_DIR"""

import glob
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time


def run(argv, **kwargs):
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL, **kwargs)


def build_package(source, commit, clone, env):
    """The .deb built from a fresh clone of source at clone, at commit."""
    run(["git", "clone", "--quiet", "--no-hardlinks", "--no-checkout", source, clone])
    run(["git", "-C", clone, "checkout", "--quiet", commit])
    jobs = os.environ.get("JOBS", str(os.cpu_count()))
    run(["cmake", "--preset", "package", "--log-level=WARNING"], cwd=clone, env=env)
    run(["cmake", "--build", "--preset", "package", "-j", jobs], cwd=clone, env=env)
    out = os.path.join(clone, "out")
    run(["cpack", "-G", "DEB", "--config", os.path.join(clone, "build-deb", "CPackConfig.cmake"),
         "-B", out], env=env)
    debs = glob.glob(os.path.join(out, "*.deb"))
    if len(debs) != 1:
        sys.exit(f"expected one package in {out}, found {debs}")
    return debs[0]


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    source = os.path.abspath(sys.argv[1])
    commit = subprocess.run(["git", "-C", source, "rev-parse", "HEAD"], check=True,
                            capture_output=True, text=True).stdout.strip()
    # The build must find its time stamp itself.
    env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
    scratch = tempfile.mkdtemp(prefix="reproducible-")
    try:
        first = build_package(source, commit, os.path.join(scratch, "a", "vistrel"), env)
        # A later second, so that nothing taken from the clock can agree by chance.
        time.sleep(1)
        second = build_package(source, commit, os.path.join(scratch, "second-place", "deeper", "src"),
                               env)
        if digest(first) != digest(second):
            listing = [subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True).stdout
                       for deb in (first, second)]
            differing = subprocess.run(["cmp", "-l", first, second], capture_output=True,
                                       text=True).stdout.splitlines()
            print(f"not reproducible: commit {commit} gave two different packages; "
                  f"{len(differing)} bytes differ", file=sys.stderr)
            pairs = [(a, b) for a, b in zip(*(text.splitlines() for text in listing)) if a != b]
            for a, b in pairs[:10]:
                print(f"  {a}\n  {b}", file=sys.stderr)
            sys.exit(1)
        print(f"reproducible: {os.path.basename(first)} of commit {commit}, sha256 "
              f"{digest(first)}, the same from both clones")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
