# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""The window rules under each window manager a user may run (icewm, openbox,
xfwm4, kwin_x11, fluxbox, awesome), with none at all, with one that answers the
frame-size request with nonsense, and on two monitors."""

import re
import subprocess
import unittest

import test_startup
from test_support import (MAIN_CLASS, QUILLON, VISTREL, VISTREL_CLIENT, centred_origin, client_size,
                          variant)
from xsession import XSession, poll

MAXIMIZED = {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}
MAXIMIZE_ACTIONS = {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}


class ManagedSession(XSession):
    """An X session with the window manager given instead of icewm."""

    def __init__(self, wm_argv, **kwargs):
        super().__init__(**kwargs)
        self.wm_argv = wm_argv

    def _start_wm(self):
        # xfwm4 reads its settings over a session bus of its own; both keep their
        # configuration in the session's folder.
        env = dict(self.env, XDG_CONFIG_HOME=self._tmp, HOME=self._tmp)
        with self._log("wm.log") as log:
            wm = subprocess.Popen(self.wm_argv, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                  stderr=log, start_new_session=True)
        self._servers.append(wm)
        self.wait_managing(wm, self.wm_argv[-1])


# name: command, whether it can be told to offer no maximising, and whether it
# takes that back after a window started maximised was restored (xfwm4 reads the
# functions hint only when it takes a window over).
WINDOW_MANAGERS = {
    "icewm": (["icewm"], True, True),
    "openbox": (["openbox"], False, False),
    "xfwm4": (["dbus-run-session", "--", "xfwm4", "--compositor=off"], True, False),
    # Without compositing, which would draw through llvmpipe; its settings go over
    # a session bus of its own.
    "kwin_x11": (["dbus-run-session", "--", "env", "KWIN_COMPOSE=N", "kwin_x11"], False, False),
    "fluxbox": (["fluxbox"], False, False),
}
# Where only the centring is checked: awesome 4.3 maps every window normal,
# whatever its initial state, and keeps one maximised when asked to remove the
# state (wmctrl), whatever window it is.
CENTRING_ONLY = {"awesome": ["awesome"]}
# How far a window manager that centres the frame itself may be off: awesome,
# and fluxbox for a box of odd height, round the centre the other way.
CENTRING_SLACK = {"awesome": 1, "fluxbox": 1}


def session(wm, **kwargs):
    if wm == "icewm":
        return XSession(**kwargs)
    argv = WINDOW_MANAGERS[wm][0] if wm in WINDOW_MANAGERS else CENTRING_ONLY[wm]
    return ManagedSession(argv, **kwargs)


def start_box(test, x, program):
    """A program started for the box it shows first, and that box once painted."""
    app = x.start([program])
    test.addCleanup(app.stop)
    box = x.wait_window(pid=app.pid, app=app)
    x.wait_painted(box)
    return app, box


def allowed_actions(x, wid):
    return set(x.prop(wid, "_NET_WM_ALLOWED_ACTIONS", "32a") or [])


class WindowRulesTest(unittest.TestCase):
    """The same rules, window manager by window manager."""

    def assertCentred(self, outer, screen, wm):
        left, top = centred_origin(screen, outer.width, outer.height)
        slack = CENTRING_SLACK.get(wm, 0)
        self.assertLessEqual(abs(outer.x - left), slack, (wm, outer))
        self.assertLessEqual(abs(outer.y - top), slack, (wm, outer))

    def start(self, x, argv):
        app = x.start(argv)
        self.addCleanup(app.stop)
        wid = x.wait_window(pid=app.pid, wm_class=MAIN_CLASS, app=app)
        x.wait_painted(wid)
        return app, wid

    def test_the_window_rules_under_each_window_manager(self):
        for wm, (_, told, retold) in WINDOW_MANAGERS.items():
            with self.subTest(wm=wm), session(wm) as x:
                screen = x.screen_size()
                app, wid = self.start(x, [VISTREL])
                normal = x.outer_rect(wid)
                self.assertEqual(client_size(x, wid), VISTREL_CLIENT)
                self.assertCentred(normal, screen, wm)
                if told:
                    self.assertFalse(MAXIMIZE_ACTIONS & allowed_actions(x, wid))
                    x.run(["xdotool", "mousemove", str(normal.x + 60), str(normal.y + 12),
                           "click", "--repeat", "2", "--delay", "80", "1"])
                    x.key(wid, "Tab")  # a round trip through the window manager and back
                    self.assertFalse(MAXIMIZED & x.net_wm_state(wid))
                    self.assertEqual(x.outer_rect(wid), normal)
                x.key(wid, "alt+F4")
                self.assertEqual(app.wait_exit(), 0, app.stderr())

                # Started maximised: the whole screen, then back to the centred size.
                app, wid = self.start(x, [VISTREL, "-maximized"])
                poll(lambda: MAXIMIZED <= x.net_wm_state(wid), 5, "the maximised state")
                poll(lambda: client_size(x, wid)[1] > screen[1] * 3 // 4, 5, "a maximised size")
                outer = x.outer_rect(wid)
                self.assertLessEqual(outer.x, 0)
                self.assertGreaterEqual(outer.x + outer.width, screen[0])
                x.run(["wmctrl", "-i", "-r", hex(wid), "-b", "remove,maximized_vert,maximized_horz"])
                poll(lambda: client_size(x, wid) == VISTREL_CLIENT, 5, "the normal size")
                restored = x.outer_rect(wid)
                self.assertCentred(restored, screen, wm)
                if retold:
                    poll(lambda: not MAXIMIZE_ACTIONS & allowed_actions(x, wid), 5,
                         "maximising to be refused again")
                x.close(wid)
                self.assertEqual(app.wait_exit(), 0, app.stderr())

                # Started minimised: not shown, not active; restored centred.
                app = x.start([VISTREL, "-iconic"])
                self.addCleanup(app.stop)
                wid = x.wait_window(pid=app.pid, wm_class=MAIN_CLASS, app=app)
                poll(lambda: x.wm_state(wid) == 3, 5, "the window to be iconic")
                self.assertFalse(x.geometry(wid)[1])
                # The focus, not _NET_ACTIVE_WINDOW: openbox leaves that naming the
                # window closed before, whose id the new one may have.
                self.assertNotEqual(int(x.run(["xdotool", "getwindowfocus"])), wid)
                x.run(["wmctrl", "-i", "-a", hex(wid)])
                poll(lambda: x.geometry(wid)[1], 5, "the window to be mapped")
                x.wait_painted(wid)
                self.assertEqual(x.outer_rect(wid), normal)
                x.close(wid)
                self.assertEqual(app.wait_exit(), 0, app.stderr())

    def test_both_programs_and_a_box_are_centred_by_their_frame_whoever_frames_them(self):
        # kwin_x11 and awesome do not list the frame-size request, fluxbox lists it and
        # never answers: these centre the frame themselves.
        for wm in ("icewm", "openbox", "xfwm4", "kwin_x11", "fluxbox", "awesome"):
            with self.subTest(wm=wm), session(wm) as x:
                for program in (VISTREL, QUILLON):
                    app, wid = self.start(x, [program])
                    self.assertCentred(x.outer_rect(wid), x.screen_size(), wm)
                    x.close(wid)
                    self.assertEqual(app.wait_exit(), 0, app.stderr())
                # And the box without an owner, the last-chance one, as the window.
                app, box = start_box(self, x, variant("Vistrel_NoLayout"))
                self.assertCentred(x.outer_rect(box), x.screen_size(), wm)
                x.press_ok(box)
                self.assertEqual(app.wait_exit(), 1)

    def test_a_window_manager_that_never_answers_is_not_asked(self):
        # Asking fluxbox, which lists the request, would hold the window back until
        # the program gave up waiting.
        with session("fluxbox") as x:
            watcher = x.start(["stdbuf", "-oL", "xev", "-root", "-event", "substructure",
                               "-event", "property"])
            poll(lambda: (x.run(["xprop", "-root", "-f", "_TEST_PING", "8s", "-set",
                                 "_TEST_PING", "1"]) or True)
                 and "PropertyNotify" in watcher.stdout(), 5, "xev to watch the root")
            app, wid = self.start(x, [VISTREL])
            # The window is made after the request would have gone out.
            poll(lambda: f"window {hex(wid)}," in watcher.stdout(), 5, "xev to see the window")
            self.assertEqual(watcher.stdout().count("(_NET_REQUEST_FRAME_EXTENTS)"), 0)

    def test_a_window_larger_than_its_monitor_keeps_its_size_and_its_sizing_border(self):
        # icewm would shrink it to fit (to 200 x 105); openbox keeps it anyway.
        for wm in ("icewm", "openbox"):
            with self.subTest(wm=wm), session(wm, screen="200x150x24") as x:
                _, wid = self.start(x, [VISTREL])
                self.assertEqual(client_size(x, wid), VISTREL_CLIENT)
                x.run(["xdotool", "windowsize", str(wid), "150", "100"])
                poll(lambda: client_size(x, wid) == (150, 100), 5, "the window to be made smaller")

    def test_a_window_taller_than_its_monitor_opens_against_its_top_edge(self):
        # Where the window manager alone knows the frame, it is asked to put the
        # frame's top edge there, centred across.
        for wm in ("icewm", "openbox", "kwin_x11", "fluxbox"):
            with self.subTest(wm=wm), session(wm, screen="300x150x24") as x:
                _, wid = self.start(x, [VISTREL])
                outer = x.outer_rect(wid)
                self.assertEqual(outer.y, 0)
                self.assertLessEqual(abs(outer.x - (300 - outer.width) // 2), CENTRING_SLACK.get(wm, 0))

    def test_alt_f4_closes_the_window_without_a_window_manager(self):
        with XSession(wm=False) as x:
            app, wid = self.start(x, [VISTREL])
            # Nothing but the program itself can take the keys here.
            x.run(["xdotool", "windowfocus", "--sync", str(wid)])
            try:
                x.run(["xdotool", "key", "alt+F4"])
            finally:
                x.run(["xdotool", "keyup", "Alt_L", "F4"], check=False)
            self.assertEqual(app.wait_exit(), 0, app.stderr())


class AbsurdFrameTest(unittest.TestCase):
    """A stand-in window manager that answers every frame-size request with the
    extents it is given, and manages nothing."""

    def place(self, extents):
        """The client rectangle of Vistrel's window on a 1024 x 768 screen whose
        window manager claims that frame (left, right, top, bottom)."""
        with XSession(wm=False) as x:
            root = test_startup.root_window(x)
            test_startup.announce(x, ["_NET_REQUEST_FRAME_EXTENTS"], root)
            # The root plays the check window that names itself.
            x.set_window_property(root, "_NET_SUPPORTING_WM_CHECK", root)
            watcher = x.start(["stdbuf", "-oL", "xev", "-root", "-event", "substructure",
                               "-event", "property"])
            poll(lambda: (x.run(["xprop", "-root", "-f", "_TEST_PING", "8s", "-set",
                                 "_TEST_PING", "1"]) or True)
                 and "PropertyNotify" in watcher.stdout(), 5, "xev to watch the root")
            app = x.start([VISTREL])
            self.addCleanup(app.stop)
            request = re.compile(r"ClientMessage event.*?window (0x[0-9a-f]+),\s+message_type "
                                 r"0x[0-9a-f]+ \(_NET_REQUEST_FRAME_EXTENTS\)", re.S)
            asked = poll(lambda: request.search(watcher.stdout()), 5, "the frame-size request")
            x.run(["xprop", "-id", asked.group(1), "-f", "_NET_FRAME_EXTENTS", "32c", "-set",
                   "_NET_FRAME_EXTENTS", ",".join(map(str, extents))], check=False)
            wid = x.wait_window(wm_class=MAIN_CLASS, app=app)
            x.wait_painted(wid)
            return x.client_rect(wid)

    def test_absurd_extents_count_as_none_and_the_window_lands_on_the_screen(self):
        left, top = centred_origin((1024, 768), *VISTREL_CLIENT)
        cases = [  # extents answered, where the client goes
            # Believed: the frame (100 more on the left and top) is centred.
            ((100, 0, 100, 0), (left + 50, top + 50)),
            ((30000, 30000, 30000, 30000), (left, top)),
            ((0, 0, 2000, 0), (left, top)),
            ((4294967295, 0, 24, 0), (left, top)),
        ]
        for extents, expected in cases:
            with self.subTest(extents=extents):
                client = self.place(extents)
                self.assertEqual((client.x, client.y), expected)
                self.assertTrue(client.x + client.width <= 1024 and client.y + client.height <= 768)


class MonitorsTest(unittest.TestCase):
    """Two monitors of 1024 x 768 side by side, made with xrandr on one screen; L at
    the origin takes over the screen's own output, so no monitor spans both."""

    def session(self, order, pointer, screen="2048x768x24"):
        """A session whose monitors are listed in order (names, "*" before the primary)."""
        x = XSession(screen=screen)
        x.__enter__()
        self.addCleanup(x.__exit__, None, None, None)
        places = {"L": ("+0+0", "screen"), "R": ("+1024+0", "none")}
        for name in order:
            place, output = places[name.lstrip("*")]
            x.run(["xrandr", "--setmonitor", name, "1024/270x768/203" + place, output])
        x.run(["xdotool", "mousemove", *map(str, pointer)])
        return x

    def assertCentredOn(self, monitor_left, outer):
        left, top = centred_origin((1024, 768), outer.width, outer.height)
        self.assertEqual((outer.x, outer.y), (monitor_left + left, top))

    def test_the_start_up_box_and_the_window_open_on_the_primary_not_under_the_pointer(self):
        x = self.session(["L", "*R"], pointer=(100, 100))
        app, box = start_box(self, x, variant("Vistrel_NoBitmap"))
        self.assertCentredOn(1024, x.outer_rect(box))
        x.press_ok(box)
        wid = x.wait_window(pid=app.pid, wm_class=MAIN_CLASS, app=app)
        x.wait_painted(wid)
        self.assertCentredOn(1024, x.outer_rect(wid))

    def test_the_last_chance_box_opens_on_the_primary_not_under_the_pointer(self):
        x = self.session(["L", "*R"], pointer=(100, 100))
        app, box = start_box(self, x, variant("Vistrel_NoLayout"))
        self.assertCentredOn(1024, x.outer_rect(box))
        x.press_ok(box)
        self.assertEqual(app.wait_exit(), 1)

    def test_with_no_primary_the_monitor_at_the_origin_is_the_primary(self):
        x = self.session(["R", "L"], pointer=(1500, 100))
        app = x.start([VISTREL])
        self.addCleanup(app.stop)
        wid = x.wait_window(pid=app.pid, wm_class=MAIN_CLASS, app=app)
        x.wait_painted(wid)
        self.assertCentredOn(0, x.outer_rect(wid))

    def test_a_box_whose_owner_is_on_no_monitor_opens_on_the_primary(self):
        # The window is moved onto R, and R is then removed: the screen still shows
        # it there, but no monitor does.
        x = self.session(["*L", "R"], pointer=(100, 100))
        app = x.start([variant("Vistrel_NoPhoto")])
        self.addCleanup(app.stop)
        wid = x.wait_window(pid=app.pid, wm_class=MAIN_CLASS, app=app)
        x.wait_painted(wid)
        x.run(["xdotool", "windowmove", str(wid), "1500", "300"])
        poll(lambda: x.outer_rect(wid).x >= 1100, 5, "the window to move onto R")
        x.run(["xrandr", "--delmonitor", "R"])
        poll(lambda: "R " not in x.run(["xrandr", "--listmonitors"]), 5, "R to go")
        x.key(wid, "space")
        box = x.wait_window(pid=app.pid, exclude=(wid,), app=app)
        x.wait_painted(box)
        self.assertGreaterEqual(x.outer_rect(wid).x, 1024)
        self.assertCentredOn(0, x.outer_rect(box))

if __name__ == "__main__":
    unittest.main(verbosity=2)
