# SPDX-FileCopyrightText: 2026 The Vistrel developers
# SPDX-License-Identifier: MIT

"""Builds the RPM of packaging/vistrel.rpmbuild with rpmbuild from a tarball of the source
tree, its build dependencies unchecked (they are Fedora's and openSUSE's names, not
Debian's), and checks that it holds exactly the listed files and names the fonts."""

import os
import re
import sys
import tarfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import staging  # noqa: E402


class RpmPackageTest(staging.InstallTestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        recipe = os.path.join(cls.source_dir, "packaging", "vistrel.rpmbuild")
        with open(recipe, encoding="utf-8") as f:
            version = re.search(r"(?m)^Version:\s*(\S+)", f.read()).group(1)
        name = f"{staging.PACKAGE}-{version}"
        tree = os.path.join(cls.scratch, "tree", name)
        staging.copy_source(cls.source_dir, tree)
        with tarfile.open(os.path.join(cls.scratch, f"{name}.tar.gz"), "w:gz") as tar:
            tar.add(tree, arcname=name)
        top = os.path.join(cls.scratch, "rpmbuild")
        staging.run(["rpmbuild", "-bb", "--nodeps", "--define", f"_topdir {top}",
                     "--define", f"_sourcedir {cls.scratch}", recipe])
        arch = staging.run(["rpm", "--eval", "%{_arch}"]).strip()
        cls.rpm = os.path.join(top, "RPMS", arch, f"{name}-1.{arch}.rpm")

    def query(self, *what):
        return staging.run(["rpm", "-qp", *what, self.rpm]).splitlines()

    def test_holds_exactly_the_listed_files(self):
        files = set(self.query("--list"))
        # The build-id links that rpm adds, and the package's own documentation folder.
        listed = {f for f in files if not f.startswith("/usr/lib/.build-id")}
        self.assertEqual(listed, {f"/usr/{f}" for f in staging.expected_files()}
                         | {f"/usr/{staging.DOC_DIR}"})
        links = dict(line.split(" -> ") for line in self.query("--qf", "[%{FILENAMES} -> %{FILELINKTOS}\n]")
                     if not line.endswith(" -> "))
        links = {path: target for path, target in links.items() if not path.startswith("/usr/lib/.build-id")}
        self.assertEqual(links, {f"/usr/{path}": target for path, target in staging.links().items()})

    def test_requires_the_fonts_and_the_libraries(self):
        requires = set(self.query("--requires"))
        for needed in ("ipa-gothic-fonts", "dejavu-sans-fonts", "hicolor-icon-theme",
                       "libQt6Widgets.so.6()(64bit)", "libjpeg.so.62()(64bit)", "libxcb.so.1()(64bit)"):
            self.assertIn(needed, requires)
        self.assertEqual(self.query("--recommends"), ["qt6-qtwayland"])


if __name__ == "__main__":
    staging.main()
