// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/platform/WindowManagerQueries.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Checks when a window manager counts as running and when it can be expected to answer a frame
// request. Both answers come from an announcement passed in as plain values, so no X server is
// needed. A manager runs only if its check window names itself; to answer, it must also list the
// request and not be one known to stay silent.
TEST(AnswersFrameRequest, OnlyARunningWindowManagerThatListsTheRequest)
{
    constexpr uint32_t request = 300;
    constexpr uint32_t other = 301;
    constexpr uint32_t check = 0x400001;
    struct Case {
        const char* name;
        x11::WindowManagerAnnouncement announced;
        bool expected;
    };
    // The second value is what the check window says of itself, empty once that window is gone.
    // The last two cases show that the silent manager's name is compared whole, not by its
    // beginning.
    const std::array<Case, 8> cases{{
        {"no window manager ever ran", {}, false},
        {"lists the request", {check, check, {other, request}, "icewm"}, true},
        {"does not list it, as weston's XWayland manager", {check, check, {other}, "Weston WM"}, false},
        {"has gone, leaving its list behind", {check, std::nullopt, {request}, ""}, false},
        {"check window names another", {check, check + 1, {request}, ""}, false},
        {"lists nothing", {check, check, {}, "KWin"}, false},
        {"lists it and never answers", {check, check, {request}, "Fluxbox"}, false},
        {"another name that starts alike", {check, check, {request}, "Fluxbox2"}, true},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(x11::AnswersFrameRequest(c.announced, request), c.expected) << c.name;
}

TEST(WindowManagerRuns, OnlyWhileItsCheckWindowNamesItself)
{
    constexpr uint32_t check = 0x400001;
    EXPECT_FALSE(x11::WindowManagerRuns({}));
    EXPECT_TRUE(x11::WindowManagerRuns({check, check, {}, "KWin"}));
    EXPECT_FALSE(x11::WindowManagerRuns({check, std::nullopt, {}, ""}));
    EXPECT_FALSE(x11::WindowManagerRuns({check, check + 1, {}, ""}));
}

} // namespace
