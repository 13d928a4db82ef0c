# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Installs into a temporary prefix and checks the desktop entries, icons and
AppStream metadata with the freedesktop validators and against each other."""

import os
import shutil
import stat
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import staging  # noqa: E402
from staging import ICON_SIZES, PROGRAMS, app_id  # noqa: E402

# Menu categories: Quillon opens no files, so it is a utility, not a text editor.
CATEGORIES = {"Vistrel": {"Graphics", "Viewer"}, "Quillon": {"Utility"}}
REQUIRED_KEYS = ("Type", "Name", "Name[ja]", "Comment", "Exec", "Icon", "Categories",
                 "StartupNotify", "StartupWMClass")


class InstallTreeTest(staging.InstallTestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.prefix = os.path.join(cls.scratch, "prefix")
        staging.install(cls.build_dir, cls.prefix)

    def path(self, *parts):
        return os.path.join(self.prefix, *parts)

    def test_installs_exactly_the_expected_files(self):
        self.assertEqual(staging.files_below(self.prefix), staging.expected_files())
        for program in PROGRAMS:
            self.assertTrue(os.stat(self.path("bin", program)).st_mode & stat.S_IXOTH, program)

    def test_each_component_installs_its_files(self):
        for component in sorted(set(staging.installed_files().values())):
            with self.subTest(component=component):
                prefix = os.path.join(self.scratch, component)
                staging.install(self.build_dir, prefix, component)
                self.assertEqual(staging.files_below(prefix), staging.expected_files(component))

    def test_uninstall_removes_what_the_manifest_lists(self):
        prefix = os.path.join(self.scratch, "uninstall")
        staging.install(self.build_dir, prefix)
        # A manifest of its own: the build's is rewritten by every install running beside.
        manifest = os.path.join(self.scratch, "install_manifest.txt")
        with open(manifest, "w", encoding="utf-8") as f:
            f.writelines(os.path.join(prefix, p) + "\n" for p in sorted(staging.expected_files()))
        staging.run(["cmake", f"-DMANIFEST={manifest}", f"-DPACKAGE={staging.PACKAGE}", "-P",
                     os.path.join(self.source_dir, "packaging", "Uninstall.cmake")])
        self.assertEqual(staging.files_below(prefix), set())
        self.assertFalse(os.path.exists(os.path.join(prefix, "share", "doc", staging.PACKAGE)))

    def test_desktop_entries_validate_and_name_the_installed_program(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                desktop = self.path("share", "applications", f"{app_id(program)}.desktop")
                staging.run(["desktop-file-validate", desktop])
                entry = staging.desktop_entry(desktop)
                self.assertEqual([k for k in REQUIRED_KEYS if not entry.get(k)], [])
                self.assertEqual(entry["Type"], "Application")
                # Qt ends the launch feedback when the first window shows.
                self.assertEqual(entry["StartupNotify"], "true")
                self.assertEqual(shutil.which(entry["Exec"].split()[0], path=self.path("bin")),
                                 self.path("bin", program))
                self.assertEqual(entry["Icon"], app_id(program))
                # The window's WM_CLASS instance is the program file's name.
                self.assertEqual(entry["StartupWMClass"], program)
                self.assertNotEqual(entry["Name[ja]"], entry["Name"])
                self.assertEqual(set(filter(None, entry["Categories"].split(";"))), CATEGORIES[program])

    def test_icons_are_the_artwork_at_every_size(self):
        artwork = os.path.join(self.source_dir, "frame", "resources", "MAINICON")
        for program in PROGRAMS:
            for size in ICON_SIZES:
                with self.subTest(program=program, size=size):
                    icon = self.path("share", "icons", "hicolor", f"{size}x{size}", "apps",
                                     f"{app_id(program)}.png")
                    self.assertEqual(staging.png_size(icon), (size, size))
                    with open(icon, "rb") as got, open(os.path.join(artwork, f"{size}.png"), "rb") as want:
                        self.assertEqual(got.read(), want.read())

    def test_metainfo_validates_and_points_at_the_entry_and_screenshots(self):
        # validate-tree checks each metainfo file and that its launchable desktop entry exists.
        staging.run(["appstreamcli", "validate-tree", "--no-net", self.prefix])
        for program in PROGRAMS:
            with self.subTest(program=program):
                metainfo = self.path("share", "metainfo", f"{app_id(program)}.metainfo.xml")
                staging.run(["appstreamcli", "validate", "--pedantic", "--no-net", metainfo])
                root = ET.parse(metainfo).getroot()
                self.assertIsNone(root.find("developer_name"))
                self.assertTrue(root.findtext("developer/name"))
                for kind in ("bugtracker", "vcs-browser"):
                    self.assertTrue(root.findtext(f"url[@type='{kind}']"), kind)
                self.assertTrue(root.findtext("releases/release/description/p"))
                self.assertEqual(root.findtext("id"), app_id(program))
                self.assertEqual(root.findtext("launchable[@type='desktop-id']"),
                                 f"{app_id(program)}.desktop")
                self.assertEqual(root.findtext("provides/binary"), program)
                homepage = root.findtext("url[@type='homepage']")
                images = [i.text for i in root.iterfind("screenshots/screenshot/image")]
                self.assertTrue(images)
                for url in images:
                    # The links name files of the source tree below the homepage.
                    self.assertTrue(url.startswith(homepage + "/"), url)
                    shot = os.path.join(self.source_dir, url[len(homepage) + 1:])
                    self.assertTrue(os.path.isfile(shot), f"{url}: no {shot}")
                    staging.png_size(shot)


if __name__ == "__main__":
    staging.main()
