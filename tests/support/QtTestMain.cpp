// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// The main of every Qt-based test program: Qt's offscreen platform and an application
// object; with TEST_MAIN_STYLED the control style that a program with the test's
// resources would get; with TEST_MAIN_GUARDED the program's own application object.
#ifdef TEST_MAIN_GUARDED
#include "frame/app/GuardedQApplication.h"
using TestApplication = GuardedQApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif
#ifdef TEST_MAIN_STYLED
#include "frame/platform/VisualStyle.h"
#endif

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests, as the build does to register them, needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication application(argc, argv);
#ifdef TEST_MAIN_STYLED
    ApplyVisualStyle();
#endif
    return RUN_ALL_TESTS();
}
