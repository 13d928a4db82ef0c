// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/platform/WindowManagerQueries.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class QScreen;

// What the program knows of the screens, read once at start-up; tests set it directly.
struct TScreen {
    int PixelsPerInch = 96;
    int BitsPerPixel = 32;
    // The primary monitor, on which the window and the boxes without an owner open.
    QRect PrimaryScreen{0, 0, 1024, 768};
    // The union of all monitors.
    QRect DesktopRect{0, 0, 1024, 768};

    // Reads the values from the running application's screens.
    void ReadFromSystem();
};

TScreen& Screen();

// The primary monitor: the one marked so; with none marked, the one whose corner
// is at (0, 0), as on the original platform (the toolkit would take the first
// listed); else the toolkit's choice.
QRect PrimaryMonitor(const std::vector<x11::Monitor>& monitors, const QRect& toolkitPrimary);

// The toolkit's screen with that geometry, else its primary one.
QScreen* ScreenWithGeometry(const QRect& geometry);

// Where the outer frame goes: centred on the primary screen (halves truncated
// toward zero), then no further left or up than the virtual desktop's edges.
QPoint CentredFramePosition(const QRect& primaryScreen, QSize outerSize, const QRect& desktop);

// How a window manager that alone knows the frame is to place it around a
// client area asked for centred on the primary screen (at CentredFramePosition
// for the client's size): centred, but against the desktop's top edge where
// centring would put it above that edge, and then against its left edge too
// where centring would put it beyond that one. A window only too wide stays
// centred: kwin, which keeps such a window on the screen itself, places one
// against the left edge (West) as if Static down the screen.
x11::FrameGravity CentringGravity(const QRect& primaryScreen, QSize clientSize, const QRect& desktop);

// The frame a window manager reported, where it is plausible: no edge negative
// or wider than a quarter of the screen (its width for the side edges, its
// height for the top and bottom). Anything else counts as unknown, an empty
// frame, so that the window still lands on the screen.
QMargins PlausibleFrameExtents(const QMargins& reported, QSize screen);
