// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

// Holds one shared record of screen measurements and works out window placement from rectangles
// passed in. ReadFromSystem fills the record, letting the X server's monitor list overrule the
// toolkit's choice of primary. The placement functions never read the record, so callers hand them
// its rectangles.
TScreen& Screen()
{
    static TScreen screen;
    return screen;
}

void TScreen::ReadFromSystem()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    // With no screen, the earlier values stay, at first 96 dpi and 1024x768.
    if (!primary)
        return;
    PixelsPerInch = qRound(primary->logicalDotsPerInchY());
    BitsPerPixel = primary->depth();
    // Off X11 the monitor list is empty, so the toolkit's geometry is what comes back.
    PrimaryScreen = PrimaryMonitor(x11::Monitors(), primary->geometry());
    DesktopRect = primary->virtualGeometry();
}

QRect PrimaryMonitor(const std::vector<x11::Monitor>& monitors, const QRect& toolkitPrimary)
{
    const auto marked = std::find_if(monitors.begin(), monitors.end(), [](const x11::Monitor& m) { return m.primary; });
    if (marked != monitors.end())
        return marked->geometry;
    const auto atOrigin = std::find_if(monitors.begin(), monitors.end(),
                                       [](const x11::Monitor& m) { return m.geometry.topLeft() == QPoint(0, 0); });
    return atOrigin != monitors.end() ? atOrigin->geometry : toolkitPrimary;
}

QScreen* ScreenWithGeometry(const QRect& geometry)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto found =
        std::find_if(screens.begin(), screens.end(), [&](const QScreen* s) { return s->geometry() == geometry; });
    return found != screens.end() ? *found : QGuiApplication::primaryScreen();
}

QPoint CentredFramePosition(const QRect& primaryScreen, QSize outerSize, const QRect& desktop)
{
    const int x = primaryScreen.left() + (primaryScreen.width() - outerSize.width()) / 2;
    const int y = primaryScreen.top() + (primaryScreen.height() - outerSize.height()) / 2;
    // Only left and top are held: 1100 wide on 1024 at 0 gives -38, raised to 0, and the excess
    // runs off the right.
    return {std::max(x, desktop.left()), std::max(y, desktop.top())};
}

x11::FrameGravity CentringGravity(const QRect& primaryScreen, QSize clientSize, const QRect& desktop)
{
    using x11::FrameGravity;
    // The same sums as CentredFramePosition, so change both together. One pixel too wide still
    // counts as centred, since -1 / 2 is 0.
    const bool left = primaryScreen.left() + (primaryScreen.width() - clientSize.width()) / 2 < desktop.left();
    const bool top = primaryScreen.top() + (primaryScreen.height() - clientSize.height()) / 2 < desktop.top();
    if (!top)
        return FrameGravity::Centre;
    return left ? FrameGravity::TopLeft : FrameGravity::Top;
}

QMargins PlausibleFrameExtents(const QMargins& reported, QSize screen)
{
    // On a side of 1024, 256 passes and 257 fails; one bad edge discards all four.
    const auto within = [](int edge, int side) { return edge >= 0 && edge <= side / 4; };
    const bool plausible = within(reported.left(), screen.width()) && within(reported.right(), screen.width()) &&
                           within(reported.top(), screen.height()) && within(reported.bottom(), screen.height());
    return plausible ? reported : QMargins();
}
