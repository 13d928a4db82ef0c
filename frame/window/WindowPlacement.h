// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

// CentredFramePosition, the rule that places the window.
#include "frame/platform/Screen.h"

#include <QMargins>
#include <QSize>

class TForm;

// How the program's starter asked for the main window to be shown.
enum class ShowRequest { Normal, Maximized, Minimized };

// The frame a window manager reported, where it is plausible: no edge negative
// or wider than a quarter of the screen (its width for the side edges, its
// height for the top and bottom). Anything else counts as unknown, an empty
// frame, so that the window still lands on the screen.
QMargins PlausibleFrameExtents(const QMargins& reported, QSize screen);

// Places the main window once, by its outer frame, and shows it in the requested
// state. Where the window manager tells the frame beforehand, the client area
// goes where that frame comes out centred; elsewhere the client area asks to be
// centred and the window manager to centre the frame on it.
void ShowMainWindow(TForm& form, ShowRequest request);
