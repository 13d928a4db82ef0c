// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/startup/ColourDepth.h"
#include "frame/startup/Refusal.h"

#include <gtest/gtest.h>

namespace {

// Ends a child with the refusal of 8 bits per pixel and matches its stderr from start to end, so
// extra output fails too.
TEST(Refusal, SaysItsOneLineAndEndsWithExitCode1)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(EndWith(*CheckColourDepth(8)),
        testing::ExitedWithCode(1), "^cannot draw on this display: it has 8 bits per pixel, at least 15 are needed\n$");
}

} // namespace
