// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

// Keeps one shared screen record, created with its defaults on first use; a system read replaces
// all four values, or none where there is no primary screen.
TScreen& Screen()
{
    static TScreen screen;
    return screen;
}

void TScreen::ReadFromSystem()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    PixelsPerInch = qRound(primary->logicalDotsPerInchY());
    BitsPerPixel = primary->depth();
    PrimaryScreen = primary->geometry();
    DesktopRect = primary->virtualGeometry();
}
