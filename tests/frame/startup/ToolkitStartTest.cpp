// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "PassedOnMessages.h"

#include "frame/process/ToolkitMessages.h"
#include "frame/startup/ColourDepth.h"
#include "frame/startup/ToolkitStart.h"

#include <QString>
#include <QStringList>
#include <QThread>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// What reaches the message handler that was in place before the program's own, and stderr.
using ToolkitStartTest = PassedOnMessagesTest;

TEST_F(ToolkitStartTest, WhatTheToolkitSaysWhileStartingWaitsForTheVerdictOnTheScreen)
{
    struct Case {
        int bitsPerPixel;
        bool drawable;
        std::string line;
    };
    const std::array<Case, 4> cases{{
        {8, false, "cannot draw on this display: it has 8 bits per pixel, at least 15 are needed\n"},
        {14, false, "cannot draw on this display: it has 14 bits per pixel, at least 15 are needed\n"},
        {15, true, ""},
        {32, true, ""},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitsPerPixel);
        passedOn_.clear();
        // Each case a start of its own, with nothing counted yet.
        toolkitMessages_.emplace();
        char name[] = "Vistrel";
        ToolkitStart display(name);
        qWarning("said while starting");
        EXPECT_TRUE(passedOn_.isEmpty());
        const Verdict shallow = CheckColourDepth(c.bitsPerPixel);
        EXPECT_EQ(shallow ? shallow->line + '\n' : "", c.line);
        display.Started(!shallow);
        EXPECT_EQ(passedOn_, c.drawable ? QStringList{"default: said while starting"} : QStringList{});
        qWarning("said afterwards");
        EXPECT_EQ(passedOn_.last(), "default: said afterwards");
    }
}

TEST_F(ToolkitStartTest, AThreadTheToolkitCannotStartEndsTheProgramInOneLineWhenever)
{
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

// A thread started by the toolkit while far too little address space is left
// for its stack, under the watch.
[[noreturn]] void StartAThreadWithoutRoom()
{
    char name[] = "Vistrel";
    ToolkitStart display(name);
    display.Started(true);
    QThread* thread = QThread::create([] {});
    unsigned long long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm || std::fscanf(statm, "%llu", &pages) != 1)
        std::_Exit(3);
    std::fclose(statm);
    const rlimit limit{rlim_t(pages * sysconf(_SC_PAGESIZE) + (1u << 20)), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
    thread->start();
    std::_Exit(thread->wait(1000) ? 2 : 4);
}

// The toolkit tells of a thread it could not start only in a warning: this
// fails when the toolkit built against words it otherwise.
TEST_F(ToolkitStartTest, TheToolkitsOwnWarningOfAThreadItCouldNotStartIsRecognised)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartAThreadWithoutRoom(), testing::ExitedWithCode(1),
                "^the toolkit cannot start its threads \\(Resource temporarily unavailable\\)\n$");
}

} // namespace
