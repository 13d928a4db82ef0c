// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>

// What the program knows of the screens, read once at start-up; tests set it directly.
struct TScreen {
    int PixelsPerInch = 96;
    int BitsPerPixel = 32;
    QRect PrimaryScreen{0, 0, 1024, 768};
    // The union of all monitors.
    QRect DesktopRect{0, 0, 1024, 768};

    // Reads the values from the running application's screens.
    void ReadFromSystem();
};

TScreen& Screen();
