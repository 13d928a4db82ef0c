# SPDX-FileCopyrightText: 2026 The Vistrel developers
# SPDX-License-Identifier: MIT
"""Builds the Debian packages twice with dpkg-buildpackage, from two clones of the last
commit in two folders of different names and depths, as root and as nobody, under umask
0022 and 0002, in two time zones and locales with two job counts, and checks that each
.deb comes out the same bytes; then lets reprotest vary everything else it can here
(time, file order, host name, kernel, number of CPUs ...) against a third clone.
Usage: check_reproducible.py SOURCE_DIR"""

import glob
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

# The two builds differ in all of these.
BUILDS = (
    {"folder": os.path.join("a", "vistrel"), "user": None, "umask": 0o022, "TZ": "UTC",
     "LC_ALL": "C.UTF-8", "jobs": 4},
    {"folder": os.path.join("second-place", "deeper", "src"), "user": "nobody:nogroup", "umask": 0o002,
     "TZ": "Asia/Tokyo", "LC_ALL": "C", "jobs": 2},
)
# reprotest's own user variation runs "sudo -h localhost", which Debian 12's sudo refuses:
# the second build above is another user's instead.
REPROTEST = ["reprotest", "--vary=+all,-user_group", "--min-cpus=2"]


def run(argv, **kwargs):
    """Runs a tool; its output goes to stderr only when it fails."""
    done = subprocess.run(argv, capture_output=True, text=True, **kwargs)
    if done.returncode != 0:
        sys.exit(f"{' '.join(argv)} exited with {done.returncode}:\n{done.stdout[-4000:]}{done.stderr[-4000:]}")


def clone(source, commit, folder):
    run(["git", "clone", "--quiet", "--no-hardlinks", "--no-checkout", source, folder])
    run(["git", "-C", folder, "checkout", "--quiet", commit])


def build_packages(source, commit, clone_dir, build):
    """The .deb files built from a fresh clone at clone_dir, by name."""
    env = {k: v for k, v in os.environ.items() if k not in ("SOURCE_DATE_EPOCH", "LANG", "LANGUAGE")}
    env.update(TZ=build["TZ"], LC_ALL=build["LC_ALL"], DEB_BUILD_OPTIONS=f"parallel={build['jobs']}")
    command = ["dpkg-buildpackage", "-us", "-uc", "-b"]
    previous = os.umask(build["umask"])
    try:
        clone(source, commit, clone_dir)
        if build["user"]:
            # The user owns the folder that the packages are written to, beside the clone.
            user, group = build["user"].split(":")
            run(["chown", "-R", build["user"], os.path.dirname(clone_dir)])
            env["HOME"] = "/nonexistent"
            command = ["setpriv", f"--reuid={user}", f"--regid={group}", "--clear-groups", "--"] + command
        run(command, cwd=clone_dir, env=env)
    finally:
        os.umask(previous)
    debs = glob.glob(os.path.join(os.path.dirname(clone_dir), "*.deb"))
    return {os.path.basename(deb): deb for deb in debs}


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def differences(first, second):
    """Lines that tell how two packages of the same name differ."""
    listing = [subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True).stdout
               for deb in (first, second)]
    pairs = [(a, b) for a, b in zip(*(text.splitlines() for text in listing)) if a != b]
    return [f"  {a}\n  {b}" for a, b in pairs[:10]]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    source = os.path.abspath(sys.argv[1])
    commit = subprocess.run(["git", "-C", source, "rev-parse", "HEAD"], check=True,
                            capture_output=True, text=True).stdout.strip()
    scratch = tempfile.mkdtemp(prefix="reproducible-")
    # Open to the second build's user.
    os.chmod(scratch, 0o755)
    try:
        built = [build_packages(source, commit, os.path.join(scratch, b["folder"]), b) for b in BUILDS]
        if sorted(built[0]) != sorted(built[1]) or len(built[0]) != 2:
            sys.exit(f"the two builds made different packages: {sorted(built[0])}, {sorted(built[1])}")
        failed = False
        for name in sorted(built[0]):
            first, second = built[0][name], built[1][name]
            if digest(first) == digest(second):
                print(f"reproducible across folder, user, umask, time zone, locale and jobs: {name}, "
                      f"sha256 {digest(first)}")
                continue
            failed = True
            print(f"not reproducible: commit {commit} gave two different {name}", file=sys.stderr)
            for line in differences(first, second):
                print(line, file=sys.stderr)
        if failed:
            sys.exit(1)
        # reprotest builds in folders of its own, beside the tree it is given.
        tree = os.path.join(scratch, "reprotest", "vistrel")
        clone(source, commit, tree)
        done = subprocess.run(REPROTEST + [".", "--", "null"], cwd=tree, capture_output=True, text=True)
        verdict = [line for line in done.stdout.splitlines() if "Reproduction" in line or "sha256" in line
                   or line.endswith(".deb")]
        if done.returncode != 0:
            print(done.stdout[-4000:] + done.stderr[-4000:], file=sys.stderr)
            sys.exit(f"reprotest {' '.join(REPROTEST[1:])}: not reproducible (exit code {done.returncode})")
        print(f"reprotest {' '.join(REPROTEST[1:])}: " + "; ".join(verdict))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
