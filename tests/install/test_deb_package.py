# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Builds the Debian source and binary packages with dpkg-buildpackage from a copy of
the source tree and checks what it made: the files, the package's contents, its control
fields, lintian on the upload, that apt can install it on a machine with nothing
installed, and that the packaged programs start."""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import staging  # noqa: E402
from launch import assert_programs_start  # noqa: E402

# Packages that must appear among the alternatives of some Depends entry.
REQUIRED_DEPENDS = ("libqt6widgets6", "libqt6gui6", "libqt6core6", "libjpeg62-turbo",
                    "libxcb1", "fonts-ipafont-gothic", "fonts-dejavu-core")


def depends_alternatives(field):
    """Depends "a (>= 1) | b, c" as [{"a", "b"}, {"c"}]."""
    return [{re.sub(r"\s*\(.*\)", "", alt).strip() for alt in entry.split("|")}
            for entry in field.split(",")]


def control_fields(deb):
    return dict(re.findall(r"(?m)^ ?([\w-]+): (.*)$", staging.run(["dpkg-deb", "-I", deb, "control"])))


class DebPackageTest(staging.InstallTestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.made = staging.build_debian_package(cls.source_dir, cls.scratch)
        version = staging.run(["dpkg-parsechangelog", "-l", os.path.join(cls.source_dir, "debian", "changelog"),
                               "-S", "Version"]).strip()
        arch = staging.run(["dpkg", "--print-architecture"]).strip()
        cls.expected_made = {f"vistrel_{version}.dsc", f"vistrel_{version}.tar.xz",
                             f"vistrel_{version}_{arch}.changes", f"vistrel_{version}_{arch}.buildinfo",
                             f"vistrel_{version}_{arch}.deb", f"vistrel-dbgsym_{version}_{arch}.deb"}
        cls.changes = os.path.join(cls.scratch, f"vistrel_{version}_{arch}.changes")
        cls.deb = os.path.join(cls.scratch, f"vistrel_{version}_{arch}.deb")
        cls.dbgsym = os.path.join(cls.scratch, f"vistrel-dbgsym_{version}_{arch}.deb")

    def test_makes_the_source_package_the_binary_package_and_its_debug_symbols(self):
        self.assertEqual(set(self.made), self.expected_made)

    def test_contents_are_the_install_tree_below_usr(self):
        listing = staging.run(["dpkg-deb", "-c", self.deb]).splitlines()
        entries = {line.split()[5]: line.split() for line in listing}
        files = {path for path, fields in entries.items() if fields[0][0] in "-l"}
        self.assertEqual(files, {f"./usr/{f}" for f in staging.debian_files()})
        self.assertEqual({fields[1] for fields in entries.values()}, {"root/root"})
        for path, target in staging.links().items():
            self.assertEqual(entries[f"./usr/{path}"][-1], target, path)
        for program in staging.PROGRAMS:
            self.assertEqual(entries[f"./usr/bin/{program}"][0], "-rwxr-xr-x")

    def test_debug_symbols_are_in_their_own_package(self):
        # A stripped program names its build ID; the debug package holds the file of that ID.
        debug = {line.split()[5] for line in staging.run(["dpkg-deb", "-c", self.dbgsym]).splitlines()}
        root = os.path.join(self.scratch, "stripped")
        staging.run(["dpkg-deb", "-x", self.deb, root])
        for program in staging.PROGRAMS:
            with self.subTest(program=program):
                described = staging.run(["file", "-L", os.path.join(root, "usr", "bin", program)])
                self.assertIn("stripped", described)
                self.assertNotIn("not stripped", described)
                build_id = re.search(r"BuildID\[sha1\]=([0-9a-f]+)", described).group(1)
                self.assertIn(f"./usr/lib/debug/.build-id/{build_id[:2]}/{build_id[2:]}.debug", debug)

    def test_control_names_the_libraries_the_fonts_and_the_libjpeg_it_was_built_against(self):
        control = control_fields(self.deb)
        self.assertEqual(control["Package"], "vistrel")
        depends = depends_alternatives(control["Depends"])
        missing = [p for p in REQUIRED_DEPENDS if not any(p in alts for alts in depends)]
        self.assertEqual(missing, [], control["Depends"])
        self.assertIn("qt6-wayland", control["Recommends"])
        # The release of the libjpeg found at build time, and no later one.
        version = staging.run(["dpkg-query", "-W", "-f=${Version}", "libjpeg62-turbo-dev"])
        upstream = version.rsplit("-", 1)[0]
        head, last = upstream.rsplit(".", 1)
        self.assertIn(f"libjpeg62-turbo (>= {upstream}), libjpeg62-turbo (<< {head}.{int(last) + 1}~)",
                      control["Depends"])

    def test_lintian_finds_nothing_in_the_upload(self):
        # Lintian exits with 1 for its own choice of tags and 2 when it cannot run; every
        # tag it prints at pedantic level fails, those the package overrides being explained.
        done = subprocess.run(["lintian", "--pedantic", "-I", "--tag-display-limit", "0", self.changes],
                              capture_output=True, text=True, check=False)
        self.assertIn(done.returncode, (0, 1), done.stderr)
        tags = [line for line in done.stdout.splitlines() if re.match(r"^[A-Z]: ", line)]
        self.assertEqual(tags, [], done.stdout)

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
