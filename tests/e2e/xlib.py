# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""The two X requests the stock tools cannot make, through Xlib: a property of
type WINDOW (xprop writes CARDINAL) and a selection's owner."""

import ctypes

_xlib = ctypes.CDLL("libX11.so.6")
_xlib.XOpenDisplay.restype = ctypes.c_void_p
_xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
_xlib.XInternAtom.restype = ctypes.c_ulong
_xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_xlib.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                  ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
_xlib.XGetSelectionOwner.restype = ctypes.c_ulong
_xlib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]


class _Connection:
    def __init__(self, display):
        self.handle = _xlib.XOpenDisplay(display.encode())
        if not self.handle:
            raise RuntimeError(f"cannot open {display}")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        _xlib.XCloseDisplay(self.handle)  # flushes what was asked

    def atom(self, name):
        return _xlib.XInternAtom(self.handle, name.encode(), 0)


def set_window_property(display, window, name, value):
    window_type, format_32, replace = 33, 32, 0  # XA_WINDOW, PropModeReplace
    item = (ctypes.c_long * 1)(value)  # Xlib takes 32-bit items as longs
    with _Connection(display) as c:
        _xlib.XChangeProperty(c.handle, window, c.atom(name), window_type, format_32, replace, item, 1)


def selection_owner(display, name):
    """The window owning the selection, 0 for none."""
    with _Connection(display) as c:
        return _xlib.XGetSelectionOwner(c.handle, c.atom(name))
