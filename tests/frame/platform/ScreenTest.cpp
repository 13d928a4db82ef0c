// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "QtPrinters.h"

#include "frame/platform/Screen.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Checks which monitor is taken as the primary one and how a window is placed when it is larger
// than the screen. Both functions get plain rectangles and sizes, so no display has to be asked.
// The choice of monitor goes by the mark first, then by a top left corner at (0, 0), and last by
// the rectangle handed in from the toolkit.
TEST(PrimaryMonitor, IsTheMarkedOneElseTheOneAtTheOrigin)
{
    const QRect left(0, 0, 1024, 768), right(1024, 0, 1024, 768), above(0, -768, 1024, 768);
    // Equals none of the monitors, so getting it back proves that the fallback was used.
    const QRect toolkit(5, 5, 10, 10);
    struct Case {
        const char* name;
        std::vector<x11::Monitor> monitors;
        QRect expected;
    };
    const std::array<Case, 6> cases{{
        {"the marked one, not the one at the origin", {{left, false}, {right, true}}, right},
        {"none marked: the one at the origin, though listed second", {{right, false}, {left, false}}, left},
        {"none marked, none at the origin: the toolkit's", {{right, false}, {above.translated(1, 0), false}}, toolkit},
        {"one covering the origin counts only with its corner there", {{{-10, -10, 100, 100}, false}}, toolkit},
        {"RandR lists none", {}, toolkit},
        {"a single marked monitor", {{left, true}}, left},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(PrimaryMonitor(c.monitors, toolkit), c.expected) << c.name;
}

TEST(CentringGravity, CentresUnlessCentringPassesTheDesktopsTopEdge)
{
    using x11::FrameGravity;
    const QRect screen(0, 0, 800, 600);
    struct Case {
        const char* name;
        QRect desktop;
        QSize client;
        FrameGravity expected;
    };
    // Centring a height of 700 on 600 puts the top at (600 - 700) / 2 = -50, above a desktop that
    // starts at 0, so the top is held instead. With the desktop starting at -600 the same -50 is
    // still inside it.
    const std::array<Case, 6> cases{{
        {"fits", screen, {214, 162}, FrameGravity::Centre},
        {"as large as the screen", screen, {800, 600}, FrameGravity::Centre},
        {"taller", screen, {214, 700}, FrameGravity::Top},
        {"only wider stays centred", screen, {900, 162}, FrameGravity::Centre},
        {"both", screen, {900, 700}, FrameGravity::TopLeft},
        {"taller, with room on a monitor above", {0, -600, 800, 1200}, {214, 700}, FrameGravity::Centre},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(CentringGravity(screen, c.client, c.desktop), c.expected) << c.name;
}

} // namespace
