// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class TForm;

// How the program's starter asked for the main window to be shown.
enum class ShowRequest { Normal, Maximized, Minimized };

// Where the outer frame goes: centred on the primary screen (halves truncated
// toward zero), then no further left or up than the virtual desktop's edges.
QPoint CentredFramePosition(const QRect& primaryScreen, QSize outerSize, const QRect& desktop);

// The frame a window manager reported, where it is plausible: no edge negative
// or wider than a quarter of the screen (its width for the side edges, its
// height for the top and bottom). Anything else counts as unknown, an empty
// frame, so that the window still lands on the screen.
QMargins PlausibleFrameExtents(const QMargins& reported, QSize screen);

// Places the main window once, by its outer frame, and shows it in the requested state.
void ShowMainWindow(TForm& form, ShowRequest request);
