// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/platform/WindowManagerQueries.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Checks when a frame request counts as answerable: the announcement's first two values must both
// be there and agree, and its list must contain the request. Each refused case breaks at least one
// of these conditions.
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
    // The accepted list holds the request in second place, so looking at the first entry alone
    // would fail. A list left behind does not count once the second value is missing.
    const std::array<Case, 6> cases{{
        {"no window manager ever ran", {}, false},
        {"lists the request", {check, check, {other, request}}, true},
        {"does not list it, as weston's XWayland manager", {check, check, {other}}, false},
        {"has gone, leaving its list behind", {check, std::nullopt, {request}}, false},
        {"check window names another", {check, check + 1, {request}}, false},
        {"lists nothing", {check, check, {}}, false},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(x11::AnswersFrameRequest(c.announced, request), c.expected) << c.name;
}

} // namespace
