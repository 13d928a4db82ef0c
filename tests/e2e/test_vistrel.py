# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Vistrel's picture area as a user sees it: the embedded drawing at start, the photo
after each press of the button, and both controls fixed when the window is resized."""

import unittest

from test_support import (PICTURE_AREA, VISTREL, VISTREL_BACKGROUND, VISTREL_BUTTON,
                          SessionTestCase, bounding_box, clip, drawing, everything, inside, photo,
                          stretch_misses)
from xsession import Rect


class PictureWindowTest(SessionTestCase, unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.drawing, cls.photo = drawing(), photo()

    def test_start_shows_the_drawing_filling_exactly_the_picture_area(self):
        app, wid = self.start_main([VISTREL])
        shot = self.wait_picture(wid, self.drawing, "drawing")
        # Outside the button and the picture only the window colour: no border, no spill.
        background = shot.pixel(*VISTREL_BACKGROUND)
        self.assertEqual(bounding_box(shot, Rect(0, 0, shot.width, PICTURE_AREA.y), background),
                         VISTREL_BUTTON)
        self.assertEqual(bounding_box(shot, Rect(0, PICTURE_AREA.y - 1, shot.width,
                                                 shot.height - PICTURE_AREA.y + 1), background),
                         PICTURE_AREA)
        self.close_main(app, wid)

    def test_every_way_of_pressing_the_button_shows_the_photo_and_again_on_the_next(self):
        presses = {
            "mouse": lambda wid: self.click_client(wid, VISTREL_BUTTON.x + 30,
                                                   VISTREL_BUTTON.y + 12),
            "Space": lambda wid: self.x.key(wid, "space"),
            "Enter": lambda wid: self.x.key(wid, "Return"),
        }
        for way, press in presses.items():
            with self.subTest(press=way):
                app, wid = self.start_main([VISTREL])
                self.wait_picture(wid, self.drawing, "drawing")
                press(wid)
                first = self.wait_picture(wid, self.photo, "photo")
                press(wid)
                again = self.wait_picture(wid, self.photo, "photo after the second press")
                self.assertEqual(again.crop(PICTURE_AREA).rgb, first.crop(PICTURE_AREA).rgb)
                self.close_main(app, wid)

    def test_covered_photo_comes_back_when_uncovered(self):
        app, wid = self.start_main([VISTREL])
        self.x.key(wid, "space")
        shown = self.wait_picture(wid, self.photo, "photo")
        client = self.x.client_rect(wid)
        cover = self.start(["xlogo", "-geometry", f"{client.width}x{client.height}"
                            f"+{client.x}+{client.y}"])
        logo = self.x.wait_window(wm_class="XLogo", app=cover)
        self.x.wait_painted(logo)
        self.assertTrue(stretch_misses(self.client_shot(wid).crop(PICTURE_AREA), self.photo))
        self.x.close(logo)
        cover.wait_exit()
        back = self.wait_picture(wid, self.photo, "photo after the second press")
        self.assertEqual(back.crop(PICTURE_AREA).rgb, shown.crop(PICTURE_AREA).rgb)
        self.close_main(app, wid)

    def test_resizing_leaves_button_and_picture_where_they_are(self):
        app, wid = self.start_main([VISTREL])
        before = self.wait_picture(wid, self.drawing, "drawing")
        for width, height in ((400, 300), (120, 70), (214, 162)):
            with self.subTest(size=(width, height)):
                self.resize_client(wid, width, height)
                shot = self.wait_client(wid, lambda s: (s.width, s.height) == (width, height),
                                        f"the window at {width}x{height}")
                for control in (VISTREL_BUTTON, PICTURE_AREA):
                    seen = clip(control, everything(shot))
                    self.assertEqual(shot.crop(seen).rgb, before.crop(seen).rgb)
                # Whatever room the window gains holds nothing but the window colour.
                background = before.pixel(*VISTREL_BACKGROUND)
                drawn = bounding_box(shot, Rect(0, 0, width, height), background)
                self.assertTrue(inside(drawn, bounding_box(before, everything(before), background)))
        self.close_main(app, wid)


if __name__ == "__main__":
    unittest.main(verbosity=2)
