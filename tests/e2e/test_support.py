# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""What the end-to-end test modules share: where the programs are, starting one
and finding its main window, measuring what a screenshot shows, and the
reference pictures (the embedded drawing and photo, decoded here) that the
picture area is compared with. It holds no tests itself."""

import os
import shutil
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Rect, XSession, poll  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.path.join(ROOT, "build")
VISTREL = os.environ.get("VISTREL", os.path.join(BUILD, "bin", "Vistrel"))
QUILLON = os.environ.get("QUILLON", os.path.join(BUILD, "bin", "Quillon"))
VARIANTS = os.environ.get("VARIANTS", os.path.join(BUILD, "tests", "e2e", "variants"))
RESOURCES = os.path.join(ROOT, "vistrel", "resources")
MAIN_CLASS = "TForm1"
CAPTION = "Form1"
EXTENTS = (5, 5, 24, 5)  # icewm's frame with its default theme: left, right, top, bottom

# Client coordinates of the controls at 96 dots per inch.
VISTREL_CLIENT = (214, 162)
VISTREL_BUTTON = Rect(8, 8, 75, 25)
PICTURE_AREA = Rect(10, 40, 138, 110)
VISTREL_BACKGROUND = (190, 100)  # right of the picture area: only the window colour
QUILLON_CLIENT = (284, 162)
QUILLON_BUTTON = Rect(8, 3, 75, 25)
MEMO_TOP = 32


def variant(name):
    return os.path.join(VARIANTS, name)


class SessionTestCase:
    """Mixin for a unittest.TestCase: one X session for the whole class, and programs
    that are stopped after each test whatever happened."""

    screen = "1024x768x24"

    @classmethod
    def setUpClass(cls):
        cls.x = XSession(screen=cls.screen)
        cls.x.__enter__()
        cls.addClassCleanup(cls.x.__exit__, None, None, None)

    def start(self, argv, env=None):
        app = self.x.start(argv, env)
        self.addCleanup(app.stop)
        return app

    def start_main(self, argv, env=None):
        """Starts a program and returns it with its main window, once that is painted."""
        app = self.start(argv, env)
        wid = self.x.wait_window(pid=app.pid, wm_class=MAIN_CLASS, app=app)
        self.x.wait_painted(wid)
        return app, wid

    def close_main(self, app, wid):
        """Closes the window as its close button does; the program must exit with 0."""
        self.x.close(wid)
        self.assertEqual(app.wait_exit(), 0, app.stderr())
        self.assertNotIn(wid, self.x.windows())

    # xdotool's --sync waits for pointer motion, so a second click on the same spot
    # would hang; the server handles the move and the click in order anyway.
    def click_screen(self, x, y):
        """A click at (x, y) on the screen, as on a window manager's button."""
        self.x.run(["xdotool", "mousemove", str(x), str(y), "click", "1"])

    def click_client(self, wid, x, y):
        """A click at (x, y) in the window's client area."""
        self.x.click(wid, x, y)

    def client_shot(self, wid):
        return self.x.screenshot(wid, frame=False)

    def resize_client(self, wid, width, height):
        self.x.run(["xdotool", "windowsize", str(wid), str(width), str(height)])
        poll(lambda: client_size(self.x, wid) == (width, height), 5,
             f"client size {width}x{height}")

    def wait_client(self, wid, check, what, timeout=5):
        """The client area's screenshot once check(shot) holds and the next shot agrees."""
        last = [None]

        def settled():
            shot = self.client_shot(wid)
            same = last[0] is not None and shot.rgb == last[0].rgb
            last[0] = shot
            return same and check(shot) and shot
        return poll(settled, timeout, what)

    def wait_picture(self, wid, picture, what):
        """The client area once its picture area shows picture, stretched; fails saying
        how many pixels differ."""
        try:
            return self.wait_client(
                wid, lambda shot: not stretch_misses(shot.crop(PICTURE_AREA), picture), what)
        except TimeoutError:
            misses = stretch_misses(self.client_shot(wid).crop(PICTURE_AREA), picture)
            self.fail(f"no {what}: {len(misses)} pixels are not from it, first {misses[:5]}")

    def settled_client(self, wid):
        return self.wait_client(wid, lambda shot: True, "the client area to settle")


def client_size(x, wid):
    rect = x.client_rect(wid)
    return rect.width, rect.height


def centred_origin(screen, outer_width, outer_height):
    """Where the centring rule puts the outer frame's top-left corner."""
    return max((screen[0] - outer_width) // 2, 0), max((screen[1] - outer_height) // 2, 0)


def save_screenshot(image, name):
    """Keeps a picture for the documentation when SAVE_SCREENSHOTS names a folder."""
    folder = os.environ.get("SAVE_SCREENSHOTS")
    if folder:
        os.makedirs(folder, exist_ok=True)
        image.save_png(os.path.join(folder, name))


def bounding_box(image, rect, background):
    """The smallest Rect holding every pixel inside rect that is not background, or None."""
    xs, ys = [], []
    for y in range(rect.y, rect.y + rect.height):
        for x in range(rect.x, rect.x + rect.width):
            if image.pixel(x, y) != background:
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return Rect(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def everything(image):
    return Rect(0, 0, image.width, image.height)


def clip(rect, bounds):
    """The part of rect inside bounds (empty at bounds' corner when they do not meet)."""
    x0, y0 = max(rect.x, bounds.x), max(rect.y, bounds.y)
    x1 = min(rect.x + rect.width, bounds.x + bounds.width)
    y1 = min(rect.y + rect.height, bounds.y + bounds.height)
    return Rect(x0, y0, max(x1 - x0, 0), max(y1 - y0, 0))


def inside(inner, outer):
    return (outer.x <= inner.x and outer.y <= inner.y
            and inner.x + inner.width <= outer.x + outer.width
            and inner.y + inner.height <= outer.y + outer.height)


# --- reference pictures ----------------------------------------------------

class Picture:
    """A full-size RGB image: rows of (r, g, b) tuples."""

    def __init__(self, rows):
        self.rows = rows
        self.height, self.width = len(rows), len(rows[0])


def read_dib(path):
    """A 4-bit bitmap stored as a bare BITMAPINFOHEADER, colour table and pixels."""
    with open(path, "rb") as f:
        data = f.read()
    header, width, height, _, bits = struct.unpack("<IiiHH", data[:16])
    if bits != 4:
        raise ValueError(f"{path}: {bits} bits per pixel, expected 4")
    used = struct.unpack("<I", data[32:36])[0] or 16
    palette = [(data[header + 4 * i + 2], data[header + 4 * i + 1], data[header + 4 * i])
               for i in range(used)]
    offset, stride = header + 4 * used, (width * bits + 31) // 32 * 4
    rows = []
    for r in range(abs(height)):
        line = data[offset + r * stride:offset + (r + 1) * stride]
        rows.append([palette[line[x // 2] >> (4 if x % 2 == 0 else 0) & 15] for x in range(width)])
    if height > 0:  # bottom-up
        rows.reverse()
    return Picture(rows)


def read_jpeg(path):
    """Decoded with libjpeg's own djpeg, with the settings the program uses:
    float IDCT, smooth chroma upsampling, RGB output."""
    ppm = subprocess.run(["djpeg", "-dct", "float", "-ppm", path], capture_output=True,
                         check=True).stdout
    magic, size, depth, pixels = ppm.split(b"\n", 3)
    if magic != b"P6" or depth != b"255":
        raise ValueError(f"unexpected djpeg output for {path}")
    width, height = map(int, size.split())
    return Picture([[tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3])
                     for x in range(width)] for y in range(height)])


def drawing():
    return read_dib(os.path.join(RESOURCES, "MyImage_1.dib"))


def photo():
    return read_jpeg(os.path.join(RESOURCES, "MyImage_2.jpg"))


def _spans(count, full):
    """For each of count destination pixels, the source indices that it covers."""
    return [range(i * full // count, min(full, -(-(i + 1) * full // count))) for i in range(count)]


def stretch_misses(shot, picture):
    """Pixels of shot (the picture area) whose colour is none of the source pixels that
    they cover when picture is stretched over the whole shot. Nearest-pixel scaling with
    any rounding gives none; smoothing, an offset or a kept aspect ratio gives many."""
    columns, rows = _spans(shot.width, picture.width), _spans(shot.height, picture.height)
    misses = []
    for y, source_rows in enumerate(rows):
        for x, source_columns in enumerate(columns):
            colour = shot.pixel(x, y)
            if not any(picture.rows[r][c] == colour for r in source_rows for c in source_columns):
                misses.append((x, y))
    return misses


def copy_program(source, folder, name):
    """A copy of a program file under another name, as a user might rename it."""
    path = os.path.join(folder, name)
    shutil.copy2(source, path)
    return path
