# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Japanese typed through a real input method (ibus with its anthy engine, on a private
session bus) into Quillon's memo holding a paragraph of a million characters: at its
end and in its middle, the text lands where the caret is."""

import os
import tempfile
import unittest

from test_support import QUILLON, SessionTestCase
from xsession import poll

PREFIX = "Memo1\n"
# Words that each occur once, so that a line of them tells where it lies.
PARAGRAPH = " ".join(f"w{i:06d}" for i in range(125000))
TYPED = "日本語"


class InputMethodTest(SessionTestCase, unittest.TestCase):

    def setUp(self):
        home = tempfile.TemporaryDirectory()
        self.addCleanup(home.cleanup)
        # A home of its own, also for the settings service that the bus starts.
        self.env = {
            "XDG_RUNTIME_DIR": home.name,
            "XDG_CONFIG_HOME": os.path.join(home.name, "config"),
            "XDG_CACHE_HOME": os.path.join(home.name, "cache"),
            "HOME": home.name,
            # The anthy engine runs "python3", which must be the system's, with ibus's bindings.
            "PATH": "/usr/bin:" + os.environ.get("PATH", ""),
            "QT_IM_MODULE": "ibus",
        }
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], self.env)
        address = poll(lambda: bus.stdout().strip(), 10, "the session bus").splitlines()[0]
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # Hiragana from the start; the engine reads it when it starts.
        self.run_at_home(["gsettings", "set", "org.freedesktop.ibus.engine.anthy.common",
                          "input-mode", "0"])
        self.start(["ibus-daemon", "--replace", "--panel=disable"], self.env)

        def anthy_on():
            # Refused until the daemon is up and has the engine.
            self.ibus("engine", "anthy")
            return self.ibus("engine") == "anthy"
        poll(anthy_on, 15, "ibus with the anthy engine")
        self.paragraph_file = os.path.join(home.name, "paragraph.txt")
        with open(self.paragraph_file, "w", encoding="utf-8") as f:
            f.write(PARAGRAPH)

    def run_at_home(self, argv, check=True):
        return self.x.run(["env", *(f"{k}={v}" for k, v in self.env.items()), *argv], check=check)

    def ibus(self, *argv):
        return self.run_at_home(["ibus", *argv], check=False).strip()

    def clipboard(self):
        return self.x.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                          check=False, timeout=20)

    def copy(self, wid, *keys):
        """What the keys select, once the program has copied it."""
        self.x.key(wid, *keys, "ctrl+c")
        self.x.wait_caught_up(wid)
        return self.clipboard()

    def whole_text(self, wid):
        return self.copy(wid, "ctrl+a")

    def start_with_paragraph(self):
        """Quillon with the paragraph pasted onto its empty second line."""
        app, wid = self.start_main([QUILLON], self.env)
        self.start(["xclip", "-quiet", "-selection", "clipboard", "-i", self.paragraph_file])
        poll(lambda: self.clipboard().startswith("w000000"), 10, "the paragraph on the clipboard")
        self.x.key(wid, "Tab", "ctrl+v")
        self.assertEqual(self.whole_text(wid), PREFIX + PARAGRAPH)
        return app, wid

    def typed_text(self, wid):
        """The whole text once the input method has committed what was typed, or as it
        is 20 s after the last key."""
        text = [""]

        def committed():
            text[0] = self.whole_text(wid)
            return TYPED in text[0]
        try:
            poll(committed, 20, "the typed text")
        except TimeoutError:
            pass
        return text[0]

    def type_japanese(self, wid):
        # At a person's pace: a key each 150 ms.
        self.x.activate(wid)
        self.x.run(["xdotool", "type", "--delay", "150", "--", "nihongo"])
        self.x.run(["xdotool", "key", "--delay", "150", "space", "Return"])

    def test_japanese_lands_at_the_end_of_a_long_paragraph(self):
        app, wid = self.start_with_paragraph()
        self.x.key(wid, "ctrl+End")
        self.type_japanese(wid)
        self.assertEqual(self.typed_text(wid), PREFIX + PARAGRAPH + TYPED)
        self.close_main(app, wid)

    def test_japanese_lands_at_the_caret_in_the_middle_of_a_long_paragraph(self):
        app, wid = self.start_with_paragraph()
        # Down a page at a time from the paragraph's first line, the caret at the start of its line.
        self.x.key(wid, "ctrl+Home", "Down")
        top = self.settled_client(wid)
        self.x.run(["xdotool", "key", "--delay", "2", "--repeat", "1500", "Next"], timeout=60)
        self.wait_client(wid, lambda shot: shot.rgb != top.rgb, "the view far down", timeout=30)
        # The rest of the caret's line tells where the caret is: select it, copy it,
        # and take the selection back key by key.
        rest = self.copy(wid, "shift+End")
        self.assertGreater(len(rest), 8)
        self.assertEqual(PARAGRAPH.count(rest), 1, rest)
        self.x.activate(wid)
        self.x.run(["xdotool", "key", "--delay", "5", "--repeat", str(len(rest)), "shift+Left"])
        at = PARAGRAPH.index(rest)
        self.assertGreater(at, len(PARAGRAPH) // 4)
        self.assertLess(at, len(PARAGRAPH) * 3 // 4)
        self.type_japanese(wid)
        self.assertEqual(self.typed_text(wid), PREFIX + PARAGRAPH[:at] + TYPED + PARAGRAPH[at:])
        self.close_main(app, wid)


if __name__ == "__main__":
    unittest.main()
