# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""The rules every main window follows under a real window manager: caption, class,
size, centring, decorations, closing, the start-up switches, and every start
without a display that can be reached."""

import os
import signal
import socket
import subprocess
import tempfile
import unittest

from test_support import (CAPTION, EXTENTS, MAIN_CLASS, QUILLON, QUILLON_CLIENT, VISTREL,
                          VISTREL_CLIENT, SessionTestCase, centred_origin, client_size,
                          save_screenshot)
from xsession import Extents, Rect, poll

# The caption bar's rows, inside the 5-pixel border above it and the client below.
CAPTION_ROWS = range(6, 23)
CLOSE_BUTTON_WIDTH = 19


def wm_barrier(x, wid):
    """Returns once icewm has handled everything sent before: a state change asked
    for now is answered only after the input events queued ahead of it."""
    x.run(["wmctrl", "-i", "-r", hex(wid), "-b", "add,above"])
    poll(lambda: "_NET_WM_STATE_ABOVE" in x.net_wm_state(wid), 5, "icewm to catch up")
    x.run(["wmctrl", "-i", "-r", hex(wid), "-b", "remove,above"])
    poll(lambda: "_NET_WM_STATE_ABOVE" not in x.net_wm_state(wid), 5, "icewm to catch up")


class MainWindowTest(SessionTestCase, unittest.TestCase):
    # Not the default size, so a window placed by a fixed guess would be off.
    screen = "800x600x24"
    size = (800, 600)

    def test_window_opens_centred_with_caption_class_and_client_size(self):
        for path, client in ((VISTREL, VISTREL_CLIENT), (QUILLON, QUILLON_CLIENT)):
            name = os.path.basename(path)
            with self.subTest(program=name):
                app, wid = self.start_main([path])
                self.assertEqual(self.x.title(wid), CAPTION)
                self.assertEqual(self.x.wm_class(wid), (name, MAIN_CLASS))
                self.assertEqual(self.x.frame_extents(wid), Extents(*EXTENTS))
                outer = self.x.outer_rect(wid)
                self.assertEqual(client_size(self.x, wid), client)
                self.assertEqual((outer.x, outer.y),
                                 centred_origin(self.size, outer.width, outer.height))
                self.assertEqual(self.x.wm_state(wid), 1)
                self.assertEqual(self.x.active_window(), wid)
                save_screenshot(self.x.wait_painted(wid), f"{name.lower()}.png")
                self.close_main(app, wid)

    def test_window_offers_only_the_window_menu_and_the_close_button(self):
        app, wid = self.start_main([VISTREL])
        hints = self.x.motif_hints(wid)
        self.assertEqual(hints.function_names(), {"RESIZE", "MOVE", "CLOSE"})
        self.assertEqual(hints.decoration_names(), {"BORDER", "RESIZEH", "TITLE", "MENU"})
        # What icewm makes of the hints: no way to minimise or maximise the window.
        actions = set(self.x.prop(wid, "_NET_WM_ALLOWED_ACTIONS", "32a"))
        self.assertLessEqual({"_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_RESIZE",
                              "_NET_WM_ACTION_CLOSE"}, actions)
        self.assertFalse({"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                          "_NET_WM_ACTION_MAXIMIZE_VERT"} & actions)
        # And on screen: the close button at the right, no button next to it.
        shot = self.x.screenshot(wid)
        close_left = shot.width - EXTENTS[1] - CLOSE_BUTTON_WIDTH
        rows = Rect(0, CAPTION_ROWS[0], 0, len(CAPTION_ROWS))
        close = shot.crop(Rect(close_left, rows.y, CLOSE_BUTTON_WIDTH, rows.height))
        beside = shot.crop(Rect(close_left - 2 * CLOSE_BUTTON_WIDTH, rows.y,
                                2 * CLOSE_BUTTON_WIDTH, rows.height))
        self.assertFalse(close.is_uniform())
        self.assertTrue(beside.is_uniform())
        self.close_main(app, wid)

    def test_double_click_on_caption_does_not_maximise(self):
        app, wid = self.start_main([VISTREL])
        outer = self.x.outer_rect(wid)
        self.x.run(["xdotool", "mousemove", str(outer.x + 60), str(outer.y + 12),
                    "click", "--repeat", "2", "--delay", "80", "1"])
        wm_barrier(self.x, wid)
        self.assertEqual(self.x.outer_rect(wid), outer)
        self.assertFalse({"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}
                         & self.x.net_wm_state(wid))
        self.close_main(app, wid)

    def test_dragging_the_border_resizes_the_window(self):
        app, wid = self.start_main([VISTREL])
        outer = self.x.outer_rect(wid)
        corner = (outer.x + outer.width - 2, outer.y + outer.height - 2)
        grow = (102, 82)
        # Paced like a hand: icewm drops a drag whose release arrives before it took the grab.
        pause = ["sleep", "0.05"]
        self.x.run(["xdotool", "mousemove", *map(str, corner), "mousedown", "1", *pause,
                    "mousemove", "--sync", str(corner[0] + grow[0] // 2),
                    str(corner[1] + grow[1] // 2), *pause,
                    "mousemove", "--sync", str(corner[0] + grow[0]), str(corner[1] + grow[1]),
                    *pause, "mouseup", "1"])
        expected = (VISTREL_CLIENT[0] + grow[0], VISTREL_CLIENT[1] + grow[1])
        poll(lambda: client_size(self.x, wid) == expected, 5, f"client size {expected}")
        moved = self.x.outer_rect(wid)
        self.assertEqual((moved.x, moved.y), (outer.x, outer.y))
        self.close_main(app, wid)

    def test_every_close_road_ends_the_program_with_zero(self):
        def close_button(wid):
            outer = self.x.outer_rect(wid)
            self.click_screen(outer.x + outer.width - EXTENTS[1] - CLOSE_BUTTON_WIDTH // 2,
                              outer.y + EXTENTS[2] // 2)

        roads = {
            "close button": close_button,
            "Alt+F4": lambda wid: self.x.key(wid, "alt+F4"),
            "close request": self.x.close,
            "end of the session": lambda wid: os.kill(self.x.pid_of(wid), signal.SIGTERM),
        }
        for road, close in roads.items():
            with self.subTest(road=road):
                app, wid = self.start_main([VISTREL])
                close(wid)
                self.assertEqual(app.wait_exit(), 0, app.stderr())
                self.assertNotIn(wid, self.x.windows())

    def test_iconic_switch_starts_minimised_and_restores_centred(self):
        app = self.start([VISTREL, "-iconic"])
        wid = self.x.wait_window(pid=app.pid, wm_class=MAIN_CLASS, app=app)
        poll(lambda: self.x.wm_state(wid) == 3, 5, "the window to be iconic")
        self.assertFalse(self.x.geometry(wid)[1])
        self.assertNotEqual(self.x.active_window(), wid)
        self.x.run(["wmctrl", "-i", "-a", hex(wid)])
        poll(lambda: self.x.geometry(wid)[1], 5, "the window to be mapped")
        self.x.wait_painted(wid)
        outer = self.x.outer_rect(wid)
        self.assertEqual(client_size(self.x, wid), VISTREL_CLIENT)
        self.assertEqual((outer.x, outer.y), centred_origin(self.size, outer.width, outer.height))
        self.close_main(app, wid)

    def test_maximized_switch_starts_maximised(self):
        app, wid = self.start_main([VISTREL, "-maximized"])
        self.assertLessEqual({"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"},
                             self.x.net_wm_state(wid))
        outer = self.x.outer_rect(wid)
        self.assertLessEqual(outer.x, 0)
        self.assertGreaterEqual(outer.x + outer.width, self.size[0])
        self.assertGreater(client_size(self.x, wid)[1], self.size[1] * 3 // 4)
        self.assertEqual(self.x.active_window(), wid)
        self.close_main(app, wid)

    def test_only_a_window_that_takes_text_loads_an_input_method(self):
        # Vistrel's window has nothing to type into; Quillon's memo takes text.
        for path, loaded in ((VISTREL, False), (QUILLON, True)):
            with self.subTest(program=os.path.basename(path)):
                app, wid = self.start_main([path], env={"QT_IM_MODULE": None})
                with open(f"/proc/{app.pid}/maps", encoding="utf-8") as maps:
                    plugin = "/platforminputcontexts/" in maps.read()
                self.assertEqual(plugin, loaded)
                self.close_main(app, wid)


def unused_display():
    """A display number that no X server here listens on."""
    with open("/proc/net/unix") as f:
        sockets = f.read()
    return next(f":{n}" for n in range(4711, 5000) if f"/tmp/.X11-unix/X{n} " not in sockets
                and f"/tmp/.X11-unix/X{n}\n" not in sockets)


class ForgedMessageTest(SessionTestCase, unittest.TestCase):
    """Any client may send the window messages that the toolkit warns about."""

    # The first 3 of a kind, then a count at 10, 100, 1000 and 10000.
    LINES_FOR_20000 = 7

    def test_forged_client_messages_give_a_few_lines_and_the_window_still_closes_with_0(self):
        cases = [
            ("an unknown protocol", "WM_PROTOCOLS", ["_FORGED_PROTOCOL"], 20000, self.LINES_FOR_20000),
            ("an unknown message", "_FORGED_MESSAGE", [], 20000, self.LINES_FOR_20000),
            ("a few unknown protocols", "WM_PROTOCOLS", ["_FORGED_PROTOCOL"], 50, 4),
        ]
        for name, message, values, count, most in cases:
            for path in (VISTREL, QUILLON):
                with self.subTest(program=os.path.basename(path), message=name):
                    app, wid = self.start_main([path])
                    self.x.send_client_message(wid, message, values, count)
                    # All handled before the close: a close left unanswered for long upsets icewm.
                    self.x.wait_caught_up(wid, timeout=60)
                    self.close_main(app, wid)
                    lines = app.stderr().splitlines()
                    print(f"{os.path.basename(path)}, {count} × {name}: {len(lines)} lines")
                    self.assertLessEqual(len(lines), most, lines[:10])


class NoDisplayTest(unittest.TestCase):

    def test_every_display_that_cannot_be_reached_is_one_line_and_exit_1(self):
        base = {k: v for k, v in os.environ.items()
                if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY")}
        with tempfile.TemporaryDirectory() as runtime:
            # A compositor's socket left behind: the file is there, nobody listens.
            with socket.socket(socket.AF_UNIX) as left:
                left.bind(os.path.join(runtime, "wayland-none"))
            roads = {  # what the environment names, the start of the line
                "no DISPLAY": ({}, "cannot open a display (DISPLAY is not set)"),
                "no X server there": ({"DISPLAY": unused_display()}, "cannot open a display (:"),
                "a Wayland socket with nothing behind it": (
                    {"WAYLAND_DISPLAY": "wayland-none", "XDG_RUNTIME_DIR": runtime},
                    'cannot start the display platform "wayland"'),
                "no such platform": ({"QT_QPA_PLATFORM": "bogus"},
                                     'cannot start the display platform "bogus"'),
                "Wayland asked for, no compositor": (
                    {"QT_QPA_PLATFORM": "wayland", "XDG_RUNTIME_DIR": runtime},
                    'cannot start the display platform "wayland"'),
            }
            for path in (VISTREL, QUILLON):
                for road, (env, line) in roads.items():
                    with self.subTest(program=os.path.basename(path), road=road):
                        done = subprocess.run([path], env=dict(base, **env), capture_output=True,
                                              text=True, timeout=10, stdin=subprocess.DEVNULL)
                        # A signal (a core dump) would give a negative code.
                        self.assertEqual(done.returncode, 1, done.stderr)
                        self.assertEqual(len(done.stderr.splitlines()), 1, done.stderr)
                        self.assertTrue(done.stderr.startswith(line), done.stderr)
                        self.assertEqual(done.stdout, "")


if __name__ == "__main__":
    unittest.main(verbosity=2)
