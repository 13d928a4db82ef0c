// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "RecordingApplication.h"

#include "frame/app/GuardedQApplication.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(SessionEnd, TheSessionManagersQuitEndsTheLoopWithTheWindowsStillShown)
{
    RecordingApplication app;
    QWidget window;
    ASSERT_TRUE(ShowActive(window));
    // The toolkit's own answer to the quit request closes every window first.
    bool shownAtTheEnd = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { shownAtTheEnd = window.isVisible(); });
    QTimer::singleShot(0, [] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(2); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(shownAtTheEnd);
}

} // namespace
