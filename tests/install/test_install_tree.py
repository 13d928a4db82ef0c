# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Installs into a temporary prefix and checks the desktop entries, icons and
AppStream metadata with the freedesktop validators and against each other."""

import glob
import os
import shutil
import stat
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import staging  # noqa: E402
from staging import ICON_SIZES, PROGRAMS, app_id  # noqa: E402

# Menu categories: Quillon opens no files, so it is a utility, not a text editor.
CATEGORIES = {"Vistrel": {"Graphics", "Viewer"}, "Quillon": {"Utility"}}
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"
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

    def test_lower_case_commands_and_manual_pages_are_links_to_the_named_ones(self):
        for path, target in staging.links().items():
            with self.subTest(path=path):
                self.assertEqual(os.readlink(self.path(path)), target)
                self.assertTrue(os.path.isfile(self.path(path)))

    def test_uninstall_after_a_staged_install_removes_the_staged_files_only(self):
        # The prefix stands for the live system: it holds a file of the same name as one
        # the staged install writes, and other files, which the uninstall must leave.
        prefix = os.path.join(self.scratch, "live")
        stage = os.path.join(self.scratch, "stage")
        live = {"bin/Vistrel": "a packaged Vistrel", "bin/other": "another program"}
        for path, text in live.items():
            os.makedirs(os.path.dirname(os.path.join(prefix, path)), exist_ok=True)
            with open(os.path.join(prefix, path), "w", encoding="utf-8") as f:
                f.write(text)
        staging.run(["cmake", "--install", self.build_dir, "--prefix", prefix],
                    env=dict(os.environ, DESTDIR=stage))
        staged = stage + prefix
        self.assertEqual(staging.files_below(staged), staging.expected_files())
        # As a user runs it, without DESTDIR.
        env = {k: v for k, v in os.environ.items() if k != "DESTDIR"}
        staging.run(["cmake", "--build", self.build_dir, "--target", "uninstall"], env=env)
        self.assertEqual(staging.files_below(stage), set())
        self.assertFalse(os.path.exists(os.path.join(staged, staging.DOC_DIR)))
        for path, text in live.items():
            with open(os.path.join(prefix, path), encoding="utf-8") as f:
                self.assertEqual(f.read(), text, path)

    def test_uninstall_leaves_a_file_the_package_manager_owns(self):
        # A stand-in dpkg-query claims one of the installed files for a package.
        prefix = os.path.join(self.scratch, "owned")
        staging.install(self.build_dir, prefix)
        owned = os.path.join(prefix, "bin", "Vistrel")
        tools = os.path.join(self.scratch, "tools")
        os.makedirs(tools)
        with open(os.path.join(tools, "dpkg-query"), "w", encoding="utf-8") as f:
            f.write(f"#!/bin/sh\necho 'vistrel:amd64: {owned}'\n")
        os.chmod(os.path.join(tools, "dpkg-query"), 0o755)
        env = dict(os.environ, PATH=tools + os.pathsep + os.environ["PATH"])
        env.pop("DESTDIR", None)
        said = staging.run(["cmake", "--build", self.build_dir, "--target", "uninstall"], env=env)
        self.assertEqual(staging.files_below(prefix), {"bin/Vistrel"})
        self.assertIn(f"Leaving {owned}: it belongs to the package vistrel", said)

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

    def test_icons_are_each_programs_artwork_at_every_size_and_scalable(self):
        icons = self.path("share", "icons", "hicolor")
        drawn = {}
        for program in PROGRAMS:
            artwork = os.path.join(self.source_dir, "frame", "resources", "icons", program)
            installed = {os.path.join(f"{size}x{size}", "apps", f"{app_id(program)}.png"): f"{size}.png"
                         for size in ICON_SIZES}
            installed[os.path.join("scalable", "apps", f"{app_id(program)}.svg")] = "scalable.svg"
            for icon, source in installed.items():
                with self.subTest(program=program, icon=icon):
                    with open(os.path.join(icons, icon), "rb") as got, \
                            open(os.path.join(artwork, source), "rb") as want:
                        drawn[program, source] = got.read()
                        self.assertEqual(drawn[program, source], want.read())
            for size in ICON_SIZES:
                self.assertEqual(staging.png_size(os.path.join(icons, f"{size}x{size}", "apps",
                                                               f"{app_id(program)}.png")), (size, size))
            root = ET.parse(os.path.join(icons, "scalable", "apps", f"{app_id(program)}.svg")).getroot()
            self.assertEqual(root.get("viewBox"), "0 0 256 256")
        for source in ["scalable.svg"] + [f"{size}.png" for size in ICON_SIZES]:
            self.assertNotEqual(drawn["Vistrel", source], drawn["Quillon", source], source)

    def test_metainfo_validates_and_points_at_the_entry_and_screenshots(self):
        # validate-tree checks each metainfo file and that its launchable desktop entry exists.
        staging.run(["appstreamcli", "validate-tree", "--no-net", self.prefix])
        # appstream-glib (Debian 12's 0.8) predates AppStream 1.0's <developer>: the one
        # tag it does not know, beside the developer_name it reads. Nothing else may show.
        done = subprocess.run(["appstream-util", "validate-strict", "--nonet"]
                              + glob.glob(self.path("share", "metainfo", "*.metainfo.xml")),
                              capture_output=True, text=True, check=False)
        problems = [line for line in done.stdout.splitlines() if line.startswith("\u2022")]
        self.assertLessEqual(set(problems), {"\u2022 tag-invalid           : XML data contains unknown tag"},
                         done.stdout)
        for program in PROGRAMS:
            with self.subTest(program=program):
                metainfo = self.path("share", "metainfo", f"{app_id(program)}.metainfo.xml")
                staging.run(["appstreamcli", "validate", "--pedantic", "--no-net", metainfo])
                root = ET.parse(metainfo).getroot()
                # AppStream 0.16 (Debian 12) reads developer_name, 1.0 the developer.
                self.assertEqual(root.findtext("developer_name"), root.findtext("developer/name"))
                self.assertTrue(root.findtext("developer/name"))
                self.assertTrue(root.findtext("update_contact"))
                # Translated like the name and summary.
                for kind in ("name", "summary", "description/p"):
                    self.assertTrue(root.findtext(f"{kind}[@{XML_LANG}='ja']"), kind)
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
                    width, height = staging.png_size(shot)
                    # What software centres ask of a screenshot.
                    self.assertGreaterEqual(width, 620, url)
                    self.assertLessEqual(width / height, 2, url)


if __name__ == "__main__":
    staging.main()
