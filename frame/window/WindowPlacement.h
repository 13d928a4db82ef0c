// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

// CentredFramePosition and PlausibleFrameExtents, the rules that place the window.
#include "frame/platform/Screen.h"

class TForm;

// How the program's starter asked for the main window to be shown.
enum class ShowRequest { Normal, Maximized, Minimized };

// Places the main window once, by its outer frame, and shows it in the requested
// state. Where the window manager tells the frame beforehand, the client area
// goes where that frame comes out centred; elsewhere the client area asks to be
// centred and the window manager to centre the frame on it.
void ShowMainWindow(TForm& form, ShowRequest request);
