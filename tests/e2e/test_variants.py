# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Error boxes as a user meets them, in Vistrel builds that lack one embedded
resource each or whose photograph cannot be decoded, and the box caption that
follows the program file's name."""

import os
import subprocess
import sys
import tempfile
import time
import unittest

from test_support import (MAIN_CLASS, PICTURE_AREA, VISTREL_BACKGROUND, SessionTestCase,
                          copy_program, drawing, inside, photo, variant)
from xsession import poll


def has_stop_icon(shot):
    """The critical box's icon: a red disc."""
    return any(r > 180 and g < 80 and b < 80
               for r, g, b in (shot.pixel(x, y) for y in range(shot.height)
                               for x in range(shot.width // 4)))


def has_text(shot):
    """Dark pixels right of the icon, where the message is written."""
    return any(max(shot.pixel(x, y)) < 80
               for y in range(shot.height) for x in range(shot.width // 4, shot.width))


def answer(x, box):
    """Closes the box with its OK button, as a user would."""
    x.press_ok(box)
    poll(lambda: box not in x.windows(), 5, "the box to close")


class CpuLoad:
    """A busy loop on every processor, each ending by itself after at most seconds."""

    def __init__(self, seconds):
        spin = f"import time\nend = time.monotonic() + {seconds}\nwhile time.monotonic() < end: pass"
        self.procs = [subprocess.Popen([sys.executable, "-c", spin], start_new_session=True)
                      for _ in range(os.cpu_count() or 1)]

    def stop(self):
        for proc in self.procs:
            proc.kill()
            proc.wait()


class MissingResourceTest(SessionTestCase, unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.drawing, cls.photo = drawing(), photo()

    def wait_box(self, app, title, exclude=()):
        """The error box of app: its caption, a modal critical box with the stop icon."""
        box = self.x.wait_window(pid=app.pid, exclude=exclude, app=app)
        self.assertEqual(self.x.title(box), title)
        self.assertIn("_NET_WM_STATE_MODAL", self.x.net_wm_state(box))
        self.assertTrue(has_stop_icon(self.x.wait_painted(box)))
        return box

    def test_missing_layout_shows_the_application_error_and_exits_with_1(self):
        app = self.start([variant("Vistrel_NoLayout")])
        box = self.wait_box(app, "アプリケーション エラー")
        self.assertEqual(self.x.find_windows(pid=app.pid, wm_class=MAIN_CLASS), [])
        self.x.press_ok(box)
        self.assertEqual(app.wait_exit(), 1, app.stderr())
        self.assertEqual(self.x.find_windows(pid=app.pid), [])

    def test_missing_drawing_shows_a_box_before_the_window_then_an_empty_area(self):
        app = self.start([variant("Vistrel_NoBitmap")])
        box = self.wait_box(app, "Vistrel_nobitmap")
        self.assertEqual(self.x.find_windows(pid=app.pid, wm_class=MAIN_CLASS), [])
        answer(self.x, box)
        wid = self.x.wait_window(pid=app.pid, wm_class=MAIN_CLASS, app=app)
        shot = self.settled_client(wid)
        background = shot.pixel(*VISTREL_BACKGROUND)
        self.assertTrue(shot.crop(PICTURE_AREA).is_uniform())
        self.assertEqual(shot.pixel(PICTURE_AREA.x, PICTURE_AREA.y), background)
        self.x.key(wid, "space")
        self.wait_picture(wid, self.photo, "photo")
        self.close_main(app, wid)

    def test_missing_photo_shows_a_box_on_each_press_and_keeps_the_drawing(self):
        app, wid = self.start_main([variant("Vistrel_NoPhoto")])
        before = self.wait_picture(wid, self.drawing, "drawing")
        for press in range(2):
            with self.subTest(press=press + 1):
                self.x.key(wid, "space")
                box = self.wait_box(app, "Vistrel_nophoto", exclude=(wid,))
                self.assertEqual(self.x.prop(box, "WM_TRANSIENT_FOR", "32x"), [wid])
                answer(self.x, box)
                self.assertEqual(self.settled_client(wid).rgb,
                                 before.rgb)
        self.close_main(app, wid)

    def test_photo_without_huffman_tables_shows_one_box_per_press_and_the_window_colour(self):
        app, wid = self.start_main([variant("Vistrel_NoHuffmanTables")])
        self.wait_picture(wid, self.drawing, "drawing")
        for press in range(2):
            with self.subTest(press=press + 1):
                self.x.key(wid, "space")
                # Its text, "JPEG エラー #50.", is checked on the same window offscreen.
                box = self.wait_box(app, "Vistrel_nohuffmantables", exclude=(wid,))
                self.assertEqual(self.x.prop(box, "WM_TRANSIENT_FOR", "32x"), [wid])
                answer(self.x, box)
                self.assertEqual(self.x.find_windows(pid=app.pid, exclude=(wid,)), [])
                shot = self.settled_client(wid)
                self.assertTrue(shot.crop(PICTURE_AREA).is_uniform())
                self.assertEqual(shot.pixel(PICTURE_AREA.x, PICTURE_AREA.y),
                                 shot.pixel(*VISTREL_BACKGROUND))
        self.resize_client(wid, 320, 240)
        shot = self.settled_client(wid)
        self.assertTrue(shot.crop(PICTURE_AREA).is_uniform())
        self.assertEqual(shot.pixel(PICTURE_AREA.x, PICTURE_AREA.y), shot.pixel(*VISTREL_BACKGROUND))
        self.close_main(app, wid)

    def test_box_caption_follows_the_program_file_name(self):
        names = [("DemoApp.Main", "Demoapp"), ("vIEWER", "viewer"),
                 ("PICTURES.tool.bin", "Pictures")]
        with tempfile.TemporaryDirectory() as folder:
            for name, title in names:
                with self.subTest(name=name):
                    path = copy_program(variant("Vistrel_NoPhoto"), folder, name)
                    app, wid = self.start_main([path])
                    self.x.key(wid, "Return")
                    answer(self.x, self.wait_box(app, title, exclude=(wid,)))
                    self.close_main(app, wid)


class BoxPaintingTest(SessionTestCase, unittest.TestCase):
    """The error box paints its text at once, whether it lies inside the main window or
    not, while every processor is busy."""

    repeats = 20
    paint_time = 1.0

    def test_box_paints_within_a_second_inside_and_outside_the_main_window(self):
        load = CpuLoad(seconds=120)
        self.addCleanup(load.stop)
        for way, client, wholly_inside in (("wider than the window", None, False),
                                           ("inside the enlarged window", (700, 500), True)):
            with self.subTest(way=way):
                app, wid = self.start_main([variant("Vistrel_NoPhoto")])
                if client:
                    self.resize_client(wid, *client)
                for attempt in range(1, self.repeats + 1):
                    self.x.key(wid, "space")
                    box = self.x.wait_window(pid=app.pid, exclude=(wid,), app=app)
                    seen = time.monotonic()
                    self.assertEqual(inside(self.x.outer_rect(box), self.x.outer_rect(wid)),
                                     wholly_inside)

                    def painted():
                        shot = self.client_shot(box)
                        return has_stop_icon(shot) and has_text(shot)
                    poll(painted, self.paint_time - (time.monotonic() - seen),
                         f"box {attempt} {way} to paint")
                    answer(self.x, box)
                self.close_main(app, wid)



if __name__ == "__main__":
    unittest.main(verbosity=2)
