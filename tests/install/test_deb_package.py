# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Builds the Debian package with CPack and checks its contents, its control
fields, that apt can install it on a machine with nothing installed, and that
the packaged programs start."""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import staging  # noqa: E402
from launch import assert_programs_start  # noqa: E402

# Packages that must appear among the alternatives of some Depends entry.
REQUIRED_DEPENDS = ("libqt6widgets6", "libqt6gui6", "libqt6core6", "libjpeg62-turbo",
                    "libxcb1", "fonts-ipafont-gothic")


def depends_alternatives(field):
    """Depends "a (>= 1) | b, c" as [{"a", "b"}, {"c"}]."""
    return [{re.sub(r"\s*\(.*\)", "", alt).strip() for alt in entry.split("|")}
            for entry in field.split(",")]


class DebPackageTest(staging.InstallTestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.deb = staging.build_deb(cls.build_dir, os.path.join(cls.scratch, "cpack"))
        control = staging.run(["dpkg-deb", "-I", cls.deb, "control"])
        cls.control = dict(re.findall(r"(?m)^([\w-]+): (.*)$", control))

    def test_contents_are_the_install_tree_below_usr(self):
        listing = staging.run(["dpkg-deb", "-c", self.deb]).splitlines()
        files = {line.split()[-1] for line in listing if line.startswith("-")}
        self.assertEqual(files, {f"./usr/{f}" for f in staging.expected_files()})
        owners = {line.split()[1] for line in listing}
        self.assertEqual(owners, {"root/root"})
        modes = {line.split()[-1]: line.split()[0] for line in listing}
        for program in staging.PROGRAMS:
            self.assertEqual(modes[f"./usr/bin/{program}"], "-rwxr-xr-x")

    def test_control_names_the_package_and_its_libraries_and_fonts(self):
        self.assertEqual(self.control["Package"], "vistrel")
        arch = staging.run(["dpkg", "--print-architecture"]).strip()
        self.assertEqual(self.control["Architecture"], arch)
        depends = depends_alternatives(self.control["Depends"])
        missing = [p for p in REQUIRED_DEPENDS if not any(p in alts for alts in depends)]
        self.assertEqual(missing, [], self.control["Depends"])
        self.assertIn("qt6-wayland", self.control["Recommends"])

    def test_lintian_finds_no_error_warning_or_missing_hardening(self):
        # Lintian exits with 1 for its own choice of tags and 2 when it cannot run;
        # the tags printed are what counts here.
        done = subprocess.run(["lintian", "--pedantic", "-I", "--no-tag-display-limit", self.deb],
                              capture_output=True, text=True, check=False)
        tags = [line for line in done.stdout.splitlines() if re.match(r"^[A-Z]: ", line)]
        self.assertIn(done.returncode, (0, 1), done.stderr)
        bad = [t for t in tags if t[0] in "EW" or re.search(r"\bhardening-no-", t)]
        self.assertEqual(bad, [], done.stdout)

    def test_apt_installs_it_on_an_empty_machine(self):
        # An empty dpkg status makes apt resolve every dependency from the archive indexes;
        # no cache is written, so the machine's own apt state stays as it was.
        empty = ["-o", "Dir::State::status=/dev/null", "-o", "Dir::Cache::pkgcache=",
                 "-o", "Dir::Cache::srcpkgcache="]
        policy = subprocess.run(["apt-cache", *empty, "policy", "libc6"], capture_output=True,
                                text=True, check=False).stdout
        if not re.search(r"Candidate: \d", policy):
            self.skipTest("no apt package indexes here (run apt-get update)")
        plan = staging.run(["apt-get", "install", "--simulate", "--no-install-recommends",
                            *empty, os.path.abspath(self.deb)])
        installed = set(re.findall(r"(?m)^Inst (\S+) ", plan))
        self.assertEqual({"vistrel", "fonts-ipafont-gothic", "libqt6widgets6"} - installed, set())

    def test_packaged_programs_start(self):
        root = os.path.join(self.scratch, "root")
        staging.run(["dpkg-deb", "-x", self.deb, root])
        assert_programs_start(self, os.path.join(root, "usr"))


if __name__ == "__main__":
    staging.main()
