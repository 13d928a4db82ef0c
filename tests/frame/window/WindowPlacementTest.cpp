// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "QtPrinters.h"

#include "frame/window/WindowPlacement.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Checks the geometry for placing a window: centring its outer size on the primary screen, and
// rejecting reported frame edges that are negative or too large to believe. Both tests are tables
// of plain numbers, so no window has to be opened. A centred position that falls beyond the
// desktop's left or top edge is raised to that edge.
TEST(CentredFramePosition, CentresOnThePrimaryScreenWithinTheDesktop)
{
    struct Case {
        const char* name;
        QRect primary;
        QRect desktop;
        QSize outer;
        QPoint expected;
    };
    const QRect screen(0, 0, 800, 600);
    // Each coordinate is half the difference, truncated: (800 - 231) / 2 gives 284, and (800 -
    // 1001) / 2 gives -100, where rounding down would give -101.
    const std::array<Case, 7> cases{{
        {"fits", screen, screen, {230, 188}, {285, 206}},
        {"odd differences truncate", screen, screen, {231, 187}, {284, 206}},
        {"wider and taller than the screen", screen, screen, {1000, 700}, {0, 0}},
        {"monitor on the left, desktop edge not reached", screen, {-1280, 0, 2080, 600}, {1000, 600}, {-100, 0}},
        {"negative odd difference truncates toward zero", screen, {-1280, 0, 2080, 600}, {1001, 600}, {-100, 0}},
        {"raised to the desktop's negative left edge", screen, {-100, 0, 900, 600}, {1200, 500}, {-100, 50}},
        {"raised to the desktop's negative top edge", screen, {0, -300, 800, 900}, {400, 1400}, {200, -300}},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(CentredFramePosition(c.primary, c.outer, c.desktop), c.expected) << c.name;
}

TEST(PlausibleFrameExtents, KeepsAFrameOfAtMostAQuarterOfTheScreenPerEdge)
{
    struct Case {
        const char* name;
        QMargins reported;
        QMargins expected;
    };
    const QSize screen(800, 600);
    // QMargins lists left, top, right, bottom. The limits, 200 of 800 and 150 of 600, still pass,
    // and one bad edge discards all four.
    const std::array<Case, 7> cases{{
        {"icewm's", {5, 24, 5, 5}, {5, 24, 5, 5}},
        {"none", {}, {}},
        {"each edge at its limit", {200, 150, 200, 150}, {200, 150, 200, 150}},
        {"a side edge beyond a quarter of the width", {201, 24, 5, 5}, {}},
        {"the top beyond a quarter of the height", {5, 151, 5, 5}, {}},
        {"30000 on every side", {30000, 30000, 30000, 30000}, {}},
        {"negative, as a cardinal above 2^31 reads", {5, 24, -1, 5}, {}},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(PlausibleFrameExtents(c.reported, screen), c.expected) << c.name;
}

} // namespace
