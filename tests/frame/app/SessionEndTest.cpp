// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "RecordingApplication.h"

#include "frame/process/EndingSignals.h"
#include "frame/session/SessionEnd.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The session's end asked in one of its ways once the loop runs: the loop must
// end with 0, through the application's own end, while the window is still shown.
void ExpectTheLoopEndsWithTheWindowShown(const std::function<void()>& ask)
{
    RecordingApplication app;
    EndingSignals endingSignals;
    const SessionEnd sessionEnd(endingSignals, [] { Application->Terminate(); });
    QWidget window;
    ASSERT_TRUE(ShowActive(window));
    bool shownAtTheEnd = false;
    // Tied to the window, so that the next run's loop does not call into this one's frame.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &window, [&] { shownAtTheEnd = window.isVisible(); });
    QTimer::singleShot(0, ask);
    QTimer::singleShot(5000, [] { QCoreApplication::exit(2); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(shownAtTheEnd);
}

TEST(SessionEnd, TheSessionManagersQuitEndsTheLoopWithTheWindowsStillShown)
{
    // The toolkit's own answer to the quit request closes every window first.
    ExpectTheLoopEndsWithTheWindowShown([] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    });
}

TEST(SessionEnd, SigtermAndSighupEndTheLoopWithTheWindowsStillShown)
{
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        ExpectTheLoopEndsWithTheWindowShown([signal] { std::raise(signal); });
    }
}

} // namespace
