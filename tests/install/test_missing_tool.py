# SPDX-FileCopyrightText: 2026 The Vistrel developers
# SPDX-License-Identifier: MIT
"""With Xvfb gone from PATH, an end-to-end test reports itself skipped, naming it, and
the ctest run of tools/test fails on that skip."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import staging  # noqa: E402

HIDDEN = "Xvfb"


def path_without(hidden, folder):
    """A PATH of one folder holding links to every program on PATH but hidden."""
    for part in os.environ.get("PATH", "").split(os.pathsep):
        if not os.path.isdir(part):
            continue
        for name in os.listdir(part):
            link = os.path.join(folder, name)
            if name != hidden and not os.path.lexists(link):
                os.symlink(os.path.join(part, name), link)
    return folder


class MissingToolTest(staging.InstallTestCase):

    def test_a_missing_tool_skips_the_test_and_fails_the_strict_run(self):
        with tempfile.TemporaryDirectory() as folder:
            env = dict(os.environ, PATH=path_without(HIDDEN, folder))
            done = subprocess.run(
                [os.path.join(self.source_dir, "tools", "ctest-strict"), "--test-dir",
                 self.build_dir, "-V", "--no-tests=error", "-R", "^e2e_selftest_xsession$"],
                env=env, capture_output=True, text=True, check=False)
        output = done.stdout + done.stderr
        self.assertNotEqual(done.returncode, 0, output)
        self.assertRegex(output, r"e2e_selftest_xsession \.+\*+Skipped")
        self.assertIn(f"not installed: {HIDDEN}", output)
        self.assertIn("skipped tests fail the run", output)


if __name__ == "__main__":
    staging.main()
