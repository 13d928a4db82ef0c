# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""A private X server with a window manager for end-to-end tests.

    with XSession(screen="1024x768x24", dpi=120) as x:
        app = x.start(["build/bin/Vistrel"])
        wid = x.wait_window(pid=app.pid, wm_class="TForm1")
        x.close(wid)
        assert app.wait_exit() == 0

The server and window manager are the stock ones (Xvfb, icewm), input goes
through xdotool and resources through xrdb; window properties, geometry and the
close request go through python3-xlib, screenshots and PNG files through Pillow.
Every wait polls against a deadline.
"""

import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass

import Xlib.display
import Xlib.error
import Xlib.protocol.event
from PIL import Image as Picture
from Xlib import X, Xatom

POLL = 0.02
MODIFIERS = ("Alt_L", "Alt_R", "Control_L", "Control_R", "Shift_L", "Shift_R",
             "Super_L", "Super_R", "ISO_Level3_Shift")

# icewm's own title face, then one with the Japanese glyphs (fonts-ipafont-gothic).
TITLE_FONT = "DejaVu Sans:size=12,IPAGothic:size=12"

# Pillow's name for the pixel layout of each true-colour screen that Xvfb offers
# (depth, red mask, blue mask), least significant byte first.
RAW_LAYOUTS = {(24, 0xFF0000, 0xFF): "BGRX", (16, 0xF800, 0x1F): "BGR;16", (15, 0x7C00, 0x1F): "BGR;15"}

MOTIF_FUNCTIONS = ("ALL", "RESIZE", "MOVE", "MINIMIZE", "MAXIMIZE", "CLOSE")
MOTIF_DECORATIONS = ("ALL", "BORDER", "RESIZEH", "TITLE", "MENU", "MINIMIZE", "MAXIMIZE")


def poll(check, timeout, what):
    """Calls check until it returns something truthy; raises TimeoutError after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = check()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(POLL)


@dataclass(frozen=True)
class Rect:
    x: int
    y: int
    width: int
    height: int


@dataclass(frozen=True)
class Extents:
    left: int
    right: int
    top: int
    bottom: int


@dataclass(frozen=True)
class MotifHints:
    flags: int
    functions: int
    decorations: int
    input_mode: int
    status: int

    @staticmethod
    def _names(bits, names):
        return {name for i, name in enumerate(names) if bits & (1 << i)}

    def function_names(self):
        return self._names(self.functions, MOTIF_FUNCTIONS)

    def decoration_names(self):
        return self._names(self.decorations, MOTIF_DECORATIONS)


class Image:
    """An RGB picture taken from the screen, with pixel access and PNG output."""

    def __init__(self, width, height, rgb):
        self.picture = Picture.frombytes("RGB", (width, height), bytes(rgb))

    @classmethod
    def of(cls, picture):
        """Wraps a Pillow image."""
        image = cls.__new__(cls)
        image.picture = picture if picture.mode == "RGB" else picture.convert("RGB")
        return image

    @property
    def width(self):
        return self.picture.width

    @property
    def height(self):
        return self.picture.height

    @property
    def rgb(self):
        return self.picture.tobytes()

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError(f"pixel ({x}, {y}) outside {self.width}x{self.height}")
        return self.picture.getpixel((x, y))

    def crop(self, rect):
        """The part inside rect, clipped to the picture."""
        x0, y0 = max(rect.x, 0), max(rect.y, 0)
        x1, y1 = min(rect.x + rect.width, self.width), min(rect.y + rect.height, self.height)
        return Image.of(self.picture.crop((x0, y0, max(x1, x0), max(y1, y0))))

    def is_uniform(self):
        if self.width * self.height < 2:
            return True
        return all(low == high for low, high in self.picture.getextrema())

    def save_png(self, path):
        self.picture.save(path, "PNG")


class App:
    """A program started on the session's display, with its output kept in files."""

    def __init__(self, argv, env, logdir):
        name = os.path.basename(argv[0])
        self.argv = list(argv)
        self._out_path = os.path.join(logdir, f"{name}-{time.monotonic_ns()}.out")
        self._err_path = self._out_path[:-4] + ".err"
        with open(self._out_path, "wb") as out, open(self._err_path, "wb") as err:
            self.proc = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                         stdout=out, stderr=err, start_new_session=True)
        self.pid = self.proc.pid

    def running(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=10):
        """The exit code (negative for a signal); TimeoutError if still running."""
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise TimeoutError(f"{self.argv[0]} still running after {timeout} s") from None

    def stdout(self):
        with open(self._out_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def stderr(self):
        with open(self._err_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def stop(self):
        if self.running():
            os.kill(self.pid, signal.SIGTERM)
            try:
                self.proc.wait(2)
            except subprocess.TimeoutExpired:
                os.kill(self.pid, signal.SIGKILL)
                self.proc.wait()


class XSession:
    """Xvfb on a free display, optionally Xft.dpi and icewm; torn down on exit."""

    def __init__(self, screen="1024x768x24", dpi=None, wm=True):
        self.screen, self.dpi, self.wm = screen, dpi, wm
        self.display = None
        self.server_pid = None
        self.env = None
        self._tmp = None
        self._servers = []
        self._apps = []
        self._x = None

    # --- lifecycle ---------------------------------------------------------

    def __enter__(self):
        self._tmp = tempfile.mkdtemp(prefix="xsession-")
        try:
            self._start_server()
            if self.dpi is not None:
                self.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {self.dpi}\n")
            if self.wm:
                self._start_wm()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def __exit__(self, exc_type, exc, tb):
        for app in reversed(self._apps):
            app.stop()
        if self._x is not None:
            try:
                self._x.close()
            except Xlib.error.ConnectionClosedError:
                pass
            self._x = None
        for server in reversed(self._servers):
            if server.poll() is None:
                server.terminate()
                try:
                    server.wait(3)
                except subprocess.TimeoutExpired:
                    server.kill()
                    server.wait()
        if exc_type is not None:
            self._dump_logs()
        shutil.rmtree(self._tmp, ignore_errors=True)
        return False

    def _log(self, name):
        return open(os.path.join(self._tmp, name), "wb")

    def _dump_logs(self):
        for name in sorted(os.listdir(self._tmp)):
            path = os.path.join(self._tmp, name)
            if not os.path.isfile(path):
                continue
            with open(path, errors="replace") as f:
                text = f.read()[-2000:]
            if text.strip():
                print(f"--- {name} ---\n{text}", file=sys.stderr)

    def _start_server(self):
        # -displayfd lets the server pick a free display itself: no race between parallel tests.
        read_fd, write_fd = os.pipe()
        with self._log("Xvfb.log") as log:
            server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_fd), "-noreset", "-nolisten", "tcp",
                 "-screen", "0", self.screen],
                pass_fds=(write_fd,), stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                start_new_session=True)
        os.close(write_fd)
        self._servers.append(server)
        self.server_pid = server.pid
        number = b""
        deadline = time.monotonic() + 10
        try:
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or server.poll() is not None:
                    raise RuntimeError("Xvfb did not start")
                if select.select([read_fd], [], [], left)[0]:
                    part = os.read(read_fd, 16)
                    if not part:
                        raise RuntimeError("Xvfb did not start")
                    number += part
        finally:
            os.close(read_fd)
        self.display = ":" + number.decode().strip()
        self.env = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "XAUTHORITY")}
        self.env["DISPLAY"] = self.display

    def _start_wm(self):
        config = os.path.join(self._tmp, "icewm")
        os.mkdir(config)
        # The default title face has no Japanese glyphs and draws such captions blank;
        # a second face supplies them. prefoverride wins over the theme's own choice.
        with open(os.path.join(config, "prefoverride"), "w", encoding="utf-8") as f:
            f.write(f'TitleFontNameXft="{TITLE_FONT}"\n')
        env = dict(self.env, ICEWM_PRIVCFG=config)
        with self._log("icewm.log") as log:
            wm = subprocess.Popen(["icewm"], env=env, stdin=subprocess.DEVNULL, stdout=log,
                                  stderr=log, start_new_session=True)
        self._servers.append(wm)
        self.wait_managing(wm, "icewm")

    def wait_managing(self, wm, name):
        """Waits until the window manager process wm runs the screen: it has
        announced itself and, where it lists the frame-size request, answers one.
        openbox announces itself before it has read its configuration and drops
        the requests that come meanwhile, which on a busy machine can take longer
        than a program takes to start and ask."""
        def announced():
            if wm.poll() is not None:
                raise RuntimeError(f"{name} exited")
            check = self.root_prop("_NET_SUPPORTING_WM_CHECK", "32x")
            return check and self.prop(check[0], "_NET_SUPPORTING_WM_CHECK", "32x") == check and check[0]
        check = poll(announced, 10, f"{name} to manage the screen")
        # Measured: fluxbox lists the request and never answers it.
        if ("_NET_REQUEST_FRAME_EXTENTS" not in (self.root_prop("_NET_SUPPORTED", "32a") or [])
                or self.prop(check, "_NET_WM_NAME", "8u") == ["Fluxbox"]):
            return
        x = self._display()
        probe = self._root().create_window(0, 0, 10, 10, 0, X.CopyFromParent)
        request = Xlib.protocol.event.ClientMessage(
            window=probe, client_type=x.get_atom("_NET_REQUEST_FRAME_EXTENTS"), data=(32, [0] * 5))
        asked = [0.0]

        def answered():
            if self.prop(probe.id, "_NET_FRAME_EXTENTS", "32c"):
                return True
            if time.monotonic() - asked[0] > 0.1:
                self._root().send_event(request, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
                x.sync()
                asked[0] = time.monotonic()
            return False
        try:
            poll(answered, 10, f"{name} to answer the frame-size request")
        finally:
            probe.destroy()
            x.sync()

    # --- running things ----------------------------------------------------

    def run(self, argv, input=None, check=True, timeout=10):
        """Runs an X tool on this display and returns its standard output."""
        done = subprocess.run(argv, env=self.env, input=input, capture_output=True, text=True,
                              check=False, timeout=timeout)
        if check and done.returncode != 0:
            raise RuntimeError(f"{argv[0]} failed ({done.returncode}): {done.stderr.strip()}")
        return done.stdout

    def start(self, argv, env=None):
        """Starts a program on this display; env entries are added (None removes one)."""
        full = dict(self.env)
        for key, value in (env or {}).items():
            if value is None:
                full.pop(key, None)
            else:
                full[key] = value
        app = App(argv, full, self._tmp)
        self._apps.append(app)
        return app

    # --- properties --------------------------------------------------------

    def _display(self):
        """This process's own connection to the server, opened at first use."""
        if self._x is None:
            self._x = Xlib.display.Display(self.display)
        return self._x

    def _window(self, wid):
        return self._display().create_resource_object("window", wid)

    def _root(self):
        return self._display().screen().root

    def _read(self, window, name, fmt):
        """One property as xprop -f NAME FMT reads it: a list of atom names ("32a"),
        signed ("i") or unsigned numbers, or strings; None when unset or the window is gone."""
        x = self._display()
        atom = x.get_atom(name, only_if_exists=True)
        if atom == X.NONE:
            return None
        try:
            prop = window.get_full_property(atom, X.AnyPropertyType)
        except (Xlib.error.BadWindow, Xlib.error.ConnectionClosedError):
            return None
        if prop is None:
            return None
        kind, bits = fmt[-1], prop.format
        if kind == "a":
            return [x.get_atom_name(value) for value in prop.value]
        if kind in "cxb":
            return [int(value) for value in prop.value]
        if kind == "i":
            return [int(v) - (1 << bits) if int(v) >= 1 << (bits - 1) else int(v) for v in prop.value]
        raw = prop.value if isinstance(prop.value, bytes) else bytes(prop.value)
        return [part.decode("utf-8", errors="replace") for part in raw.split(b"\0") if part]

    def prop(self, wid, name, fmt):
        return self._read(self._window(wid), name, fmt)

    def set_window_property(self, wid, name, value):
        """Writes a property of type WINDOW, as a window manager does (xprop writes CARDINAL)."""
        x = self._display()
        self._window(wid).change_property(x.intern_atom(name), Xatom.WINDOW, 32, [value])
        x.sync()

    def selection_owner(self, name):
        """The window owning the selection, 0 for none."""
        x = self._display()
        owner = x.get_selection_owner(x.intern_atom(name))
        return 0 if owner == X.NONE else owner.id

    def root_prop(self, name, fmt):
        return self._read(self._root(), name, fmt)

    def wm_class(self, wid):
        """(instance, class), or None when unset."""
        raw = self.prop(wid, "WM_CLASS", "8c")
        if raw is None:
            return None
        parts = bytes(raw).split(b"\0")
        return parts[0].decode("latin-1"), (parts[1].decode("latin-1") if len(parts) > 1 else "")

    def title(self, wid):
        name = self.prop(wid, "_NET_WM_NAME", "8c")
        if name is not None:
            return bytes(name).decode("utf-8", errors="replace")
        return bytes(self.prop(wid, "WM_NAME", "8c") or []).decode("latin-1")

    def pid_of(self, wid):
        value = self.prop(wid, "_NET_WM_PID", "32c")
        return value[0] if value else None

    def motif_hints(self, wid):
        value = self.prop(wid, "_MOTIF_WM_HINTS", "32c")
        return MotifHints(*(value + [0] * 5)[:5]) if value else None

    def net_wm_state(self, wid):
        """The _NET_WM_STATE atoms, e.g. {"_NET_WM_STATE_MAXIMIZED_VERT"}."""
        return set(self.prop(wid, "_NET_WM_STATE", "32a") or [])

    def wm_state(self, wid):
        """ICCCM WM_STATE: 0 withdrawn, 1 normal, 3 iconic; None when unset."""
        value = self.prop(wid, "WM_STATE", "32c")
        return value[0] if value else None

    def active_window(self):
        value = self.root_prop("_NET_ACTIVE_WINDOW", "32x")
        return value[0] if value else None

    # --- windows -----------------------------------------------------------

    def windows(self):
        """Top-level client windows: the window manager's list, else the root's mapped children."""
        if self.wm:
            # Not those already destroyed that the window manager has yet to drop.
            listed = self.root_prop("_NET_CLIENT_LIST", "32x") or []
            return [w for w in listed if self._exists(w)]
        ids = [child.id for child in self._root().query_tree().children]
        return [w for w in ids if self.geometry(w, must_exist=False)[1]]

    def _exists(self, wid):
        try:
            self._window(wid).get_attributes()
            return True
        except Xlib.error.BadWindow:
            return False

    def find_windows(self, pid=None, wm_class=None, title=None, exclude=()):
        """Top-level windows matching every criterion given; wm_class matches the class part."""
        found = []
        for wid in self.windows():
            if wid in exclude:
                continue
            if pid is not None and self.pid_of(wid) != pid:
                continue
            if wm_class is not None and (self.wm_class(wid) or ("", ""))[1] != wm_class:
                continue
            if title is not None and self.title(wid) != title:
                continue
            found.append(wid)
        return found

    def wait_window(self, pid=None, wm_class=None, title=None, exclude=(), timeout=10, app=None):
        """The first matching top-level window; fails early if app exits meanwhile."""
        def look():
            if app is not None and not app.running():
                raise RuntimeError(f"{app.argv[0]} exited with {app.proc.returncode} "
                                   f"before its window appeared:\n{app.stderr()}")
            return self.find_windows(pid, wm_class, title, exclude)
        return poll(look, timeout, f"a window pid={pid} class={wm_class} title={title}")[0]

    def message_box(self, app, main_wid, timeout=10):
        """A new top-level window of the same process as main_wid, such as an error box."""
        return self.wait_window(pid=app.pid, exclude=(main_wid,), timeout=timeout)

    def geometry(self, wid, must_exist=True):
        """(client Rect in root coordinates, mapped?); (None, False) for a vanished window."""
        window = self._window(wid)
        try:
            attributes, size = window.get_attributes(), window.get_geometry()
            # The outer corner of the window's border, as xwininfo gives it.
            corner = self._root().translate_coords(window, -size.border_width, -size.border_width)
        # A window destroyed between the requests answers BadDrawable to GetGeometry.
        except (Xlib.error.BadWindow, Xlib.error.BadDrawable):
            if must_exist:
                raise RuntimeError(f"no window {hex(wid)}") from None
            return None, False
        rect = Rect(corner.x, corner.y, size.width, size.height)
        return rect, attributes.map_state == X.IsViewable

    def client_rect(self, wid):
        return self.geometry(wid)[0]

    def frame_extents(self, wid):
        value = self.prop(wid, "_NET_FRAME_EXTENTS", "32c")
        return Extents(*value) if value else Extents(0, 0, 0, 0)

    def outer_rect(self, wid):
        """The window with its frame, from the client rectangle and _NET_FRAME_EXTENTS."""
        c, e = self.client_rect(wid), self.frame_extents(wid)
        return Rect(c.x - e.left, c.y - e.top, c.width + e.left + e.right, c.height + e.top + e.bottom)

    def screen_size(self):
        screen = self._display().screen()
        return screen.width_in_pixels, screen.height_in_pixels

    # --- pictures ----------------------------------------------------------

    def screenshot(self, wid=None, frame=True):
        """The root, or one window (with its frame unless frame=False), as an Image."""
        root = self._grab_root()
        if wid is None:
            return root
        return root.crop(self.outer_rect(wid) if frame else self.client_rect(wid))

    def _grab_root(self):
        """The root's pixels as the server holds them, whatever visual each window has."""
        x = self._display()
        screen = x.screen()
        visual = next(v for d in screen.allowed_depths for v in d.visuals
                      if v.visual_id == screen.root_visual)
        depth = screen.root_depth
        layout = RAW_LAYOUTS.get((depth, visual.red_mask, visual.blue_mask))
        if layout is None or x.display.info.image_byte_order != X.LSBFirst:
            raise ValueError(f"unsupported screen: depth {depth}, red mask {visual.red_mask:#x}")
        bits, pad = next((f.bits_per_pixel, f.scanline_pad)
                         for f in x.display.info.pixmap_formats if f.depth == depth)
        width, height = screen.width_in_pixels, screen.height_in_pixels
        stride = (width * bits + pad - 1) // pad * pad // 8
        data = screen.root.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF).data
        return Image.of(Picture.frombytes("RGB", (width, height), bytes(data), "raw", layout, stride))

    def wait_painted(self, wid, timeout=10):
        """The window with its frame, once its client area is not one colour and two shots agree."""
        last = [None]

        def settled():
            root = self.screenshot()
            shot, client = root.crop(self.outer_rect(wid)), root.crop(self.client_rect(wid))
            same = last[0] is not None and shot.rgb == last[0].rgb
            last[0] = shot
            return same and not client.is_uniform() and shot
        return poll(settled, timeout, f"window {hex(wid)} to be painted")

    # --- input -------------------------------------------------------------

    def activate(self, wid, timeout=5):
        self.run(["xdotool", "windowactivate", str(wid)], check=False)
        poll(lambda: self.active_window() == wid, timeout, f"window {hex(wid)} to become active")

    def key(self, wid, *keys):
        """Activates the window and presses each key combination, e.g. "alt+F4", "Tab"."""
        self.activate(wid)
        try:
            self.run(["xdotool", "key", "--delay", "20", *keys])
        finally:
            # Xvfb can keep a modifier down after a combination that closed a window.
            self.run(["xdotool", "keyup", *MODIFIERS], check=False)

    def type_text(self, wid, text):
        self.activate(wid)
        self.run(["xdotool", "type", "--delay", "20", "--", text])

    def click(self, wid, x, y, button=1):
        """A click at (x, y) in the window's client coordinates."""
        # No --sync: it waits for the pointer to move, which a second click on the
        # same spot never does.
        self.run(["xdotool", "mousemove", "--window", str(wid), str(x), str(y), "click", str(button)])

    def wait_caught_up(self, wid, timeout=10, app=None):
        """Waits until the window's program has handled all that reached it before,
        as its answer to a _NET_WM_PING tells; fails early if app exits meanwhile."""
        x = Xlib.display.Display(self.display)
        try:
            root = x.screen().root
            # The toolkit sends the answer to the root for the window manager, with
            # the structure-notify mask, which a listener there can select too.
            root.change_attributes(event_mask=X.StructureNotifyMask)
            protocols, ping = x.get_atom("WM_PROTOCOLS"), x.get_atom("_NET_WM_PING")
            stamp = time.monotonic_ns() & 0xFFFFFFFF
            message = Xlib.protocol.event.ClientMessage(
                window=x.create_resource_object("window", wid), client_type=protocols,
                data=(32, [ping, stamp, wid, 0, 0]))
            x.create_resource_object("window", wid).send_event(message)
            x.flush()

            def answered():
                if app is not None and not app.running():
                    raise RuntimeError(f"{app.argv[0]} exited with {app.proc.returncode}:\n{app.stderr()}")
                while x.pending_events():
                    event = x.next_event()
                    if (event.type == X.ClientMessage and event.client_type == protocols
                            and list(event.data[1][:2]) == [ping, stamp]):
                        return True
                select.select([x.fileno()], [], [], POLL)
                return False
            poll(answered, timeout, f"window {hex(wid)} to answer a ping")
        finally:
            x.close()

    def close(self, wid):
        """Asks the window manager to close the window, as its close button does.
        A program that answers pings has first caught up with what it was sent:
        icewm 3.3.1 dies (SIGSEGV) when such a program leaves the ping that comes
        with a close unanswered for two or three seconds and then exits."""
        if "_NET_WM_PING" in (self.prop(wid, "WM_PROTOCOLS", "32a") or []):
            self.wait_caught_up(wid)
        # What wmctrl -c sends: _NET_CLOSE_WINDOW to the root, for the window manager.
        x = self._display()
        message = Xlib.protocol.event.ClientMessage(
            window=self._window(wid), client_type=x.get_atom("_NET_CLOSE_WINDOW"),
            data=(32, [0, 0, 0, 0, 0]))
        self._root().send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        x.sync()

    def send_client_message(self, wid, type_name, values, count=1):
        """Sends the window count client messages of type type_name carrying the
        32-bit values (atom names are turned into atoms), as any client may."""
        x = self._display()
        data = [x.get_atom(v) if isinstance(v, str) else v for v in values]
        message = Xlib.protocol.event.ClientMessage(
            window=self._window(wid), client_type=x.get_atom(type_name),
            data=(32, (data + [0] * 5)[:5]))
        for _ in range(count):
            self._window(wid).send_event(message)
        x.sync()

    def press_ok(self, wid):
        self.key(wid, "Return")


def _snapshot(argv, out, wm_class, screen):
    """Runs a program headless, saves its painted window with frame to out, closes it.
    Returns the exit code as a shell reports it."""
    with XSession(screen=screen) as x:
        app = x.start(argv)
        try:
            wid = x.wait_window(pid=app.pid, wm_class=wm_class, app=app)
            x.wait_painted(wid).save_png(out)
            print(f"screenshot: {os.path.abspath(out)}")
            x.close(wid)
            code = app.wait_exit()
        except (RuntimeError, TimeoutError) as error:
            print(f"error: {error}", file=sys.stderr)
            code = app.proc.poll()
            if code is None:
                return 1
    return 128 - code if code < 0 else code


if __name__ == "__main__":
    import argparse
    parser = argparse.ArgumentParser(description="Run a program under Xvfb and icewm, save a "
                                     "screenshot of its window, close it and print its exit code.")
    parser.add_argument("--out", required=True, help="PNG file to write")
    parser.add_argument("--wm-class", default=None, help="class part of WM_CLASS to wait for")
    parser.add_argument("--screen", default="1024x768x24")
    parser.add_argument("program", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    program = args.program[1:] if args.program[:1] == ["--"] else args.program
    if not program:
        parser.error("no program given")
    status = _snapshot(program, args.out, args.wm_class, args.screen)
    print(f"exit code: {status}")
    sys.exit(status)
