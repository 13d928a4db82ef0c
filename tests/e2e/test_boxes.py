# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Error boxes as a user on another screen meets them: at twice the resolution, after
the desktop's resolution changed, on the taskbar, beside the window manager's own
caption, under program file names that are not clean text, and without a window
manager."""

import os
import signal
import sys
import tempfile
import textwrap
import unittest

from test_support import MAIN_CLASS, bounding_box, copy_program, variant
from xsession import Rect, XSession, poll


def red_disc(shot):
    """The bounding box of the stop icon's red pixels in the left quarter of the box."""
    xs, ys = [], []
    for y in range(shot.height):
        for x in range(shot.width // 4):
            r, g, b = shot.pixel(x, y)
            if r > 180 and g < 80 and b < 80:
                xs.append(x)
                ys.append(y)
    return Rect(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def text_rows(shot, icon):
    """The rows holding the message's dark pixels, right of the icon and above it
    ending (the button row lies below)."""
    area = Rect(icon.x + icon.width, 0, shot.width - icon.x - icon.width,
                icon.y + icon.height)
    return bounding_box(shot, area, shot.pixel(shot.width - 2, 1))


class Boxes:
    """Vistrel_NoPhoto's box after a press, in a session of its own."""

    def __init__(self, x):
        self.x = x

    def open(self, app, wid):
        self.x.key(wid, "space")
        box = self.x.wait_window(pid=app.pid, exclude=(wid,), app=app)
        return box, self.x.wait_painted(box)

    def answer(self, box):
        self.x.press_ok(box)
        poll(lambda: box not in self.x.windows(), 5, "the box to close")

    def start(self, path=None, argv=None):
        app = self.x.start(argv or [path or variant("Vistrel_NoPhoto")])
        wid = self.x.wait_window(pid=app.pid, wm_class=MAIN_CLASS, app=app)
        self.x.wait_painted(wid)
        return app, wid


class ResolutionTest(unittest.TestCase):

    def measure(self, dpi, screen):
        """The box's client size, its icon and the height of its text."""
        with XSession(screen=screen, dpi=dpi) as x:
            boxes = Boxes(x)
            app, wid = boxes.start()
            box, _ = boxes.open(app, wid)
            shot = x.screenshot(box, frame=False)
            icon = red_disc(shot)
            return shot.width, shot.height, icon, text_rows(shot, icon)

    def test_at_192_dpi_the_box_is_the_96_dpi_box_at_twice_the_size(self):
        width, height, icon, text = self.measure(96, "1024x768x24")
        width2, height2, icon2, text2 = self.measure(192, "2048x1536x24")
        # The toolkit's own parts (frame lines, font hinting) do not all scale exactly.
        self.assertAlmostEqual(width2 / width, 2, delta=0.05)
        self.assertAlmostEqual(height2 / height, 2, delta=0.05)
        # The stop icon's disc: 64 pixels at most, twice the 96-dpi one.
        self.assertLessEqual(max(icon2.width, icon2.height), 64)
        self.assertAlmostEqual(icon2.width / icon.width, 2, delta=0.1)
        # One line of text at each resolution, twice as tall.
        self.assertAlmostEqual(text2.height / text.height, 2, delta=0.25)
        self.assertAlmostEqual(text2.width / text.width, 2, delta=0.1)

    def test_a_box_after_the_resolution_changed_keeps_the_start_up_one(self):
        with XSession(screen="2048x1536x24") as x:
            settings = os.path.join(x._tmp, "xsettingsd.conf")

            def announce(dpi):
                with open(settings, "w") as f:
                    f.write(f"Xft/DPI {dpi * 1024}\n")
            announce(96)
            daemon = x.start(["xsettingsd", "-c", settings])
            poll(lambda: x.selection_owner("_XSETTINGS_S0"), 5, "xsettingsd")
            boxes = Boxes(x)
            app, wid = boxes.start()
            shots = []
            for dpi in (96, 192):
                if dpi == 192:
                    announce(dpi)
                    os.kill(daemon.pid, signal.SIGHUP)
                box, shot = boxes.open(app, wid)
                client = x.screenshot(box, frame=False)
                shots.append((client.width, client.height, red_disc(client)))
                boxes.answer(box)
            (width, height, icon), (width2, height2, icon2) = shots
            self.assertEqual(width2, width)
            self.assertEqual(icon2, icon)
            # Only the button's padding follows the toolkit's style at the new resolution.
            self.assertLess(abs(height2 - height), height // 10)


class TaskbarTest(unittest.TestCase):

    def test_a_box_owned_by_the_main_window_has_no_taskbar_button(self):
        with XSession() as x:
            boxes = Boxes(x)
            app, wid = boxes.start()
            width, height = x.screen_size()
            # icewm's taskbar: the bottom rows, its buttons left of the clock.
            strip = Rect(0, height - 20, width * 3 // 4, 12)
            before = x.screenshot().crop(strip)
            box, _ = boxes.open(app, wid)
            self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", x.net_wm_state(box))
            self.assertEqual(x.prop(box, "WM_TRANSIENT_FOR", "32x"), [wid])
            after = x.screenshot().crop(strip)
            # Form1's own button may change its look as the box takes the focus;
            # right of it, where a second button would go, nothing changes.
            right = bounding_box(before, Rect(0, 0, before.width, before.height),
                                 before.pixel(before.width - 1, before.height // 2))
            empty = Rect(right.x + right.width + 2, 0, before.width - right.x - right.width - 2,
                         before.height)
            self.assertEqual(after.crop(empty).rgb, before.crop(empty).rgb)
            boxes.answer(box)


class CaptionTest(unittest.TestCase):

    def test_the_window_managers_caption_fits_in_the_box(self):
        # icewm centres a caption that fits between its buttons; one that does not
        # is cut there. So every caption must sit where a one-letter one does.
        middles = {}
        with XSession() as x, tempfile.TemporaryDirectory() as folder:
            boxes = Boxes(x)
            for name in ("V", "Vistrel_nophoto", "Averyveryverylongprogramname"):
                with self.subTest(name=name):
                    app, wid = boxes.start(copy_program(variant("Vistrel_NoPhoto"), folder, name))
                    box, shot = boxes.open(app, wid)
                    self.assertEqual(x.title(box), name.capitalize())
                    extents = x.frame_extents(box)
                    caption = shot.crop(Rect(0, 0, shot.width, extents.top))
                    # The letters: what differs from the bar's colour inside the border,
                    # between the buttons (two on the left, one on the right, each
                    # about as wide as the bar is high).
                    button, border = extents.top, extents.left
                    background = caption.pixel(2 * button, border + 1)
                    letters = bounding_box(caption, Rect(2 * button, border + 1, caption.width - 3 * button,
                                                         extents.top - border - 2), background)
                    self.assertIsNotNone(letters)
                    self.assertGreater(letters.x, 2 * button)
                    self.assertLess(letters.x + letters.width, caption.width - button)
                    middles[name] = letters.x + letters.width / 2 - caption.width / 2
                    boxes.answer(box)
                    app.stop()
        for name, middle in middles.items():
            self.assertLessEqual(abs(middle - middles["V"]), 1, name)

    def test_a_caption_longer_than_the_screen_leaves_the_box_and_its_button_on_it(self):
        # The window manager cuts such a caption; the box no longer grows for it.
        with XSession() as x, tempfile.TemporaryDirectory() as folder:
            boxes = Boxes(x)
            name = "V" + "x" * 223
            app, wid = boxes.start(copy_program(variant("Vistrel_NoPhoto"), folder, name))
            box, shot = boxes.open(app, wid)
            self.assertEqual(x.title(box), name.capitalize())
            outer = x.outer_rect(box)
            width, _ = x.screen_size()
            self.assertGreaterEqual(outer.x, 0)
            self.assertLessEqual(outer.x + outer.width, width)
            # The OK button: the framed row of the button's face below the text,
            # inside the box and so on the screen.
            client = x.screenshot(box, frame=False)
            face = client.pixel(client.width // 2, 2)
            button = bounding_box(client, Rect(0, client.height * 2 // 3, client.width,
                                               client.height // 3 - 2), face)
            self.assertIsNotNone(button)
            self.assertLess(button.width, client.width // 2)
            boxes.answer(box)

    def test_a_program_named_all_extension_gives_its_box_an_empty_caption(self):
        # The toolkit would put the program's name where the title rule gives none.
        with XSession() as x, tempfile.TemporaryDirectory() as folder:
            boxes = Boxes(x)
            app, wid = boxes.start(copy_program(variant("Vistrel_NoPhoto"), folder, ".hidden"))
            box, _ = boxes.open(app, wid)
            self.assertEqual(x.title(box), "")
            boxes.answer(box)

    def test_a_program_started_by_a_lower_case_link_keeps_its_files_caption(self):
        # As the installed vistrel links to Vistrel: the title is the program file's.
        with XSession() as x, tempfile.TemporaryDirectory() as folder:
            link = os.path.join(folder, "vistrel_nophoto")
            os.symlink(variant("Vistrel_NoPhoto"), link)
            boxes = Boxes(x)
            app, wid = boxes.start(link)
            box, _ = boxes.open(app, wid)
            self.assertEqual(x.title(box), "Vistrel_nophoto")
            boxes.answer(box)

    def test_a_program_file_name_that_is_not_clean_text_still_names_the_box_and_the_window(self):
        cases = [  # what, the folders on the way down, the file's name, its caption and window class
            ("bytes that are not UTF-8", [], b"Vis\xff\xfetrel", "Vis\ufffd\ufffdtrel"),
            ("control characters", [], b"Vis\x1b[7m\x07trel", "Vis[7mtrel"),
            ("a path longer than PATH_MAX", ["d" * 200] * 22, b"Vistrel", "Vistrel"),
        ]
        with XSession() as x, tempfile.TemporaryDirectory() as folder:
            boxes = Boxes(x)
            for what, parts, name, text in cases:
                with self.subTest(what):
                    argv = start_deep_down(variant("Vistrel_NoPhoto"), folder, parts, os.fsdecode(name))
                    app, wid = boxes.start(argv=argv)
                    self.assertEqual(x.wm_class(wid), (text.encode().decode("latin-1"), MAIN_CLASS))
                    box, _ = boxes.open(app, wid)
                    self.assertEqual(x.title(box), text)
                    boxes.answer(box)
                    app.stop()


class WithoutWindowManagerTest(unittest.TestCase):

    def test_escape_and_alt_f4_close_the_box_and_the_program_goes_on(self):
        with XSession(wm=False) as x:
            def press(wid, keys):
                # Nothing but the program itself can take the keys here.
                x.run(["xdotool", "windowfocus", "--sync", str(wid)])
                try:
                    x.run(["xdotool", "key", keys])
                finally:
                    x.run(["xdotool", "keyup", "Alt_L", "F4"], check=False)

            app = x.start([variant("Vistrel_NoPhoto")])
            wid = x.wait_window(pid=app.pid, wm_class=MAIN_CLASS, app=app)
            x.wait_painted(wid)
            for keys in ("Escape", "alt+F4"):
                with self.subTest(keys):
                    press(wid, "space")
                    box = x.wait_window(pid=app.pid, exclude=(wid,), app=app)
                    x.wait_painted(box)
                    press(box, keys)
                    poll(lambda: box not in x.windows(), 5, "the box to close")
                    self.assertTrue(app.running())
            # The window still takes its own Alt+F4.
            press(wid, "alt+F4")
            self.assertEqual(app.wait_exit(), 0, app.stderr())


def start_deep_down(program, folder, parts, name):
    """A command that runs a copy of program named name in folder/parts..., by a
    path relative to the last folder, however long the whole path gets."""
    where = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
    try:
        for part in parts:
            os.mkdir(part, dir_fd=where)
            below = os.open(part, os.O_RDONLY | os.O_DIRECTORY, dir_fd=where)
            os.close(where)
            where = below
        with open(program, "rb") as source:
            copy = os.open(name, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o755, dir_fd=where)
            with os.fdopen(copy, "wb") as target:
                target.write(source.read())
    finally:
        os.close(where)
    step_down = textwrap.dedent("""\
        import os, sys
        for part in sys.argv[2:]:
            os.chdir(part)
        os.execv(sys.argv[1], sys.argv[1:2])
        """)
    return [sys.executable, "-c", step_down, "./" + name, folder] + parts


if __name__ == "__main__":
    unittest.main(verbosity=2)
