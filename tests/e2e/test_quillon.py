# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Quillon's window as a user meets it: where the keyboard focus goes, what typing
and pasting do to the text (a paste nobody serves included), the reading order of
a line that starts right to left, and the text box following the window's size."""

import os
import signal
import sys
import tempfile
import unittest

from test_support import (MEMO_TOP, QUILLON, QUILLON_BUTTON, SessionTestCase, bounding_box,
                          clip, everything)
from xsession import Rect, poll

CLIPBOARD_OWNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "clipboard_owner.py")
SELECTIONS = ("CLIPBOARD", "PRIMARY")

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
# Left of the button: only the window colour, at any window size.
BACKGROUND_SPOT = (2, 15)


def brightness(rgb):
    return sum(rgb)


class MemoWindowTest(SessionTestCase, unittest.TestCase):

    def text(self, wid):
        """The text box's whole text, read as a user would: select all, copy, read the clipboard."""
        self.x.key(wid, "ctrl+a", "ctrl+c")
        return poll(lambda: self.x.run(["xclip", "-o", "-selection", "clipboard", "-t",
                                        "UTF8_STRING"], check=False), 5, "the copied text")

    def activate_another(self, wid, _):
        other = self.start(["xlogo"])
        logo = self.x.wait_window(wm_class="XLogo", app=other)
        self.x.activate(logo)
        self.assertNotEqual(self.x.active_window(), wid)

    def take_selections(self, how, folder):
        """Owners of CLIPBOARD and PRIMARY that serve "x", are stopped, refuse every
        request or go away at the first one; returned once they own both."""
        def owning():
            return all(self.x.selection_owner(name) for name in SELECTIONS)
        if how in ("serves", "stopped"):
            text = os.path.join(folder, "x")
            with open(text, "w") as f:
                f.write("x")
            owners = [self.start(["xclip", "-quiet", "-selection", name.lower(), "-i", text])
                      for name in SELECTIONS]
            poll(owning, 5, "xclip to own the selections")
            if how == "stopped":
                for owner in owners:
                    os.kill(owner.pid, signal.SIGSTOP)
            return owners
        owner = self.start([sys.executable, CLIPBOARD_OWNER] + (["--exit"] if how == "exits" else []))
        poll(lambda: owner.stdout() == "owning\n" or not owner.running(), 5, "the owner to start")
        self.assertTrue(owning(), owner.stderr())
        return [owner]

    def give_up_selections(self, owners):
        for owner in owners:
            owner.proc.kill()
            owner.proc.wait()
        poll(lambda: not any(self.x.selection_owner(name) for name in SELECTIONS), 5,
             "the selections to have no owner")

    def test_keys_reach_the_button_first_then_the_second_line_of_the_text(self):
        cases = [  # what the user does, the text then
            ("letters before Tab go nowhere, after it onto the empty second line",
             [("type", "zz"), ("key", "Tab"), ("type", "abc")], "Memo1\nabc"),
            ("Tab in the text leaves it without typing a tab, Shift+Tab comes back",
             [("key", "Tab"), ("type", "ab"), ("key", "Tab"), ("type", "cd"),
              ("key", "shift+Tab"), ("type", "ef")], "Memo1\nabef"),
            ("Enter, Space and Escape on the button do nothing, Enter in the text breaks the line",
             [("key", "Return"), ("key", "space"), ("key", "Escape"), ("key", "Tab"),
              ("type", "ab"), ("key", "Return"), ("type", "cd")], "Memo1\nab\ncd"),
            ("an arrow key on the button moves into the text, wrapping around",
             [("key", "Left"), ("type", "ab")], "Memo1\nab"),
            ("after another window was active the focus is back in the text",
             [("key", "Tab"), ("type", "ab"), ("away", None), ("type", "cd")], "Memo1\nabcd"),
        ]
        act = {"type": self.x.type_text, "key": self.x.key, "away": self.activate_another}
        for what, steps, expected in cases:
            with self.subTest(what):
                app, wid = self.start_main([QUILLON])
                for kind, keys in steps:
                    act[kind](wid, keys)
                self.assertEqual(self.text(wid), expected)
                self.close_main(app, wid)

    def test_a_paste_that_nobody_serves_leaves_the_text_and_the_program_running(self):
        roads = {
            "Ctrl+V": lambda wid: self.x.key(wid, "ctrl+v"),
            "Shift+Insert": lambda wid: self.x.key(wid, "shift+Insert"),
            # PRIMARY, at the end of the empty second line.
            "middle click": lambda wid: self.x.click(wid, 250, 58, button=2),
        }
        # Each road pastes once: the text an owner serves arrives three times.
        cases = [("serves", "Memo1\nxxx"), ("stopped", "Memo1\n"), ("refuses", "Memo1\n"),
                 ("exits", "Memo1\n")]
        with tempfile.TemporaryDirectory() as folder:
            for how, expected in cases:
                with self.subTest(owner=how):
                    app, wid = self.start_main([QUILLON])
                    self.x.key(wid, "Tab")
                    for road, paste in roads.items():
                        owners = self.take_selections(how, folder)
                        paste(wid)
                        # A stopped owner keeps the toolkit waiting about 5 s.
                        try:
                            self.x.wait_caught_up(wid, timeout=20, app=app)
                        except RuntimeError as error:
                            self.fail(f"after {road}: {error}")
                        self.give_up_selections(owners)
                    self.assertEqual(self.text(wid), expected)
                    self.close_main(app, wid)

    def test_a_line_that_starts_with_a_hebrew_letter_still_reads_left_to_right(self):
        def text_area(shot):
            return Rect(3, MEMO_TOP + 3, shot.width - 6, shot.height - MEMO_TOP - 6)

        def baselines(shot):
            """The last row of ink of each line (no letter here reaches below its baseline)."""
            area = text_area(shot)
            inked = [y for y in range(area.y, area.y + area.height)
                     if bounding_box(shot, Rect(area.x, y, area.width, 1), WHITE)]
            return [y for y in inked if y + 1 not in inked]

        app, wid = self.start_main([QUILLON])
        self.x.key(wid, "Tab")
        self.x.type_text(wid, "\u05d0 abc")
        self.x.key(wid, "Return")
        self.x.type_text(wid, "\u05d0")
        # The focus back on the button, so that no insertion point is drawn.
        self.x.key(wid, "Tab")
        shot = self.wait_client(wid, lambda s: len(baselines(s)) == 3, "three lines of text")
        area = text_area(shot)
        _, second, third = baselines(shot)
        # The lone letter of the third line, and the same place a line higher up.
        letter = bounding_box(shot, Rect(area.x, second + 1, area.width, third - second), WHITE)
        above = Rect(letter.x, letter.y - (third - second), letter.width, letter.height)
        self.assertEqual(shot.crop(above).rgb, shot.crop(letter).rgb)
        # What the second line holds besides lies right of it.
        line = bounding_box(shot, Rect(area.x, above.y, area.width, above.height), WHITE)
        self.assertEqual(line.x, letter.x)
        self.assertGreater(line.width, 3 * letter.width)
        self.close_main(app, wid)

    def test_focus_starts_on_the_button_drawn_as_default(self):
        b = QUILLON_BUTTON
        across, down = b.x + b.width // 2, b.y + b.height // 2

        def edges(inset):
            """Middle pixels of the left, top, right and bottom lines, inset from the rectangle."""
            return [(b.x + inset, down), (across, b.y + inset),
                    (b.x + b.width - 1 - inset, down), (across, b.y + b.height - 1 - inset)]

        def framed(shot):
            return shot.pixel(*edges(0)[0]) == BLACK

        app, wid = self.start_main([QUILLON])
        # The window's first activation gives the button the focus, which a busy
        # window manager may hand over after the first paint.
        self.x.activate(wid)
        focused = self.wait_client(wid, framed, "the button's focus frame")
        self.x.key(wid, "Tab")
        unfocused = self.wait_client(wid, lambda s: not framed(s), "the focus to move")
        background = focused.pixel(*BACKGROUND_SPOT)

        def raised(shot, inset):
            """Light left and top edges, dark right and bottom ones, against the window colour."""
            left, top, right, bottom = (brightness(shot.pixel(*e)) for e in edges(inset))
            return min(left, top) > brightness(background) > max(right, bottom)

        for state, shot in (("focused", focused), ("unfocused", unfocused)):
            with self.subTest(state):
                # The classic button covers its whole stored rectangle.
                button = bounding_box(shot, Rect(0, 0, shot.width, MEMO_TOP), background)
                self.assertEqual(button, QUILLON_BUTTON)
        # Without the focus the raised edges lie on the rectangle's own edge.
        self.assertTrue(raised(unfocused, 0), [unfocused.pixel(*e) for e in edges(0)])
        # With it, the emphasis is a black frame on that edge, the raised button a pixel inside.
        self.assertEqual({focused.pixel(*e) for e in edges(0)}, {BLACK})
        self.assertTrue(raised(focused, 1), [focused.pixel(*e) for e in edges(1)])
        self.close_main(app, wid)

    def test_text_box_fills_the_window_below_the_button_at_every_size(self):
        app, wid = self.start_main([QUILLON])
        sizes = [(384, 262), (284, 32), (284, 162), (60, 100)]
        for width, height in sizes:
            with self.subTest(size=(width, height)):
                self.resize_client(wid, width, height)
                shot = self.wait_client(wid, lambda s: (s.width, s.height) == (width, height),
                                        f"the window at {width}x{height}")
                background, whole = shot.pixel(*BACKGROUND_SPOT), everything(shot)
                # From just under the button down: the text box and nothing else.
                below = clip(Rect(0, MEMO_TOP - 4, width, height), whole)
                box = bounding_box(shot, below, background)
                if height <= MEMO_TOP:
                    self.assertIsNone(box)
                    continue
                self.assertEqual(box, Rect(0, MEMO_TOP, width, height - MEMO_TOP))
                self.assertEqual(shot.pixel(width // 2, (MEMO_TOP + height) // 2), WHITE)
                button = bounding_box(shot, Rect(0, 0, width, MEMO_TOP), background)
                self.assertEqual(button, clip(QUILLON_BUTTON, whole))
        self.close_main(app, wid)


if __name__ == "__main__":
    unittest.main(verbosity=2)
