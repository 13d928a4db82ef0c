// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/platform/ColourDepth.h"
#include "frame/platform/Screen.h"
#include "frame/platform/ToolkitStart.h"
#include "frame/process/ToolkitMessages.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace {

// Checks how toolkit messages are held while a ToolkitStart waits for its verdict, then passed on
// or dropped, and how a thread failure ends the program. Record stands in as the handler below
// ToolkitMessages and reaches the running test's list through this pointer, since a Qt message
// handler is a plain function without state. The fixture sets the pointer first, then installs
// Record, then builds ToolkitMessages on top.
QStringList* seen = nullptr;

void Record(QtMsgType, const QMessageLogContext&, const QString& text)
{
    seen->append(text);
}

// What reaches the message handler that was in place before the program's own, and stderr.
class ToolkitStartTest : public testing::Test {
protected:
    void SetUp() override
    {
        seen = &messages_;
        previous_ = qInstallMessageHandler(Record);
        toolkitMessages_.emplace();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the pointer is cleared last, because Record uses
        // it unchecked for as long as it is installed.
        toolkitMessages_.reset();
        qInstallMessageHandler(previous_);
        seen = nullptr;
    }

    QStringList messages_;
    std::optional<ToolkitMessages> toolkitMessages_;

private:
    QtMessageHandler previous_ = nullptr;
};

TEST_F(ToolkitStartTest, WhatTheToolkitSaysWhileStartingWaitsForTheVerdictOnTheScreen)
{
    struct Case {
        int bitsPerPixel;
        bool drawable;
        std::string line;
    };
    // The limit is tried from both sides: 14 bits gives the refusal line and drops the held
    // warning, 15 gives no line and delivers it.
    const std::array<Case, 4> cases{{
        {8, false, "cannot draw on this display: it has 8 bits per pixel, at least 15 are needed\n"},
        {14, false, "cannot draw on this display: it has 14 bits per pixel, at least 15 are needed\n"},
        {15, true, ""},
        {32, true, ""},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitsPerPixel);
        messages_.clear();
        // Each case a start of its own, with nothing counted yet.
        toolkitMessages_.emplace();
        char name[] = "Vistrel";
        ToolkitStart display(name);
        qWarning("said while starting");
        EXPECT_TRUE(messages_.isEmpty());
        TScreen screen;
        screen.BitsPerPixel = c.bitsPerPixel;
        testing::internal::CaptureStderr();
        EXPECT_EQ(CanPaintOn(screen), c.drawable);
        display.Started(c.drawable);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(messages_, c.drawable ? QStringList{"said while starting"} : QStringList{});
        // Once the verdict is in, messages go straight through, even after a refusal.
        qWarning("said afterwards");
        EXPECT_EQ(messages_.last(), "said afterwards");
    }
}

TEST_F(ToolkitStartTest, AThreadTheToolkitCannotStartEndsTheProgramInOneLineWhenever)
{
    // This style runs the test binary afresh for the child process, so the child does not depend
    // on threads the toolkit already has here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "after the start" : "while starting");
        EXPECT_EXIT(
            {
                char name[] = "Vistrel";
                ToolkitStart display(name);
                if (started)
                    display.Started(true);
                qWarning("QThread::start: Thread creation error (Resource temporarily unavailable)");
            },
            testing::ExitedWithCode(1), "the toolkit cannot start its threads \\(Resource temporarily unavailable\\)\n$");
    }
}

} // namespace
