// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// The main of every Qt-based test program: Qt's offscreen platform, and the
// control style that a program with the test's resources would get.
#include "frame/app/GuardedQApplication.h"
#include "frame/platform/VisualStyle.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests, as the build does to register them, needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedQApplication application(argc, argv);
    ApplyVisualStyle();
    return RUN_ALL_TESTS();
}
