// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/process/EndingSignals.h"
#include "frame/process/ToolkitMessages.h"
#include "frame/session/DisplayLoss.h"

#include <QStringList>
#include <QtGlobal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

QStringList* printed = nullptr;

void Record(QtMsgType, const QMessageLogContext&, const QString& text)
{
    printed->append(text);
}

// The toolkit's words once its connection broke, then its exit(1): what the
// program leaves with, or 3 where a word got through.
[[noreturn]] void LoseTheDisplay(xcb_connection_t* connection, int programsCode)
{
    QStringList seen;
    printed = &seen;
    qInstallMessageHandler(Record);
    const ToolkitMessages messages;
    EndingSignals endingSignals;
    endingSignals.SetExitCode(programsCode);
    const DisplayLossWatch watch(endingSignals, connection);
    qWarning("The X11 connection broke (error 1). Did the X11 server die?");
    if (!seen.isEmpty())
        std::_Exit(3);
    std::exit(1);
}

TEST(DisplayLoss, ABrokenConnectionSilencesTheToolkitAndItsExitLeavesWithTheProgramsCode)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int code : {0, 1}) {
        SCOPED_TRACE(code);
        // A connection to no server at all is as broken as one whose server went.
        EXPECT_EXIT(LoseTheDisplay(xcb_connect("unix:/nonexistent/socket", nullptr), code),
                    testing::ExitedWithCode(code), "");
    }
}

TEST(DisplayLoss, WithoutAConnectionNothingIsWatched)
{
    QStringList seen;
    printed = &seen;
    const QtMessageHandler previous = qInstallMessageHandler(Record);
    {
        const ToolkitMessages messages;
        EndingSignals endingSignals;
        const DisplayLossWatch watch(endingSignals, nullptr);
        qWarning("said");
    }
    qInstallMessageHandler(previous);
    printed = nullptr;
    EXPECT_EQ(seen, QStringList{"said"});
}

} // namespace
