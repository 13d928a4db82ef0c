// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/process/EndingSignals.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Checks how SIGTERM and SIGHUP end the program before, while and after its event loop listens for
// them. Each case runs as a death test, so the signals, closed descriptors and lowered limits
// touch only a child process. The exit code tells the outcome: the helpers leave with 3 or 4 at
// points that mark which step was reached.
class EndingSignalsTest : public testing::Test {
protected:
    // In this style the child starts the test program anew instead of going on from a fork in the
    // middle of the run.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

bool Ignored(int signal)
{
    // With no new action given, sigaction only reads the current one and changes nothing.
    struct sigaction current{};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

TEST_F(EndingSignalsTest, ASignalTheStarterIgnoredStaysIgnored)
{
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                std::signal(signal, SIG_IGN);
                EndingSignals signals;
                signals.Listen();
                std::raise(signal);
                std::exit(Ignored(signal) ? 3 : 4);
            },
            testing::ExitedWithCode(3), "");
    }
}

enum class Moment { BeforeListening, AfterListening, AfterTheHooks };

[[noreturn]] void RaiseWhileNothingListens(Moment moment, int code, int signal)
{
    {
        // The inner block ends this object before the raise below it, which is what AfterTheHooks
        // needs. The exit code set here must outlast the object.
        EndingSignals signals;
        signals.SetExitCode(code);
        if (moment == Moment::AfterListening) {
            signals.Listen();
            signals.StopListening();
        }
        if (moment != Moment::AfterTheHooks)
            std::raise(signal);
    }
    std::raise(signal);
    // Differs from both codes tried, 0 and 1, so a signal that ends nothing shows up as a failure.
    std::exit(3);
}

// Before the loop listens, after it has stopped and once the hooks are gone, a
// signal ends the program at once with the code it is leaving with.
TEST_F(EndingSignalsTest, WhileNothingListensASignalEndsTheProgramAtOnceWithItsExitCode)
{
    for (const Moment moment : {Moment::BeforeListening, Moment::AfterListening, Moment::AfterTheHooks}) {
        for (const int code : {0, 1}) {
            for (const int signal : {SIGTERM, SIGHUP}) {
                SCOPED_TRACE(testing::Message() << "moment " << int(moment) << ", code " << code << ", signal "
                                                << signal);
                EXPECT_EXIT(RaiseWhileNothingListens(moment, code, signal), testing::ExitedWithCode(code), "");
            }
        }
    }
}

// A loop that never answers: the descriptor says the end was asked, and the
// deadline ends the program.
[[noreturn]] void RaiseAndNeverAnswer()
{
    EndingSignals signals;
    pollfd asked{signals.Listen(), POLLIN, 0};
    std::raise(SIGTERM);
    // A timeout of 0 asks without waiting: the descriptor must already be readable when raise
    // returns.
    if (poll(&asked, 1, 0) != 1)
        std::exit(3);
    // pause returns after a handled signal, so the loop keeps the process from ending by itself.
    for (;;)
        pause();
}

TEST_F(EndingSignalsTest, WhileTheLoopListensASignalIsToldThroughTheDescriptorAndTheDeadlineStands)
{
    EXPECT_EXIT(RaiseAndNeverAnswer(), testing::ExitedWithCode(0), "");
}

TEST_F(EndingSignalsTest, TheDescriptorsLeaveTheStandardStreamsNumbersFree)
{
    EXPECT_EXIT(
        {
            close(STDIN_FILENO);
            EndingSignals signals;
            if (signals.Listen() <= STDERR_FILENO)
                std::exit(3);
            // Both ends were moved: the lowest free number is still the one closed.
            std::exit(dup(STDERR_FILENO) == STDIN_FILENO ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}

[[noreturn]] void ListenWithoutDescriptorsLeft()
{
    // dup takes the lowest free number. Using that number as the limit leaves no descriptor to
    // open: if it is 3, only 0 to 2 are allowed.
    const int lowestFree = dup(STDERR_FILENO);
    close(lowestFree);
    const rlimit none{rlim_t(lowestFree), rlim_t(lowestFree)};
    setrlimit(RLIMIT_NOFILE, &none);
    EndingSignals signals;
    if (signals.Listen() != -1)
        std::exit(3);
    std::raise(SIGTERM);
    std::exit(4);
}

TEST_F(EndingSignalsTest, ADescriptorThatCannotBeMadeIsReportedAndASignalStillEndsTheProgram)
{
    EXPECT_EXIT(ListenWithoutDescriptorsLeft(), testing::ExitedWithCode(0),
                "cannot watch for the session's end \\(Too many open files\\): SIGTERM and SIGHUP end the "
                "program at once\n$");
}

} // namespace
