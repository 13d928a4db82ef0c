# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""The window rules under each window manager a user may run (icewm, openbox,
xfwm4), with none at all, and with one that answers the frame-size request with
nonsense."""

import re
import subprocess
import unittest

import test_startup
from test_support import MAIN_CLASS, VISTREL, VISTREL_CLIENT, centred_origin, client_size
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

        def managing():
            if wm.poll() is not None:
                raise RuntimeError(f"{self.wm_argv[-1]} exited")
            check = self.root_prop("_NET_SUPPORTING_WM_CHECK", "32x")
            return check and self.prop(check[0], "_NET_SUPPORTING_WM_CHECK", "32x") == check
        poll(managing, 10, "the window manager to manage the screen")


# name: command, whether it can be told to offer no maximising, and whether it
# takes that back after a window started maximised was restored (xfwm4 reads the
# functions hint only when it takes a window over).
WINDOW_MANAGERS = {
    "icewm": (["icewm"], True, True),
    "openbox": (["openbox"], False, False),
    "xfwm4": (["dbus-run-session", "--", "xfwm4", "--compositor=off"], True, False),
}


def session(wm):
    if wm == "icewm":
        return XSession()
    return ManagedSession(WINDOW_MANAGERS[wm][0])


def allowed_actions(x, wid):
    return set(x.prop(wid, "_NET_WM_ALLOWED_ACTIONS", "32a") or [])


class WindowRulesTest(unittest.TestCase):
    """The same rules, window manager by window manager."""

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
                self.assertEqual((normal.x, normal.y),
                                 centred_origin(screen, normal.width, normal.height))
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
                self.assertEqual((restored.x, restored.y),
                                 centred_origin(screen, restored.width, restored.height))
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


if __name__ == "__main__":
    unittest.main(verbosity=2)
