# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""What a program does before its window shows: the command line changes nothing,
a screen Qt cannot paint on ends in one line, nothing is started behind the user's
back, standard streams closed or broken change nothing, an X server or an authority
file that would refuse or hold the start ends it in one line, and the frame size is
asked only of a window manager that answers."""

import os
import re
import socket
import subprocess
import tempfile
import threading
import unittest

import Xlib.display
import Xlib.protocol.event

from test_support import (CAPTION, MAIN_CLASS, QUILLON, VISTREL, VISTREL_CLIENT,
                          SessionTestCase, centred_origin)
from xsession import XSession, poll

TOOLKIT_SWITCHES = ["-geometry", "+10+10", "-qwindowtitle", "Hello", "-style", "Windows",
                    "-reverse"]


class CommandLineTest(SessionTestCase, unittest.TestCase):

    def test_toolkit_switches_open_the_window_exactly_as_without_them(self):
        seen = []
        for argv in ([VISTREL], [VISTREL] + TOOLKIT_SWITCHES):
            with self.subTest(argv=argv):
                app, wid = self.start_main(argv)
                outer = self.x.outer_rect(wid)
                self.assertEqual(self.x.title(wid), CAPTION)
                self.assertEqual((outer.x, outer.y),
                                 centred_origin(self.x.screen_size(), outer.width, outer.height))
                seen.append((outer, self.x.wait_painted(wid).rgb))
                self.close_main(app, wid)
        self.assertEqual(seen[1][0], seen[0][0])
        self.assertTrue(seen[1][1] == seen[0][1], "the window's pixels differ")


class ScreenDepthTest(unittest.TestCase):

    def test_on_an_8_bit_screen_each_program_says_so_in_one_line_and_exits_1(self):
        with XSession(screen="1024x768x8", wm=False) as x:
            for path in (VISTREL, QUILLON):
                with self.subTest(program=os.path.basename(path)):
                    done = subprocess.run([path], env=x.env, capture_output=True, text=True,
                                          timeout=10, stdin=subprocess.DEVNULL)
                    self.assertEqual(done.returncode, 1, done.stderr)
                    self.assertEqual(done.stderr.splitlines(), [
                        "cannot draw on this display: it has 8 bits per pixel, "
                        "at least 15 are needed"])
                    self.assertEqual(x.windows(), [])

    def test_on_a_15_bit_screen_the_window_opens_and_paints(self):
        with XSession(screen="1024x768x15", wm=False) as x:
            app = x.start([VISTREL])
            x.wait_painted(x.wait_window(wm_class=MAIN_CLASS, app=app))
            app.stop()
            self.assertEqual(app.wait_exit(), 0, app.stderr())


class NothingStartedTest(SessionTestCase, unittest.TestCase):

    def test_without_a_session_bus_no_program_is_run_and_no_process_made(self):
        for path in (VISTREL, QUILLON):
            with self.subTest(program=os.path.basename(path)), \
                    tempfile.TemporaryDirectory() as runtime:
                log = os.path.join(runtime, "strace.log")
                app = self.start(["strace", "-f", "-qq", "-o", log,
                                  "-e", "trace=execve,execveat,clone,clone3,fork,vfork", path],
                                 env={"DBUS_SESSION_BUS_ADDRESS": None,
                                      "AT_SPI_BUS_ADDRESS": None, "XDG_RUNTIME_DIR": runtime})
                wid = self.x.wait_window(wm_class=MAIN_CLASS, app=app)
                self.x.wait_painted(wid)
                self.close_main(app, wid)
                with open(log) as f:
                    calls = f.read().splitlines()
                runs = [c for c in calls if re.search(r"\bexecve(at)?\(", c)]
                self.assertEqual(len(runs), 1, "\n".join(runs))
                self.assertIn(f'execve("{path}"', runs[0])
                # Threads share the address space; anything else is a new process.
                processes = [c for c in calls if re.search(r"\b(v?fork|clone3?)\(", c)
                             and "CLONE_THREAD" not in c]
                self.assertEqual(processes, [])


def forge_protocol_messages(x, wid, count):
    """Sends the window WM_PROTOCOLS messages naming a protocol it never took part in,
    each of which the toolkit warns about on stderr."""
    display = Xlib.display.Display(x.display)
    try:
        window = display.create_resource_object("window", wid)
        protocols, bogus = display.intern_atom("WM_PROTOCOLS"), display.intern_atom("_TEST_FORGED")
        for _ in range(count):
            window.send_event(Xlib.protocol.event.ClientMessage(
                window=window, client_type=protocols, data=(32, [bogus, 0, 0, 0, 0])))
        display.sync()
    finally:
        display.close()


class StandardStreamsTest(SessionTestCase, unittest.TestCase):

    def forged_then_closed(self, app):
        wid = self.x.wait_window(pid=app.pid, wm_class=MAIN_CLASS, app=app)
        self.x.wait_painted(wid)
        forge_protocol_messages(self.x, wid, 50)
        # Another client is served at once, and the window still works and ends.
        self.x.run(["xprop", "-root", "_NET_SUPPORTED"], timeout=5)
        self.x.wait_painted(wid)
        self.close_main(app, wid)

    def test_with_stderr_closed_forged_messages_reach_neither_the_x_server_nor_the_window(self):
        for path in (VISTREL, QUILLON):
            with self.subTest(program=os.path.basename(path)):
                self.forged_then_closed(self.start(["/bin/sh", "-c", 'exec "$0" 2>&-', path]))

    def test_with_stderr_a_broken_pipe_forged_messages_end_nothing(self):
        # The same process, its stderr the write end of a pipe whose read end is closed,
        # and SIGPIPE's default action back (Python ignores it).
        broken = ("import os, signal, sys; r, w = os.pipe(); os.close(r); os.dup2(w, 2); os.close(w); "
                  "signal.signal(signal.SIGPIPE, signal.SIG_DFL); os.execv(sys.argv[1], sys.argv[1:])")
        self.forged_then_closed(self.start(["/usr/bin/python3", "-c", broken, VISTREL]))


def broken_pipe_run(argv, env):
    """Runs a program to its end with stderr a pipe nobody reads; its exit code."""
    read, write = os.pipe()
    os.close(read)
    try:
        return subprocess.run(argv, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=write, timeout=10).returncode
    finally:
        os.close(write)


class RefusedStartTest(unittest.TestCase):

    def base_env(self):
        return {k: v for k, v in os.environ.items()
                if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY")}

    def test_without_a_display_and_stderr_a_broken_pipe_the_exit_code_is_1(self):
        for path in (VISTREL, QUILLON):
            with self.subTest(program=os.path.basename(path)):
                self.assertEqual(broken_pipe_run([path], self.base_env()), 1)

    def test_an_authority_file_that_would_hold_the_start_is_one_line_and_exit_1(self):
        with XSession(wm=False) as x, tempfile.TemporaryDirectory() as folder:
            fifo = os.path.join(folder, "fifo")
            os.mkfifo(fifo)
            for name in ("/dev/zero", fifo):
                with self.subTest(xauthority=name):
                    done = subprocess.run([VISTREL], env=dict(x.env, XAUTHORITY=name), capture_output=True,
                                          text=True, timeout=10, stdin=subprocess.DEVNULL)
                    self.assertEqual(done.returncode, 1, done.stderr)
                    self.assertEqual(done.stderr, f"the X authority file {name} is not a regular file "
                                                  "of at most 1024 kB (XAUTHORITY)\n")
                    self.assertEqual(x.windows(), [])

    def test_an_x_server_that_refuses_the_client_is_named_in_one_line(self):
        reason = "Maximum number of clients reached"
        with RefusingXServer(reason) as display:
            for path in (VISTREL, QUILLON):
                with self.subTest(program=os.path.basename(path)):
                    done = subprocess.run([path], env=dict(self.base_env(), DISPLAY=display),
                                          capture_output=True, text=True, timeout=10,
                                          stdin=subprocess.DEVNULL)
                    self.assertEqual(done.returncode, 1, done.stderr)
                    self.assertEqual(done.stderr, f"the X server of display {display} refused the "
                                                  f"connection: {reason}\n")


class RefusingXServer:
    """An X server that answers every connection's set-up with a refusal, as a full one
    does, on an abstract socket (the X library tries it first): its display name."""

    def __init__(self, reason):
        reason = reason.encode()
        padded = reason + b"\0" * (-len(reason) % 4)
        # Failed, the reason's length, protocol 11.0, the padded reason's length in words.
        self.answer = bytes([0, len(reason)]) + (11).to_bytes(2, "little") + (0).to_bytes(2, "little") + \
            (len(padded) // 4).to_bytes(2, "little") + padded

    def __enter__(self):
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        number = next(n for n in range(5400, 5600) if self._bind(n))
        self.listener.listen(8)
        threading.Thread(target=self._serve, daemon=True).start()
        return f":{number}"

    def _bind(self, number):
        try:
            self.listener.bind(f"\0/tmp/.X11-unix/X{number}")
            return True
        except OSError:
            return False

    def _serve(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            with client:
                # The set-up request: byte order, version, and the lengths of what follows.
                request = client.recv(12)
                if len(request) == 12:
                    name_length = int.from_bytes(request[6:8], "little" if request[:1] == b"l" else "big")
                    data_length = int.from_bytes(request[8:10], "little" if request[:1] == b"l" else "big")
                    rest = (name_length + 3) // 4 * 4 + (data_length + 3) // 4 * 4
                    while rest > 0:
                        chunk = client.recv(rest)
                        if not chunk:
                            break
                        rest -= len(chunk)
                    client.sendall(self.answer)

    def __exit__(self, *exc):
        self.listener.close()
        return False


def announce(x, supported, check):
    """Plays a window manager's root-window announcement: the atoms of _NET_SUPPORTED
    and the window that _NET_SUPPORTING_WM_CHECK names."""
    x.run(["xprop", "-root", "-f", "_NET_SUPPORTED", "32a", "-set", "_NET_SUPPORTED",
           ",".join(supported)])
    # Of type WINDOW, as a window manager writes it (xprop would write CARDINAL).
    x.set_window_property(root_window(x), "_NET_SUPPORTING_WM_CHECK", check)


def root_window(x):
    return int(re.search(r"Window id: (0x[0-9a-f]+)", x.run(["xwininfo", "-root"])).group(1), 16)


class FrameRequestTest(unittest.TestCase):
    """The frame-size request goes only to a window manager that answers it; elsewhere
    the client area is centred at once. A client watching the root sees the requests."""

    def requests_seen(self, x):
        watcher = x.start(["stdbuf", "-oL", "xev", "-root", "-event", "substructure",
                           "-event", "property"])

        def watching():
            x.run(["xprop", "-root", "-f", "_TEST_PING", "8s", "-set", "_TEST_PING", "1"])
            return "PropertyNotify" in watcher.stdout()
        poll(watching, 5, "xev to watch the root")
        app = x.start([VISTREL])
        wid = x.wait_window(wm_class=MAIN_CLASS, app=app)
        x.wait_painted(wid)
        client = x.client_rect(wid)
        app.stop()
        watcher.stop()
        return watcher.stdout().count("(_NET_REQUEST_FRAME_EXTENTS)"), client

    def test_the_request_goes_only_to_a_running_window_manager_that_lists_it(self):
        gone = 0x1fffff  # a window that does not exist
        cases = [  # name, icewm runs?, announcement made (list, check window), requests
            ("icewm lists it", True, None, 1),
            ("no window manager", False, None, 0),
            ("one that has gone left its list", False, (["_NET_REQUEST_FRAME_EXTENTS"], gone), 0),
            # As weston's XWayland manager; the root plays the check window that names itself.
            ("one that does not list it", False, (["_NET_WM_STATE"], "root"), 0),
            # The same announcement listing it is asked, so the one above is read.
            ("one that lists it", False, (["_NET_REQUEST_FRAME_EXTENTS"], "root"), 1),
        ]
        for name, wm, announcement, expected in cases:
            with self.subTest(name), XSession(wm=wm) as x:
                if announcement:
                    supported, check = announcement
                    announce(x, supported, root_window(x) if check == "root" else check)
                requests, client = self.requests_seen(x)
                self.assertEqual(requests, expected)
                if not wm:
                    self.assertEqual((client.x, client.y),
                                     centred_origin(x.screen_size(), *VISTREL_CLIENT))


if __name__ == "__main__":
    unittest.main(verbosity=2)
