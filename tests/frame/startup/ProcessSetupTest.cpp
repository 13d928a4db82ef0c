// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/startup/ProcessSetup.h"
#include "frame/startup/Refusal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Runs the process's setup in child processes and judges it by how each child ends. The cases
// cover standard streams that were closed at the start, a refusal written to a pipe with no
// reader, and the SIGPIPE disposition handed down by the starter. Where a child checks its own
// state, it exits with 0 when that is as expected and 2 when it is not.
bool IsDevNull(int fd)
{
    struct stat status {};
    return fstat(fd, &status) == 0 && S_ISCHR(status.st_mode) && status.st_rdev == makedev(1, 3);
}

// Each case runs in a child of its own: the process's streams and signals are what it changes.
class ProcessSetupTest : public testing::Test {
protected:
    // The threadsafe style runs the test binary anew for each child instead of only forking, so
    // threads of the parent cannot disturb it.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ProcessSetupTest, StandardStreamsLeftClosedAreOpenedOnDevNullBeforeAnythingTakesTheirNumbers)
{
    for (const int closed : {STDIN_FILENO, STDERR_FILENO}) {
        SCOPED_TRACE(closed);
        // open() returns the lowest free number. Had setup left 0 or 2 unfilled, /dev/zero would
        // land there and fail the check that it lies above stderr.
        EXPECT_EXIT(
            {
                close(closed);
                SetUpTheProcess();
                const int next = open("/dev/zero", O_RDONLY);
                std::_Exit(IsDevNull(closed) && next > STDERR_FILENO && !IsDevNull(STDOUT_FILENO) ? 0 : 2);
            },
            testing::ExitedWithCode(0), "");
    }
}

TEST_F(ProcessSetupTest, ARefusalToABrokenPipeStillEndsWithExitCode1)
{
    // With the read end closed, writing to stderr raises SIGPIPE. Under the default action set
    // here the child would die by the signal, not with exit code 1.
    EXPECT_EXIT(
        {
            int ends[2];
            if (pipe(ends) != 0)
                std::_Exit(3);
            close(ends[0]);
            dup2(ends[1], STDERR_FILENO);
            std::signal(SIGPIPE, SIG_DFL);
            SetUpTheProcess();
            EndWith({"nobody reads this"});
        },
        testing::ExitedWithCode(1), "");
}

TEST_F(ProcessSetupTest, TheStartersOwnChoiceForSIGPIPEStands)
{
    struct Case {
        const char* name;
        void (*given)(int);
        bool blocked;
        void (*expected)(int);
    };
    // Only the unblocked default is changed; a blocked SIGPIPE keeps its default action.
    const Case cases[] = {
        {"default: ignored", SIG_DFL, false, SIG_IGN},
        {"ignored: stays so", SIG_IGN, false, SIG_IGN},
        {"blocked: left to the starter", SIG_DFL, true, SIG_DFL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                std::signal(SIGPIPE, c.given);
                sigset_t set;
                sigemptyset(&set);
                sigaddset(&set, SIGPIPE);
                sigprocmask(c.blocked ? SIG_BLOCK : SIG_UNBLOCK, &set, nullptr);
                SetUpTheProcess();
                struct sigaction now {};
                sigaction(SIGPIPE, nullptr, &now);
                std::_Exit(now.sa_handler == c.expected ? 0 : 2);
            },
            testing::ExitedWithCode(0), "");
    }
}

} // namespace
