# SPDX-FileCopyrightText: 2026 The Vistrel developers
# SPDX-License-Identifier: MIT
"""With Xvfb gone from PATH, an end-to-end test reports itself skipped, naming it, and
the ctest run of tools/test fails on that skip; so does a test that skips itself."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import staging  # noqa: E402

HIDDEN = "Xvfb"

# Test modules as the end-to-end tests are written, and what ctest makes of each
# when it runs them as tests/e2e/CMakeLists.txt does.
MODULES = {
    "passing": ("def test_it(self):\n        pass", "Passed"),
    "skipping": ("def test_it(self):\n        self.skipTest('no tracer here')", "Skipped"),
    "failing_and_skipping": ("def test_a(self):\n        self.fail()\n\n"
                             "    def test_b(self):\n        raise unittest.SkipTest('no tracer here')", "Failed"),
}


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

    def test_a_test_that_skips_itself_is_skipped_and_fails_the_strict_run(self):
        needs = os.path.join(self.source_dir, "tests", "e2e", "needs.py")
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "CTestTestfile.cmake"), "w") as tests:
                for module, (body, _) in MODULES.items():
                    with open(os.path.join(folder, f"{module}.py"), "w") as f:
                        f.write(f"import unittest\n\n\nclass T(unittest.TestCase):\n    {body}\n")
                    tests.write(f'add_test({module} "{sys.executable}" "{needs}" -- -m unittest -v {module})\n'
                                f'set_tests_properties({module} PROPERTIES SKIP_RETURN_CODE 77 '
                                f'WORKING_DIRECTORY "{folder}")\n')
            done = subprocess.run([os.path.join(self.source_dir, "tools", "ctest-strict"), "--test-dir", folder],
                                  capture_output=True, text=True, check=False)
        output = done.stdout + done.stderr
        self.assertNotEqual(done.returncode, 0, output)
        for module, (_, status) in MODULES.items():
            self.assertRegex(output, rf"\b{module} \.+\**\s*{status}", output)
        self.assertIn("skipped tests fail the run", output)


if __name__ == "__main__":
    staging.main()
