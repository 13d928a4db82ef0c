# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""The window font where the users are: under a Japanese locale, and with another
sans-serif face preferred for the window font's family, both windows open at their
size in the C locale and draw the same pixels ("Button1", "Memo1")."""

import os
import subprocess
import tempfile
import unittest

from test_support import (QUILLON, QUILLON_CLIENT, VISTREL, VISTREL_CLIENT, SessionTestCase,
                          client_size)

PROGRAMS = ((VISTREL, VISTREL_CLIENT), (QUILLON, QUILLON_CLIENT))
LOCALE_VARIABLES = ("LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE", "LC_MESSAGES")
JAPANESE = "ja_JP.UTF-8"

# A private fontconfig set-up over the machine's fonts, with its own cache, that
# prefers another installed sans-serif face for the window font's family.
FONTCONFIG = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <cachedir>{cache}</cachedir>
  <alias binding="strong"><family>Tahoma</family><prefer><family>Nimbus Sans</family></prefer></alias>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
"""


def locale_env(**settings):
    """The C locale, with the given variables set on top."""
    env = {name: None for name in LOCALE_VARIABLES}
    env["LANG"] = "C"
    env.update(settings)
    return env


class WindowFontTest(SessionTestCase, unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        folder = tempfile.TemporaryDirectory(prefix="window-font-")
        cls.addClassCleanup(folder.cleanup)
        # The locale is made in a folder of the test's own, so the machine's stay as they are.
        cls.locales = os.path.join(folder.name, "locales")
        os.mkdir(cls.locales)
        subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8",
                        os.path.join(cls.locales, JAPANESE)], check=True, capture_output=True)
        cls.fontconfig = os.path.join(folder.name, "fonts.conf")
        with open(cls.fontconfig, "w", encoding="utf-8") as f:
            f.write(FONTCONFIG.format(cache=os.path.join(folder.name, "cache")))

    def window(self, program, env):
        """The program's client size and picture under env; the program is closed again."""
        app, wid = self.start_main([program], env)
        shot = self.settled_client(wid)
        size = client_size(self.x, wid)
        self.close_main(app, wid)
        return size, shot

    def assert_as_in_c(self, settings):
        for program, client in PROGRAMS:
            name = os.path.basename(program)
            size, c_shot = self.window(program, locale_env())
            self.assertEqual(size, client, name)
            for variables in settings:
                with self.subTest(program=name, env=variables):
                    size, shot = self.window(program, locale_env(**variables))
                    self.assertEqual(size, client)
                    self.assertTrue(shot.rgb == c_shot.rgb, "the window draws other pixels than in C")

    def test_japanese_locale_keeps_the_size_and_pixels_of_the_c_locale(self):
        self.assert_as_in_c([{"LANG": JAPANESE, "LOCPATH": self.locales},
                             {"LC_CTYPE": JAPANESE, "LOCPATH": self.locales}])

    def test_another_face_preferred_for_the_family_changes_nothing(self):
        fc_match = subprocess.run(["fc-match", "-f", "%{family[0]}", "Tahoma"], capture_output=True,
                                  text=True, check=True, env={**os.environ, "FONTCONFIG_FILE": self.fontconfig})
        self.assertEqual(fc_match.stdout, "Nimbus Sans", "the set-up does not prefer another face")
        self.assert_as_in_c([{"FONTCONFIG_FILE": self.fontconfig},
                             {"FONTCONFIG_FILE": self.fontconfig, "LANG": JAPANESE, "LOCPATH": self.locales}])


if __name__ == "__main__":
    unittest.main(verbosity=2)
