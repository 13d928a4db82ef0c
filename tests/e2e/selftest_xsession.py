# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Checks the end-to-end harness against small stock X programs (and a built
Vistrel when there is one)."""

import os
import re
import sys
import tempfile
import textwrap
import unittest

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Extents, MotifHints, Rect, XSession, poll  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
VISTREL = os.environ.get("VISTREL", os.path.join(ROOT, "build", "bin", "Vistrel"))
RED, BLUE = (255, 0, 0), (0, 0, 255)


def read_png_rgb(path):
    """Width, height and RGB bytes of a PNG file."""
    with Image.open(path) as image:
        assert image.format == "PNG" and image.mode == "RGB", (image.format, image.mode)
        return image.width, image.height, image.tobytes()


def events(log, kind):
    """The records of one event kind in xev's output."""
    return [r for r in log.split("\n\n") if r.startswith(kind + " event")]


def key_presses(log):
    """(key name, modifier state) of every KeyPress that xev logged."""
    found = (re.search(r"state (0x[0-9a-f]+), keycode \d+ \(keysym 0x[0-9a-f]+, (\w+)\)", r)
             for r in events(log, "KeyPress"))
    return [(m.group(2), int(m.group(1), 16)) for m in found if m]


def start_logo(x):
    app = x.start(["xlogo", "-geometry", "200x150+100+80", "-bg", "red", "-fg", "blue"])
    return app, x.wait_window(wm_class="XLogo", app=app)


class XSessionTest(unittest.TestCase):

    def test_session_sets_screen_and_dpi_runs_icewm_and_goes_away(self):
        with XSession(screen="800x600x24", dpi=120) as x:
            server = x.server_pid
            self.assertEqual(x.screen_size(), (800, 600))
            self.assertIn("Xft.dpi:\t120", x.run(["xrdb", "-query"]))
            self.assertTrue(x.root_prop("_NET_SUPPORTING_WM_CHECK", "32x"))
        # The display number may already serve another session; the server itself must be gone.
        with self.assertRaises(ProcessLookupError):
            os.kill(server, 0)

    def test_geometry_frame_and_properties_of_a_managed_window(self):
        with XSession() as x:
            _, wid = start_logo(x)
            self.assertEqual(x.wm_class(wid), ("xlogo", "XLogo"))
            self.assertEqual(x.title(wid), "xlogo")
            self.assertIsNone(x.motif_hints(wid))
            self.assertEqual(x.frame_extents(wid), Extents(5, 5, 24, 5))
            client = x.client_rect(wid)
            self.assertEqual((client.width, client.height), (200, 150))
            # icewm places the frame at the requested corner, the client inside it.
            self.assertEqual(x.outer_rect(wid), Rect(100, 80, 210, 179))
            self.assertEqual((client.x, client.y), (105, 104))

    def test_screenshots_show_the_window_and_save_as_png(self):
        with XSession() as x:
            _, wid = start_logo(x)
            outer = x.wait_painted(wid)
            client = x.screenshot(wid, frame=False)
            root = x.screenshot()
            self.assertEqual((outer.width, outer.height), (210, 179))
            self.assertEqual((client.width, client.height), (200, 150))
            self.assertEqual(outer.pixel(5 + 2, 24 + 2), RED)
            self.assertEqual(client.pixel(2, 2), RED)
            self.assertEqual(root.pixel(105 + 2, 104 + 2), RED)
            self.assertIn(BLUE, {client.pixel(x_, 75) for x_ in range(200)})
            self.assertNotEqual(outer.pixel(2, 2), RED)  # the frame
            with tempfile.TemporaryDirectory() as tmp:
                path = os.path.join(tmp, "logo.png")
                outer.save_png(path)
                self.assertEqual(read_png_rgb(path), (outer.width, outer.height, outer.rgb))

    def test_captions_are_drawn_in_latin_and_japanese(self):
        with XSession() as x:
            app = x.start(["xlogo", "-geometry", "400x100+50+50"])
            wid = x.wait_window(wm_class="XLogo", app=app)
            for title in ("Form1", "アプリケーション エラー"):
                with self.subTest(title=title):
                    x.run(["xdotool", "set_window", "--name", title, str(wid)])
                    poll(lambda: x.title(wid) == title, 5, "the new title")
                    # The caption bar below the frame's edge, clear of the icons and the buttons.
                    poll(lambda: not x.screenshot(wid).crop(Rect(60, 6, 200, 16)).is_uniform(), 5,
                         f"the caption {title!r} to be drawn")

    def test_motif_hints_name_their_bits(self):
        cases = [  # functions, decorations, expected names of each
            (0x26, 0x1E, {"RESIZE", "MOVE", "CLOSE"}, {"BORDER", "RESIZEH", "TITLE", "MENU"}),
            (0x01, 0x7E, {"ALL"}, {"BORDER", "RESIZEH", "TITLE", "MENU", "MINIMIZE", "MAXIMIZE"}),
            (0x18, 0x00, {"MINIMIZE", "MAXIMIZE"}, set()),
        ]
        for functions, decorations, function_names, decoration_names in cases:
            with self.subTest(functions=functions, decorations=decorations):
                hints = MotifHints(3, functions, decorations, 0, 0)
                self.assertEqual(hints.function_names(), function_names)
                self.assertEqual(hints.decoration_names(), decoration_names)

    def test_keys_and_clicks_reach_the_window(self):
        with XSession() as x:
            app = x.start(["xev"])
            wid = x.wait_window(title="Event Tester", app=app)
            x.key(wid, "a", "alt+b")
            x.key(wid, "c")
            x.click(wid, 50, 40)
            poll(lambda: events(app.stdout(), "ButtonPress"), 5, "the click")
            presses = [p for p in key_presses(app.stdout()) if p[0] in "abc"]
            alt = 0x8
            self.assertEqual(presses, [("a", 0), ("b", alt), ("c", 0)])
            self.assertIn("(50,40)", events(app.stdout(), "ButtonPress")[0])

    def test_close_by_window_manager_ends_the_program(self):
        with XSession() as x:
            app, wid = start_logo(x)
            x.close(wid)
            self.assertEqual(app.wait_exit(5), 0)
            self.assertNotIn(wid, x.windows())

    def test_a_busy_program_is_closed_once_it_has_caught_up_and_the_window_manager_lives_on(self):
        # A client that answers pings and ends on a close, busy for 4 s after it maps:
        # left to icewm, the close comes at once and the late answer kills icewm.
        client = textwrap.dedent("""\
            import os, time, Xlib.display, Xlib.protocol.event
            from Xlib import X
            d = Xlib.display.Display()
            root = d.screen().root
            w = root.create_window(10, 10, 100, 100, 0, X.CopyFromParent)
            w.change_property(d.intern_atom("_NET_WM_PID"), d.intern_atom("CARDINAL"), 32, [os.getpid()])
            ping, close = d.intern_atom("_NET_WM_PING"), d.intern_atom("WM_DELETE_WINDOW")
            w.set_wm_protocols([close, ping])
            w.map()
            d.sync()
            print("mapped", flush=True)
            time.sleep(4)
            while True:
                e = d.next_event()
                if e.type == X.ClientMessage and e.data[1][0] == ping:
                    answer = Xlib.protocol.event.ClientMessage(
                        window=root, client_type=e.client_type, data=(32, list(e.data[1])))
                    root.send_event(answer, event_mask=X.StructureNotifyMask | X.SubstructureRedirectMask)
                    d.flush()
                elif e.type == X.ClientMessage and e.data[1][0] == close:
                    break
            """)
        with XSession() as x:
            manager = x._servers[-1]
            app = x.start([sys.executable, "-c", client])
            wid = x.wait_window(pid=app.pid, app=app)
            poll(lambda: app.stdout() == "mapped\n", 5, "the client to map its window")
            x.close(wid)
            self.assertEqual(app.wait_exit(10), 0)
            # icewm still manages new windows.
            start_logo(x)
            self.assertIsNone(manager.poll())

    def test_message_box_is_found_by_pid_titled_and_answered(self):
        with XSession() as x:
            app = x.start(["xmessage", "-default", "OK", "-buttons", "OK:3", "Something failed"])
            wid = x.wait_window(wm_class="Xmessage", app=app)
            # Qt writes _NET_WM_PID on its windows; the X toolkit does not, so do it here.
            x.run(["xprop", "-id", hex(wid), "-f", "_NET_WM_PID", "32c",
                   "-set", "_NET_WM_PID", str(app.pid)])
            other, _ = start_logo(x)
            box = x.message_box(app, main_wid=0)
            self.assertEqual(box, wid)
            self.assertEqual(x.title(box), "xmessage")
            x.press_ok(box)
            self.assertEqual(app.wait_exit(5), 3)
            self.assertTrue(other.running())

    def test_waits_fail_fast_and_with_a_deadline(self):
        with XSession() as x:
            gone = x.start(["false"])
            with self.assertRaisesRegex(RuntimeError, "exited with 1"):
                x.wait_window(wm_class="Nothing", app=gone, timeout=5)
            with self.assertRaises(TimeoutError):
                x.wait_window(title="no such window", timeout=0.3)
            app, _ = start_logo(x)
            with self.assertRaises(TimeoutError):
                app.wait_exit(0.2)

    def test_without_window_manager_windows_are_the_root_children(self):
        with XSession(wm=False) as x:
            _, wid = start_logo(x)
            self.assertEqual(x.frame_extents(wid), Extents(0, 0, 0, 0))
            self.assertEqual(x.outer_rect(wid), Rect(100, 80, 200, 150))
            self.assertEqual(x.wait_painted(wid).pixel(2, 2), RED)

    @unittest.skipUnless(os.access(VISTREL, os.X_OK), f"{VISTREL} is not built")
    def test_qt_program_is_found_by_pid_and_closes_with_zero(self):
        with XSession() as x:
            app = x.start([VISTREL])
            wid = x.wait_window(pid=app.pid, wm_class="TForm1", app=app)
            self.assertEqual(x.title(wid), "Form1")
            self.assertIsNotNone(x.motif_hints(wid))
            x.wait_painted(wid)
            x.close(wid)
            self.assertEqual(app.wait_exit(10), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
