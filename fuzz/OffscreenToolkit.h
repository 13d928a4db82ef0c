// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/platform/VisualStyle.h"

#include <QApplication>

// Starts the toolkit for a window fuzz target as the programs start it, on Qt's
// offscreen platform: no switches, no high-DPI scaling, the program's own style
// (the desktop's where its manifest asks for it, else the classic one).
inline void StartOffscreenToolkit()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Never destroyed (it stays reachable as the toolkit's instance): at exit the
    // toolkit's own statics go first, and a static application's clean-up after
    // them crashes once a message box has been shown.
    new QApplication(argc, argv);
    ApplyVisualStyle();
}
